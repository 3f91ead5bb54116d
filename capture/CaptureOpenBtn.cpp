/*
 * Connects the button on its own object to the capture screen, hiding the covered screen before
 * the manager starts its permission wait.
 */
#include "capture/CaptureOpenBtn.h"

#include "audio/SoundManager.h"
#include "capture/CaptureMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void CaptureOpenBtn::Start() {
    if (bound)
        return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        bound = true;
        button->onClick.AddListener([this] { OnClick(); });
    }
}

void CaptureOpenBtn::OnClick() {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySFX("click");
    // Looked up at each tap; without a manager the covered screen stays visible.
    CaptureMgr* mgr = CaptureMgr::Instance();
    if (!mgr) {
        engine::Log::Error("[CaptureOpenBtn.OnClick] the scene has no camera");
        return;
    }
    if (mgr->activeCoveredScreen)
        mgr->activeCoveredScreen(false);
    mgr->OpenCapture();
}
