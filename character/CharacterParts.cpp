/*
 * Ties a part renderer to its doll, its catalogue record and the worn-item record it shows.
 * InitParts must run first, because the owner comes from it and the other helpers reach the doll
 * through Owner. The item record is held by pointer, so changes made to the doll's state are seen
 * without copying.
 */
#include "character/CharacterParts.h"

#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void CharacterParts::RemapReferences(const engine::CloneMap& map) {
    character = map.Map(character);
}

// The subclass must set partsType before calling this, since the catalogue lookup depends on it. A
// missing drawing record is logged and leaves customPartsInfo null, which OrderLayer handles.
void CharacterParts::InitParts(Character* _char) {
    WENDLE_ASSERT(_char != nullptr, "a part renderer needs the doll it belongs to");
    tr = &transform();
    customPartsInfo = CustomLoader::Instance().GetCustomPartsInfo(partsType);
    if (customPartsInfo == nullptr)
        engine::Log::Error("[CharacterParts.InitParts] the catalogue has no drawing record of the "
                           "part type {}; its layers sort at 0",
                           EnumName(partsType));
    character = _char;
}

void CharacterParts::SetUserCharacterCustomItemData(UserCharacterCustomItemState& _uCusomItemData) {
    // Only the address is kept, so the record must stay in place while the renderer uses it;
    // Character clears this pointer before replacing its state.
    userCharacterCustomItemState = &_uCusomItemData;
    if (_uCusomItemData.keys.empty())
        ResetParts();
}

void CharacterParts::ResetParts() {
    UserCharacterState::ResetParts(Owner().userCharState, partsType);
}

UserCharacterCustomItemState& CharacterParts::Record() {
    // Binds on first use, and again after Character has set the pointer to null.
    if (userCharacterCustomItemState == nullptr)
        userCharacterCustomItemState =
            &Owner().userCharState.GetUserCustomCharacterState(partsType);
    return *userCharacterCustomItemState;
}

int CharacterParts::OrderLayer() const {
    return customPartsInfo ? customPartsInfo->orderLayer : 0;
}

Character& CharacterParts::Owner() const {
    Character* c = character.Get();
    WENDLE_ASSERT(c != nullptr, "a part renderer was used before InitParts");
    return *c;
}

engine::Color CharacterParts::SkinColor() const {
    return Owner().userCharState.GetUserCustomCharacterState(CustomPartsType::skin).color;
}
