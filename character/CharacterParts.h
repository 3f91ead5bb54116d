#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct CustomItemData;
struct CustomPartsInfo;
struct UserCharacterCustomItemState;
class Character;
class PartsSprite;

namespace engine {
class Transform;
}

// The base of every part renderer of a doll: it sits on a child of the
// `Character` and draws the worn items of one part type. The renderer shows
// the record of its part type inside its doll's `userCharState`; the
// subclasses (one per part type) fix the type and change how it is drawn.
class CharacterParts : public engine::Component {
public:
    engine::Transform* tr = nullptr;
    const CustomPartsInfo* customPartsInfo = nullptr;
    engine::Ref<Character> character;
    CustomPartsType partsType = CustomPartsType::none;
    UserCharacterCustomItemState* userCharacterCustomItemState = nullptr;

    virtual void InitParts(Character* _char);
    virtual void SetUserCharacterCustomItemData(UserCharacterCustomItemState& _uCusomItemData);
    virtual void UpdateParts() {}
    virtual void SelectItem(const CustomItemData& /*_cItemData*/) {}
    virtual void ChangeColor(CustomPartsType /*_pType*/, const engine::Color& /*color*/) {}
    virtual void ResetParts();
    virtual void ActiveParts(bool /*_bool*/) {}

    // The sorting order of the part type's layers (0 without a drawing record).
    int OrderLayer() const;

    void RemapReferences(const engine::CloneMap& map) override;

    // The shown record; bound to the doll's record of the part type when
    // nothing was shown yet.
    UserCharacterCustomItemState& Record();

protected:
    // The doll whose record is shown; asserts that InitParts ran.
    Character& Owner() const;
    // The doll's skin tone (its `skin` record's colour).
    engine::Color SkinColor() const;
};
