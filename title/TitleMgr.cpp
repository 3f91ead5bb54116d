#include "title/TitleMgr.h"

#include "app/GameQuit.h"
#include "audio/SoundManager.h"
#include "capture/CharCaptureMgr.h"
#include "consent/CheckAgeMgr.h"
#include "consent/PermissionManager.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "title/UpdateNoticeMgr.h"
#include "userdata/UserCharacterLoader.h"

#include <string>
#include <vector>

void TitleMgr::Awake() {
    if (!instance)
        instance = this;
}

void TitleMgr::RemapReferences(const engine::CloneMap& map) {
    startBtnObj = map.Map(startBtnObj);
    charCaptureMgr = map.Map(charCaptureMgr);
    updateNoticeMgr = map.Map(updateNoticeMgr);
}

void TitleMgr::Start() {
    SoundManager::Instance()->PlayBGM("bgm", true, true, 0);
    if (startBtnObj)
        startBtnObj->SetActive(false);
    if (charCaptureMgr)
        charCaptureMgr->InitMgr();
    if (updateNoticeMgr)
        updateNoticeMgr->InitMgr();
    // Esc (the phone's back key) on the bare title asks whether to quit; a
    // popup or the settings screen on top answers it first.
    backListener = engine::EventSystem::AddBackListener([] {
        if (!GameQuit::IsAsking())
            GameQuit::AskToQuit();
        return true;
    });
    StartCoroutine(TitleGates());
    StartCoroutine(CaptureThumbnails());
}

void TitleMgr::OnDestroy() {
    engine::EventSystem::RemoveBackListener(backListener);
    if (instance == this)
        instance.Reset();
}

// Each gate waits for the one before: consent, the thumbnails, the update
// notice, the age check; then the start button.
engine::Routine TitleMgr::TitleGates() {
    // The flags outlive this routine, so a late callback writes nowhere bad.
    auto consented = std::make_shared<bool>(false);
    Kestro::Content::PermissionManager::Instance()->OnPermission(
        [consented](Kestro::Content::PermissionState) { *consented = true; });
    bool* consentedFlag = consented.get();
    co_await engine::Until([consentedFlag] { return *consentedFlag; });

    // (The routine dies with this manager, so `this` outlives the wait.)
    co_await engine::Until([this] { return readyChar; });

    auto noticed = std::make_shared<bool>(false);
    if (updateNoticeMgr && updateNoticeMgr->CheckUpdateNotice())
        updateNoticeMgr->OpenUpdateNotice([noticed] { *noticed = true; });
    else
        *noticed = true;
    bool* noticedFlag = noticed.get();
    co_await engine::Until([noticedFlag] { return *noticedFlag; });

    auto passed = std::make_shared<bool>(false);
    if (CheckAgeMgr* age = CheckAgeMgr::Instance())
        age->StartCheckAge([passed] { *passed = true; });
    else
        *passed = true;
    bool* passedFlag = passed.get();
    co_await engine::Until([passedFlag] { return *passedFlag; });

    gatesPassed = true;
    if (startBtnObj)
        startBtnObj->SetActive(true);
}

// Every saved doll's thumbnail, in list order. The capture manager makes
// them one after another, several in a frame; a doll whose capture does not
// finish within the time-out gets a placeholder, so no doll holds the title.
engine::Routine TitleMgr::CaptureThumbnails() {
    std::vector<std::shared_ptr<UserCharacterState>> dolls;
    for (const auto& doll : UserCharacterLoader::Instance().GetUserCharacterStates())
        if (doll)
            dolls.push_back(doll);
    CharCaptureMgr* capture = charCaptureMgr.Get();
    if (!capture && !dolls.empty())
        engine::Log::Error("[TitleMgr.CaptureThumbnails] the title has no capture camera; the "
                           "saved dolls show placeholders");
    auto finished = std::make_shared<std::vector<char>>(dolls.size(), 0);
    if (capture)
        for (size_t i = 0; i < dolls.size(); ++i)
            capture->StartCapture(dolls[i], [finished, i] { (*finished)[i] = 1; });

    size_t next = 0;
    double lastProgress = engine::Time::time();
    while (next < dolls.size()) {
        UserCharacterState& doll = *dolls[next];
        if ((*finished)[next]) {
            if (!doll.charSprite)
                GivePlaceholder(doll, "could not be drawn");
            ++next;
            lastProgress = engine::Time::time();
            continue;
        }
        if (!capture || engine::Time::time() - lastProgress > kCaptureTimeoutSeconds) {
            if (capture)
                capture->Abandon(dolls[next]);
            GivePlaceholder(doll, "did not finish in time");
            ++next;
            lastProgress = engine::Time::time();
            continue;
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    readyChar = true;
}

void TitleMgr::GivePlaceholder(UserCharacterState& doll, const char* why) {
    ++placeholders;
    engine::Log::Error("[TitleMgr.CaptureThumbnails] the thumbnail of doll {} {}; it shows a "
                       "placeholder",
                       doll.idx, why);
    if (!doll.charSprite)
        doll.charSprite = engine::Resources::Load<engine::Sprite>(kPlaceholderSprite);
}
// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(TitleMgr::ResetStatics);
