#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Button;
}

// One hair swatch: a tap dyes its part type with its colour (alpha from the
// colour table included). Idle while its part type is none.
class ColorSelectBtn : public engine::Behaviour {
    WENDLE_COMPONENT(ColorSelectBtn)
public:
    engine::Ref<engine::Button> colorBtn;
    engine::Color color = engine::Color::White();
    CustomPartsType partsType = CustomPartsType::none;
    // What a tap does, wired by the scene content (the editor's
    // CustomMgr::DyePart).
    std::function<void(CustomPartsType, const engine::Color&)> onTap;

    void InitBtn();
    void SetIdx(int _idx);
    void ActiveBtn(bool _b);
    void OnClickedColor();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};
