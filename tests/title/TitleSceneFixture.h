#pragma once

#include "app/SettingMgr.h"
#include "capture/CharCaptureMgr.h"
#include "catalog/StudioLoader.h"
#include "consent/AgreeAgeTermCanvas.h"
#include "consent/CheckAgeCanvas.h"
#include "consent/CheckAgeMgr.h"
#include "consent/PermissionManager.h"
#include "dressup/CustomSceneFixture.h"
#include "engine/core/Prefs.h"
#include "engine/host/AutomationPath.h"
#include "platform/analytics/FakeAnalyticsClient.h"
#include "platform/permission/DeviceRegion.h"
#include "platform/permission/FakeDeviceRegion.h"
#include "platform/url/FakeRatingPrompt.h"
#include "platform/url/FakeUrlOpener.h"
#include "studio/StudioMgr.h"
#include "studio/StudioObjectMgr.h"
#include "studio/StudioScene.h"
#include "title/TitleMgr.h"
#include "title/TitleScene.h"
#include "title/UpdateNoticeCanvas.h"
#include "title/UpdateNoticeMgr.h"
#include "userdata/UserStudioLoader.h"

#include <string>
#include <vector>

// The real "Title" scene as the boot opens it, on the headless picture in
// English with the US region, the clock on 24 December 2026 10:00, and fake
// browser, rating prompt and analytics. Taps go through the input queue.
class TitleSceneTest : public CustomSceneTest {
protected:
    void SetUp() override {
        CustomSceneTest::SetUp();
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 12, 24, 10));
        Kestro::Platform::Permission::DeviceRegion::SetInstance(
            std::make_unique<Kestro::Platform::Permission::FakeDeviceRegion>("US"));
        // The raw pointer is taken before the move, because afterwards the local unique_ptr no
        // longer gives access to the fake. The same order holds for the two fakes below.
        auto opener = std::make_unique<platform::FakeUrlOpener>();
        browser = opener.get();
        platform::UrlOpener::SetInstance(std::move(opener));
        auto prompt = std::make_unique<platform::FakeRatingPrompt>();
        rating = prompt.get();
        platform::RatingPrompt::SetInstance(std::move(prompt));
        auto analytics = std::make_unique<platform::FakeAnalyticsClient>();
        events = analytics.get();
        platform::AnalyticsClient::SetInstance(std::move(analytics));
        UserStudioLoader::Instance();
        StudioLoader::Instance().Load();
        // Both scenes are registered because the start button leads from the title into "Studio".
        engine::SceneManager::RegisterScene("Title", 2, BuildTitleScene);
        engine::SceneManager::RegisterScene("Studio", 5, BuildStudioScene);
    }
    void TearDown() override {
        // The world goes first, so objects being destroyed still find their managers' statics and
        // the fakes in place.
        engine::FrameLoop::ResetWorld();
        TitleMgr::ResetStatics();
        CharCaptureMgr::ResetStatics();
        SettingMgr::ResetStatics();
        StudioMgr::ResetStatics();
        StudioObjectMgr::ResetStatics();
        CheckAgeMgr::ResetStatics();
        Kestro::Content::PermissionManager::ResetStatics();
        Kestro::Platform::Permission::DeviceRegion::SetInstance(nullptr);
        platform::UrlOpener::SetInstance(nullptr);
        platform::RatingPrompt::SetInstance(nullptr);
        platform::AnalyticsClient::SetInstance(nullptr);
        engine::WallClock::UseSystemClock();
        CustomSceneTest::TearDown();
    }

    // What a returning player has stored.
    static void ConsentGiven() {
        engine::Prefs::SetString("PermissionSaveData", "175;True;176;True;");
    }
    static void AgePassed() { LocalLoader::Instance().SetBool(CheckAgeMgr::CHECK_AGE_STATE, true); }
    static void NoticeSeen(const std::string& version) {
        // The key carries the version: a mark for "0.0.1" is stored under
        // CHECK_UPDATE_NOTICE_0.0.1_IDX and leaves the running version's notice unseen.
        LocalLoader::Instance().SetBool("CHECK_UPDATE_NOTICE_" + version + "_IDX", true);
    }

    // Opens the title as the splash does.
    void OpenTitle() {
        StartApp(0);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
        // These two frames count as title time; a test that measures start-up in frames starts its
        // count at 2.
        engine::FrameLoop::StepFrames(2);
        ASSERT_NE(TitleMgr::Instance(), nullptr);
    }

    // Valid only once OpenTitle has succeeded, since the instance is dereferenced unchecked.
    static TitleMgr& Title() { return *TitleMgr::Instance(); }
    static UpdateNoticeCanvas& Notice() {
        return *TitleMgr::Instance()->updateNoticeMgr->updateNoticeCanvas;
    }

    // The first active object on an automation path, or none.
    static engine::GameObject* FindPath(const std::string& text) {
        engine::AutomationPath path;
        std::string error;
        // A path that does not parse gives the same null as an object that is not there, and the
        // error text is dropped.
        if (!engine::AutomationPath::Parse(text, path, error))
            return nullptr;
        for (engine::GameObject* found : path.Match())
            if (found->activeInHierarchy())
                return found;
        return nullptr;
    }
    static bool Shown(const std::string& path) { return FindPath(path) != nullptr; }
    // Taps the middle of the object on the path; false when it is not shown.
    static bool TapPath(const std::string& text) {
        engine::GameObject* target = FindPath(text);
        if (!target)
            return false;
        engine::Rect r = target->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Input::InjectPointerDown({r.x + r.width / 2, r.y + r.height / 2});
        // Press and release fall in separate frames, so each tap advances the game by 2/60 s. True
        // means the tap was sent, not that the target reacted.
        engine::FrameLoop::Step(1.0 / 60);
        engine::Input::InjectPointerUp({r.x + r.width / 2, r.y + r.height / 2});
        engine::FrameLoop::Step(1.0 / 60);
        return true;
    }

    // Not owned: these point into the installed instances and must not be used after TearDown
    // replaces them.
    platform::FakeUrlOpener* browser = nullptr;
    platform::FakeRatingPrompt* rating = nullptr;
    platform::FakeAnalyticsClient* events = nullptr;
};
