#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

#include <functional>

namespace engine {
class Button;
class Image;
} // namespace engine
struct CustomItemData;
class RGBProgress;

// The colour-slider popup: a preview of the item tinted with the colour
// being edited and three sliders. Moving a slider changes only the preview;
// Apply dyes the doll (alpha 1), Close leaves the doll as it was. While
// shown it blocks the editor (taps, keys); the back key closes it. Apply
// hands the part type and the colour to what the scene content wired it to
// (the editor's CustomMgr::DyePart).
class CustomColorAnalogueSettingPopupCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(CustomColorAnalogueSettingPopupCanvas)
public:
    engine::Ref<engine::Image> thumImg;
    engine::Ref<RGBProgress> rgbProgress;
    engine::Ref<engine::Button> changeBtn;
    engine::Ref<engine::Button> closeBtn;
    const CustomItemData* customItemData = nullptr;
    // The part type of the doll's record being edited.
    CustomPartsType editedPartsType = CustomPartsType::none;
    std::function<void(CustomPartsType, const engine::Color&)> onApply;

    void InitCanavs();
    // Opens on the item, the sliders and the preview at the part's colour now.
    void OpenCanvas(const CustomItemData& _cItemData, const engine::Color& current);
    void ChangeColor();
    void OnClickedChange();
    void OnClickedClose();
    void ActiveCanvas(bool _b);
    bool IsShown() const;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sizes and places the preview so its drawn part fills the preview box.
    void FitPreview();
    bool bound = false;
    engine::BlockingScreenSlot blocking;
};
