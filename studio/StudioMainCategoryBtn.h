#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Button;
}

// A tab of the studio's item panel: a tap goes to onTap with its category
// (wired to the studio's command that opens the page); its mark shows while
// its tab is the open one.
class StudioMainCategoryBtn : public engine::Behaviour {
    WENDLE_COMPONENT(StudioMainCategoryBtn)
public:
    StudioMenuCategory menuCategory = StudioMenuCategory::count;
    engine::Ref<engine::GameObject> selectObj;
    engine::Ref<engine::Button> button;
    std::function<void(StudioMenuCategory)> onTap;

    virtual void InitBtn();
    virtual void ActiveBtn(bool _b);
    virtual void UpdateBtn();
    virtual void ActiveCategory(StudioMenuCategory _category);
    virtual void OnClickedBtn();

    void RemapReferences(const engine::CloneMap& map) override;
};
