#pragma once

#include "character/UserCharacterCustomItemState.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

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
};
