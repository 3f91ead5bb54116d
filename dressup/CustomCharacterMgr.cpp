#include "dressup/CustomCharacterMgr.h"

#include "character/Character.h"
#include "engine/core/Log.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"

void CustomCharacterMgr::Awake() {
    if (!instance)
        instance = this;
}

void CustomCharacterMgr::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
}

int CustomCharacterMgr::EditedSlot() {
    int newSlot = static_cast<int>(UserCharacterLoader::Instance().GetUserCharacterStates().size());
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
    if (!character->IsInitialized())
        character->InitChar();
    character->SetUserCharacterState(state);
}

void CustomCharacterMgr::SelectItem(const CustomItemData& _cItemData) {
    if (character)
        character->SelectItem(_cItemData);
}

void CustomCharacterMgr::ChangeColor(CustomPartsType _pType, const engine::Color& _color) {
    if (character)
        character->ChangeColor(_pType, _color);
}

void CustomCharacterMgr::UpdateMgr() {
    if (character)
        character->UpdateChar();
}

void CustomCharacterMgr::RemapReferences(const engine::CloneMap& map) {
    character = map.Map(character);
}
