#include "character/UserCharacterState.h"

#include "catalog/CustomLoader.h"

UserCharacterCustomItemState&
UserCharacterState::GetUserCustomCharacterState(CustomPartsType _pType) {
    if (UserCharacterCustomItemState* found = GetUserCharacterCustomItemState(_pType))
        return *found;
    UserCharacterCustomItemState made;
    made.partsType = _pType;
    if (const CustomItemData* item = CustomLoader::Instance().GetDefaultCustomItemData(_pType))
        made.keys.push_back(item->key);
    userCharacterCustomItemStates.push_back(std::move(made));
    return userCharacterCustomItemStates.back();
}

UserCharacterCustomItemState*
UserCharacterState::GetUserCharacterCustomItemState(CustomPartsType _pType) {
    for (auto& record : userCharacterCustomItemStates)
        if (record.partsType == _pType)
            return &record;
    return nullptr;
}

const UserCharacterCustomItemState*
UserCharacterState::GetUserCharacterCustomItemState(CustomPartsType _pType) const {
    for (const auto& record : userCharacterCustomItemStates)
        if (record.partsType == _pType)
            return &record;
    return nullptr;
}

void UserCharacterState::AddUserCustomCharacterState(
    UserCharacterCustomItemState _uCharCusItemState) {
    userCharacterCustomItemStates.push_back(std::move(_uCharCusItemState));
}

void UserCharacterState::SetUserCharacterState(const UserCharacterState& _uCharState) {
    if (&_uCharState == this)
        return;
    idx = _uCharState.idx;
    name = _uCharState.name;
    charSprite = _uCharState.charSprite;
    for (const auto& source : _uCharState.userCharacterCustomItemStates) {
        UserCharacterCustomItemState* target = GetUserCharacterCustomItemState(source.partsType);
        if (!target) {
            userCharacterCustomItemStates.emplace_back();
            target = &userCharacterCustomItemStates.back();
        }
        target->color = source.color;
        target->partsType = source.partsType;
        target->keys = source.keys;
    }
}
