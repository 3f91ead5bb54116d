/*
 * Puts a working copy of a doll record on the on-screen character and passes item and colour edits
 * on to it. InitMgr gives the character its record, so it comes before the edits. Item changes and
 * redraws run between ShownPictures and KeepTakenOff, which hands pictures that left the doll to
 * takenOff; colour changes go straight to the character.
 */
#include "dressup/CustomCharacterMgr.h"

#include "character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"

#include <algorithm>

void CustomCharacterMgr::Awake() {
    if (!instance)
        instance = this;
}

// Only the registered instance clears the slot, so destroying a second manager leaves the first
// one reachable.
void CustomCharacterMgr::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
}

// Both fallbacks return the new slot, so it is fetched first. With curCharSlot at -1 the new slot
// is edited; 0 or above is returned as it stands, even when no doll is saved there.
int CustomCharacterMgr::EditedSlot() {
    int newSlot = UserCharacterLoader::Instance().NewDollSlot();
    User* user = User::Instance();
    if (!user) {
        engine::Log::Error("[CustomCharacterMgr] EditedSlot: there is no User; a new doll is "
                           "made in slot {} so no saved doll is overwritten",
                           newSlot);
        return newSlot;
    }
    if (user->curCharSlot < 0) {
        engine::Log::Warning("[CustomCharacterMgr] EditedSlot: slot {} is not a doll slot; a new "
                             "doll is made in slot {}",
                             user->curCharSlot, newSlot);
        return newSlot;
    }
    return user->curCharSlot;
}

void CustomCharacterMgr::InitMgr() {
    if (!character) {
        engine::Log::Error("[CustomCharacterMgr] InitMgr: no doll to show");
        return;
    }
    int slot = EditedSlot();
    UserCharacterState state;
    if (const UserCharacterState* saved =
            UserCharacterLoader::Instance().GetUserCharacterState(slot))
        state.SetUserCharacterState(*saved);
    else
        state.idx = slot; // a new doll: every part starts with its default item
    // A character that is already initialised only receives the new record.
    if (!character->IsInitialized())
        character->InitChar();
    character->SetUserCharacterState(state);
}

void CustomCharacterMgr::SelectItem(const CustomItemData& _cItemData) {
    if (!character)
        return;
    // Taken before the change: these shared pointers keep the old pictures alive while the
    // character swaps them.
    auto before = ShownPictures();
    character->SelectItem(_cItemData);
    KeepTakenOff(before);
}

void CustomCharacterMgr::ChangeColor(CustomPartsType _pType, const engine::Color& _color) {
    if (character)
        character->ChangeColor(_pType, _color);
}

void CustomCharacterMgr::UpdateMgr() {
    if (!character)
        return;
    auto before = ShownPictures();
    character->UpdateChar();
    KeepTakenOff(before);
}

std::vector<std::shared_ptr<engine::Sprite>> CustomCharacterMgr::ShownPictures() const {
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    if (!character)
        return shown;
    for (engine::SpriteRenderer* layer :
         character->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        if (layer->sprite())
            shown.push_back(layer->sprite());
    return shown;
}

void CustomCharacterMgr::KeepTakenOff(const std::vector<std::shared_ptr<engine::Sprite>>& before) {
    auto now = ShownPictures();
    for (const auto& picture : before) {
        // Pictures are compared by pointer, so one that merely moved to another layer still counts
        // as shown.
        if (std::find(now.begin(), now.end(), picture) != now.end())
            continue;
        // Erasing first moves a picture that is already kept to the front instead of storing it
        // twice.
        takenOff.erase(std::remove(takenOff.begin(), takenOff.end(), picture), takenOff.end());
        takenOff.push_front(picture);
    }
    // The oldest go first: 24 kept plus 3 new ones makes 27, so three drop off the back.
    while (takenOff.size() > kKeptPictures)
        takenOff.pop_back();
}

void CustomCharacterMgr::RemapReferences(const engine::CloneMap& map) {
    character = map.Map(character);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(CustomCharacterMgr::ResetStatics);
