#include "title/TitleMgr.h"

#include "audio/SoundManager.h"
#include "consent/CheckAgeMgr.h"
#include "consent/PermissionManager.h"
#include "engine/core/ResetRegistry.h"

#include <memory>

void TitleMgr::Awake() {
    if (!instance)
        instance = this;
}

void TitleMgr::Start() {
    SoundManager::Instance()->PlayBGM("bgm", true, true, 0);
    if (startBtnObj)
        startBtnObj->SetActive(false);
    StartCoroutine(TitleGates());
}

// Consent, then the age check; the start button shows once both report
// back. (The saved dolls' thumbnails and the update notice come between
// the two once the title has them.)
engine::Routine TitleMgr::TitleGates() {
    // The flags outlive this routine, so a late callback writes nowhere bad.
    auto consented = std::make_shared<bool>(false);
    Kestro::Content::PermissionManager::Instance()->OnPermission(
        [consented](Kestro::Content::PermissionState) { *consented = true; });
    bool* consentedFlag = consented.get();
    co_await engine::Until([consentedFlag] { return *consentedFlag; });

    auto passed = std::make_shared<bool>(false);
    if (CheckAgeMgr* age = CheckAgeMgr::Instance())
        age->StartCheckAge([passed] { *passed = true; });
    else
        *passed = true;
    bool* passedFlag = passed.get();
    co_await engine::Until([passedFlag] { return *passedFlag; });

    if (startBtnObj)
        startBtnObj->SetActive(true);
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(TitleMgr::ResetStatics);
