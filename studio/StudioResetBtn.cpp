#include "studio/StudioResetBtn.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "studio/StudioMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"

void StudioResetBtn::Start() {
    if (bound)
        return;
    bound = true;
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickedBtn(); });
}

void StudioResetBtn::OnClickedBtn() {
    SoundManager::Instance()->PlaySFX("click");
    PopUpMgr* popups = PopUpMgr::Instance();
    if (!popups) {
        engine::Log::Error("[StudioResetBtn] OnClickedBtn: the scene has no popups to ask with");
        return;
    }
    // The studio outlives the question only while its scene does.
    engine::Ref<StudioResetBtn> self(this);
    popups->ShowUpPopup(PopUpType::yes_or_no,
                        LanguageManager::TranslateLanguage("popup_reset_studio_object"),
                        [self](CallbackResult result) {
                            if (StudioResetBtn* btn = self.Get())
                                btn->OnAnswered(result);
                        });
}

void StudioResetBtn::OnAnswered(CallbackResult result) {
    SoundManager::Instance()->PlaySFX("click");
    if (result != CallbackResult::SUCCESS)
        return;
    // The command plays "delete_item", clears and stores the composition
    // and the stage, and keeps the reset undoable.
    if (StudioMgr* mgr = StudioMgr::Instance())
        mgr->ResetComposition();
}
