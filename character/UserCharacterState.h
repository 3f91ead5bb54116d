#pragma once

#include "character/UserCharacterCustomItemState.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}
struct CustomItemData;

// One doll: its slot number, name, in-memory thumbnail and, per part type,
// what it wears. Saved dolls, the editor's working copy and the title
// screen's random dolls are all this record. Records are made on first
// access, so an empty doll wears the default items. The record list never
// moves its entries, so a reference from GetUserCustomCharacterState stays
// valid while more records are added.
class UserCharacterState {
public:
    int32_t idx = 0;
    std::string name;
    std::shared_ptr<engine::Sprite> charSprite;
    std::deque<UserCharacterCustomItemState> userCharacterCustomItemStates;

    // The record of the part type, made first (with the catalogue's default
    // item, white) when there is none.
    UserCharacterCustomItemState& GetUserCustomCharacterState(CustomPartsType _pType);
    // The record of the part type, or none; never makes one.
    UserCharacterCustomItemState* GetUserCharacterCustomItemState(CustomPartsType _pType);
    const UserCharacterCustomItemState*
    GetUserCharacterCustomItemState(CustomPartsType _pType) const;
    void AddUserCustomCharacterState(UserCharacterCustomItemState _uCharCusItemState);
    // Makes this doll a copy of `_uCharState`: slot, name, the shared
    // thumbnail, and every source record; records the source lacks stay.
    void SetUserCharacterState(const UserCharacterState& _uCharState);

    // Doll operations: they change only the doll passed in, never a stored
    // list (the editor's working copy is changed, then saved as a whole).
    // Puts the item on; a part type that holds several items keeps the others.
    static void WearItem(UserCharacterState& _uCharState, const CustomItemData& _cItemData);
    // Back to the part type's default item (none for a multi-item type).
    static void ResetParts(UserCharacterState& _uCharState, CustomPartsType _pType);
    // Back to the part type's default item, whatever the type holds.
    static void RemoveItem(UserCharacterState& _uCharState, CustomPartsType _pType);
    // Takes only this item off.
    static void RemoveItem(UserCharacterState& _uCharState, const CustomItemData& _cItemData);
    static bool CheckWearItem(UserCharacterState& _uCharState, CustomPartsType _pType,
                              std::string_view _key);
    static void ChangeColor(UserCharacterState& _uCharState, CustomPartsType _pType,
                            const engine::Color& _color);
};
