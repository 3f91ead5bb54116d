#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class RectTransform;
}
class StudioScrollBaseItemPanel;

// One tab page of the studio's item panel: the entries of its category's
// catalogue items in listing order, made from a template into the page's
// list container at start-up. The pool of entries only grows; a hidden entry
// is free for reuse.
class StudioScrollBasePanel : public engine::Behaviour {
    WENDLE_COMPONENT(StudioScrollBasePanel)
public:
    StudioMenuCategory menuCategory = StudioMenuCategory::count;
    // The list container the entries are made into.
    engine::Ref<engine::RectTransform> parentTr;
    // The entry template (kept hidden, outside the list).
    engine::Ref<StudioScrollBaseItemPanel> studioScrollBaseItemPanel;
    // Every entry made so far, in the order they were made.
    std::vector<engine::Ref<StudioScrollBaseItemPanel>> studioScrollBaseItemPanels;

    virtual void InitPanel();
    virtual void ActivePanel(bool _b);
    // Shows the page (and refreshes it) when it is the page of `_category`,
    // hides it otherwise.
    virtual void ActiveCategory(StudioMenuCategory _category);
    virtual void UpdatePanel();

    // A free entry: the first hidden one of the pool, else a new copy of the
    // template as the last child of the list container.
    StudioScrollBaseItemPanel* GetBaseItemPanel();

    void RemapReferences(const engine::CloneMap& map) override;
};

// The pages with no behaviour of their own; each names its tab.
class StudioBgScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioBgScrollPanel)
};
class StudioStickerScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioStickerScrollPanel)
};
class StudioSpeechbubbleScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioSpeechbubbleScrollPanel)
};
class StudioLumioScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioLumioScrollPanel)
};
class StudioPetstickerScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioPetstickerScrollPanel)
};
class StudioChrismasScrollPanel : public StudioScrollBasePanel {
    WENDLE_COMPONENT(StudioChrismasScrollPanel)
};
