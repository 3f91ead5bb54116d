#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Image;
}

// One button of the menu row. Its menu is its place among the row's
// buttons; its selection marker (the child "img_selected") shows while its
// menu is the active one.
class CustomPartsMenuBtn : public engine::Behaviour {
    WENDLE_COMPONENT(CustomPartsMenuBtn)
public:
    CustomMenuCategory menuCategory = CustomMenuCategory::none;
    // What a tap does, wired by the scene content (the editor's
    // CustomMgr::ActiveCategory); copies of the button keep it.
    std::function<void(CustomMenuCategory)> onTap;
    engine::Ref<engine::GameObject> selectedPanel;
    engine::Ref<engine::Image> iconImage;

    virtual void InitBtn();
    virtual void ActiveBtn(bool _b);
    virtual void ActiveCategory(CustomMenuCategory _cMCtg);
    virtual void UpdateBtn() {}
    virtual void OnClick();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};
