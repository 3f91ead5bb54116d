/*
 * Holds what a doll wears as one record per part type and carries out the changes to it. The
 * static operations fetch the record through GetUserCustomCharacterState, which makes a missing
 * one, and then edit its keys or colour in place. They touch data only; redrawing is left to the
 * part components. The catalogue decides whether a type holds several items and which item is its
 * default.
 */
#include "character/UserCharacterState.h"

#include "catalog/CustomLoader.h"

#include <algorithm>

UserCharacterCustomItemState&
UserCharacterState::GetUserCustomCharacterState(CustomPartsType _pType) {
    if (UserCharacterCustomItemState* found = GetUserCharacterCustomItemState(_pType))
        return *found;
    UserCharacterCustomItemState made;
    made.partsType = _pType;
    // A type without a default item starts with no keys, so callers must be ready for an empty
    // list.
    if (const CustomItemData* item = CustomLoader::Instance().GetDefaultCustomItemData(_pType))
        made.keys.push_back(item->key);
    userCharacterCustomItemStates.push_back(std::move(made));
    return userCharacterCustomItemStates.back();
}

UserCharacterCustomItemState*
UserCharacterState::GetUserCharacterCustomItemState(CustomPartsType _pType) {
    // The first match wins, so a second record of the same type would not be found.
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

// Appends without looking for a record of the same type; the caller has to keep the types
// distinct.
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
    // Records are matched by part type, not by position. If this doll has hair and shoes and the
    // source has hair and top, the hair is overwritten, a top is added and the shoes stay.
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

void UserCharacterState::WearItem(UserCharacterState& _uCharState,
                                  const CustomItemData& _cItemData) {
    UserCharacterCustomItemState& record =
        _uCharState.GetUserCustomCharacterState(_cItemData.partsType);
    const CustomPartsInfo* info = CustomLoader::Instance().GetCustomPartsInfo(_cItemData.partsType);
    // A type the catalogue has no info for is handled as a single-item type.
    if (!info || !info->isMultiParts) {
        record.keys.clear();
        record.keys.push_back(_cItemData.key);
        return;
    }
    // Wearing b over a gives a, b; wearing a again changes nothing, which keeps the keys distinct
    // and in wearing order.
    if (std::find(record.keys.begin(), record.keys.end(), _cItemData.key) == record.keys.end())
        record.keys.push_back(_cItemData.key);
}

// The colour is kept; only the keys are replaced.
void UserCharacterState::ResetParts(UserCharacterState& _uCharState, CustomPartsType _pType) {
    UserCharacterCustomItemState& record = _uCharState.GetUserCustomCharacterState(_pType);
    record.keys.clear();
    const CustomPartsInfo* info = CustomLoader::Instance().GetCustomPartsInfo(_pType);
    if (info && info->isMultiParts)
        return;
    if (const CustomItemData* def = CustomLoader::Instance().GetDefaultCustomItemData(_pType))
        record.keys.push_back(def->key);
}

// Unlike ResetParts, this does not ask whether the type holds several items, so a multi-item type
// gets its default back as well.
void UserCharacterState::RemoveItem(UserCharacterState& _uCharState, CustomPartsType _pType) {
    UserCharacterCustomItemState& record = _uCharState.GetUserCustomCharacterState(_pType);
    record.keys.clear();
    if (const CustomItemData* def = CustomLoader::Instance().GetDefaultCustomItemData(_pType))
        record.keys.push_back(def->key);
}

// No default is put back, so taking off the last item leaves the keys empty. An item that is not
// worn is ignored.
void UserCharacterState::RemoveItem(UserCharacterState& _uCharState,
                                    const CustomItemData& _cItemData) {
    UserCharacterCustomItemState& record =
        _uCharState.GetUserCustomCharacterState(_cItemData.partsType);
    auto it = std::find(record.keys.begin(), record.keys.end(), _cItemData.key);
    if (it != record.keys.end())
        record.keys.erase(it);
}

// This can change the doll: a missing record is made first, so the default item then counts as
// worn.
bool UserCharacterState::CheckWearItem(UserCharacterState& _uCharState, CustomPartsType _pType,
                                       std::string_view _key) {
    const UserCharacterCustomItemState& record = _uCharState.GetUserCustomCharacterState(_pType);
    return std::find(record.keys.begin(), record.keys.end(), _key) != record.keys.end();
}

// The keys of an existing record are left as they are.
void UserCharacterState::ChangeColor(UserCharacterState& _uCharState, CustomPartsType _pType,
                                     const engine::Color& _color) {
    _uCharState.GetUserCustomCharacterState(_pType).color = _color;
}
