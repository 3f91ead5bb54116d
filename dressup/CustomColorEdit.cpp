/*
 * Dyes the edited doll's record first and then what shows it; without an edited record nothing is
 * touched, while a missing editor skips only its own step.
 */
#include "dressup/CustomColorEdit.h"

#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomMgr.h"
#include "userdata/UserCharacterLoader.h"

namespace CustomColorEdit {

void Apply(CustomPartsType _pType, const engine::Color& _color) {
    UserCharacterState* state = CustomMgr::EditedState();
    if (!state)
        return;
    UserCharacterState::ChangeColor(*state, _pType, _color);
    if (CustomMgr* mgr = CustomMgr::Instance())
        mgr->ChangeColor(_pType, _color);
    if (CustomCharacterMgr* chars = CustomCharacterMgr::Instance())
        chars->ChangeColor(_pType, _color);
}

} // namespace CustomColorEdit
