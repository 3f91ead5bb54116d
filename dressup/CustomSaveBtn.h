#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "ui/CallbackResult.h"

#include <memory>

class UserCharacterState;

// The editor's way out: asks whether to save the doll; either answer covers
// the screen with the scene-load popup and leaves for "Studio", a yes after
// writing the doll into its slot with a fresh thumbnail and, unless ads are
// off, an interstitial. If "Studio" cannot be loaded the player stays in the
// editor (the doll is saved) and may go on editing. A doll that cannot be
// written is not saved: the player is told why (StoreNotice), the stored
// doll stays as it was, and the edited doll stays on screen to be saved again.
class CustomSaveBtn : public engine::Behaviour {
    WENDLE_COMPONENT(CustomSaveBtn)
public:
    static constexpr float kSceneLoadSeconds = 2.0f;
    // How long a failure toast is shown before the editor is left.
    static constexpr float kToastSeconds = 2.0f;

    void Start() override;
    void OnClickedBtn();
    // The answer of the save question.
    void OnAnswered(CallbackResult result);
    bool IsLeaving() const { return leaving; }

private:
    void OnSaved(CallbackResult result, UserCharacterState& stored,
                 const UserCharacterState* before);
    void StayInEditor();
    void LeaveAfterSave(int slot);
    engine::Routine LeaveAfterToast(int slot);
    void LoadStudio();
    bool bound = false;
    bool asking = false;
    bool leaving = false;
};
