/*
 * Keeps a doll's record and its part renderers in step. InitChar collects the renderers, and
 * showing a doll copies the source into userCharState, binds each renderer to its record there,
 * colours it and redraws. Item and colour changes are sent to all renderers, which decide for
 * themselves whether the part type concerns them.
 */
#include "character/Character.h"

#include "catalog/CustomRecords.h"
#include "character/CharacterParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Copies the record but not the renderer list or the initialized flag, so a copy must run InitChar
// to collect its own renderers.
Character::Character(const Character& other)
    : Behaviour(other), userCharState(other.userCharState) {}

void Character::InitChar() {
    // Clearing first keeps a second run from listing a renderer twice.
    characterParts.clear();
    for (CharacterParts* parts : gameObject().GetComponentsInChildren<CharacterParts>())
        characterParts.emplace_back(parts);
    for (auto& parts : characterParts)
        parts->InitParts(this);
    initialized = true;
}

void Character::SetUserCharacterState(const UserCharacterState& _uCharState) {
    if (!initialized) {
        engine::Log::Error("[Character.SetUserCharacterState] the doll was shown before InitChar; "
                           "initialising it now");
        InitChar();
    }
    // The copy comes before the loop because the renderers are bound to records inside this doll's
    // own state, not to the source.
    userCharState.SetUserCharacterState(_uCharState);
    for (auto& parts : characterParts) {
        if (!parts)
            continue;
        parts->SetUserCharacterCustomItemData(
            userCharState.GetUserCustomCharacterState(parts->partsType));
        // Read the record again: loading may have changed its colour.
        parts->ChangeColor(parts->partsType,
                           userCharState.GetUserCustomCharacterState(parts->partsType).color);
    }
    UpdateChar();
}

// Passing the doll's own record takes the plain path, since emptying userCharState would erase the
// source before it is copied.
void Character::SetFreshUserCharacterState(const UserCharacterState& _uCharState) {
    if (&_uCharState == &userCharState)
        return SetUserCharacterState(_uCharState);
    // The renderers point into the old records; they are bound to the new
    // ones before anything reads them.
    for (auto& parts : characterParts)
        if (parts)
            parts->userCharacterCustomItemState = nullptr;
    userCharState = UserCharacterState();
    SetUserCharacterState(_uCharState);
}

void Character::SelectItem(const CustomItemData& _iData) {
    const CustomPartsType type = _iData.partsType;
    // A take-off entry leaves the one-piece alone; only a real top, coat or pants excludes it.
    if ((type == CustomPartsType::top || type == CustomPartsType::coat ||
         type == CustomPartsType::pant) &&
        !_iData.isReset) {
        UserCharacterState::RemoveItem(userCharState, CustomPartsType::onepiece);
    } else if (type == CustomPartsType::lumio_onepiece && _iData.isReset) {
        UserCharacterState::RemoveItem(userCharState, CustomPartsType::lumio_hair);
    } else if (type == CustomPartsType::onepiece && !_iData.isReset) {
        UserCharacterState::RemoveItem(userCharState, CustomPartsType::coat);
        UserCharacterState::RemoveItem(userCharState, CustomPartsType::top);
        UserCharacterState::RemoveItem(userCharState, CustomPartsType::pant);
    }
    for (auto& parts : characterParts)
        if (parts)
            parts->SelectItem(_iData);
    // The exclusions above change records of other part types, whose renderers may ignore this
    // item. Choosing a one-piece over a top and pants, for instance, needs those two redrawn as
    // well.
    UpdateChar();
}

void Character::ChangeColor(CustomPartsType _pType, const engine::Color& _c) {
    for (auto& parts : characterParts)
        if (parts)
            parts->ChangeColor(_pType, _c);
    UpdateChar();
}

void Character::UpdateChar() {
    for (auto& parts : characterParts)
        if (parts)
            parts->UpdateParts();
}

// No UpdateChar follows here, so showing the result is left to each renderer's ResetParts, as
// CharacterMultiParts does.
void Character::ResetCharacter() {
    for (auto& parts : characterParts)
        if (parts)
            parts->ResetParts();
}

// Returns the first match in hierarchy order, or null when there is none, which includes any call
// made before InitChar.
CharacterParts* Character::GetParts(CustomPartsType _partsType) const {
    for (const auto& parts : characterParts)
        if (parts && parts->partsType == _partsType)
            return parts.Get();
    return nullptr;
}
