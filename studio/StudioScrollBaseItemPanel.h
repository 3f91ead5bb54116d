#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine
struct StudioItemData;

// One entry of a studio tab page: the item's picture on a normal or locked
// backing, with the ad mark while locked. A tap goes to onTap, which the
// screen content wires to the studio's command (place an available item,
// offer a locked one for a rewarded ad). Entries are pooled by their page:
// made once (copies of a template, which carry its onTap), hidden and
// reused, never destroyed while the studio lives.
class StudioScrollBaseItemPanel : public engine::Behaviour {
    WENDLE_COMPONENT(StudioScrollBaseItemPanel)
public:
    // The side of the box an entry's picture is sized into, and the least
    // side a tiny square picture is given.
    static constexpr float kThumBox = 170;
    static constexpr float kThumMin = 40;

    engine::Ref<engine::RectTransform> rectTr;
    // The item offered: a catalogue item (shared, read-only), or a doll
    // entry's own record.
    const StudioItemData* studioItemData = nullptr;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> bgImg;
    std::string normalBgSprite = "art/UI/Frame/cell_normal";
    std::string lockBgSprite = "art/UI/Frame/cell_locked";
    engine::Ref<engine::Image> thumImg;
    engine::Ref<engine::GameObject> adIconObj;
    bool resized = false;
    bool itemOwn = false;
    // Called with the entry when it is tapped.
    std::function<void(StudioScrollBaseItemPanel&)> onTap;

    virtual void InitPanel();
    virtual void ActivePanel(bool _b);
    virtual void SetData(const StudioItemData& _item);
    virtual void ResizeThumImg();
    virtual void UpdatePanel();
    virtual void OnClickedBtn();

    // The size of an entry picture of pixel size `native` with no framed
    // thumbnail: a square is at most 170 and at least 40 on a side; a wide
    // or tall picture is brought to 170 on its long side, keeping its shape;
    // pictures within 170 keep their size.
    static engine::Vector2 FittedThumSize(engine::Vector2 native);
    // The unlock's celebration on this entry (the reward sound alone when
    // the entry is not on screen); it waits while `covered` answers true
    // (the ad still over the panel).
    void Celebrate(std::function<bool()> covered);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Shows the ad mark and the backing for the availability in itemOwn.
    void ShowAvailability();
};
