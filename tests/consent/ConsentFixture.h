/*
 * Sets up the consent and age check tests: it swaps the platform services for fakes, fixes the
 * clock, builds the age check, and undoes all this afterwards. The helpers reach screens by object
 * path and act on them with taps in the middle of an object, followed by enough frames for the
 * screen to respond. Tests can then read the result from the screens, the stored flag or the
 * fakes.
 */
#pragma once

#include "catalog/LocalLoader.h"
#include "consent/AgeSlotController.h"
#include "consent/AgreeAgeTermCanvas.h"
#include "consent/CheckAgeCanvas.h"
#include "consent/CheckAgeContent.h"
#include "consent/CheckAgeMgr.h"
#include "consent/PermissionManager.h"
#include "consent/PermissionPopup.h"
#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/host/AutomationPath.h"
#include "platform/attribution/FakeAttributionClient.h"
#include "platform/permission/FakeDeviceRegion.h"
#include "platform/url/FakeUrlOpener.h"
#include "ui/PopUpFixture.h"

// The consent popup and the age check as the title builds them, on the
// headless picture in English, with a fake region, attribution client and
// browser, and the clock on 24 December 2026.
class ConsentTest : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        auto attribution = std::make_unique<platform::FakeAttributionClient>();
        // Keeps a plain pointer before ownership moves into the client's instance, so tests can
        // still look at the fake; the same is done for the browser below.
        tracking = attribution.get();
        platform::AttributionClient::SetInstance(std::move(attribution));
        auto opener = std::make_unique<platform::FakeUrlOpener>();
        browser = opener.get();
        platform::UrlOpener::SetInstance(std::move(opener));
        SetRegion("US");
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 12, 24, 10));
        age = BuildCheckAge();
        engine::FrameLoop::StepFrames(2);
    }
    void TearDown() override {
        // The managers' statics are reset and one more frame runs while the fakes are still
        // installed; only then are the fakes removed and the system clock restored.
        Kestro::Content::PermissionManager::ResetStatics();
        CheckAgeMgr::ResetStatics();
        engine::FrameLoop::StepFrames(1);
        platform::AttributionClient::SetInstance(nullptr);
        platform::UrlOpener::SetInstance(nullptr);
        Kestro::Platform::Permission::DeviceRegion::SetInstance(nullptr);
        engine::WallClock::UseSystemClock();
        PopUpTest::TearDown();
    }

    // Installs a new fake each time, so a test can call this again to change the region.
    static void SetRegion(const std::string& code) {
        Kestro::Platform::Permission::DeviceRegion::SetInstance(
            std::make_unique<Kestro::Platform::Permission::FakeDeviceRegion>(code));
    }
    static Kestro::Content::PermissionManager& Permissions() {
        return *Kestro::Content::PermissionManager::Instance();
    }
    static Kestro::Content::PermissionPopup* Popup() {
        return Kestro::Content::PermissionManager::Instance()->permissionPopup.Get();
    }
    static void Frames(int n) { engine::FrameLoop::StepFrames(n); }
    // The first object on an automation path ("//Permission/Base"), or none.
    static engine::GameObject* FindPath(const std::string& text) {
        engine::AutomationPath path;
        std::string error;
        // A path that does not parse gives null just like one that matches nothing, so a mistyped
        // path looks like a missing object.
        if (!engine::AutomationPath::Parse(text, path, error))
            return nullptr;
        auto found = path.Match();
        return found.empty() ? nullptr : found.front();
    }

    // Taps the middle of an object.
    static void Tap(engine::GameObject* target) {
        // A failed assertion returns from this helper alone; the calling test carries on.
        ASSERT_NE(target, nullptr);
        engine::Rect r = target->GetComponent<engine::RectTransform>()->ScreenRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Taps an object of the open consent popup's panel ("Item0/Toggle").
    static void TapConsent(const std::string& path) {
        ASSERT_NE(Popup(), nullptr);
        Tap(Popup()->gameObject().Find("ContentBg/" + path));
        Frames(12);
    }
    CheckAgeCanvas& AgeScreen() { return *age->ageCanvas.Get(); }
    AgeSlotController& Wheel() { return *AgeScreen().slotController.Get(); }
    // The 20 frames let a one-row turn finish, since the wheel ignores a press while it is still
    // moving.
    void TapAge(const std::string& path) {
        Tap(AgeScreen().gameObject().Find("ContentBg/" + path));
        Frames(20);
    }
    // Turns the wheel down from "----" to `year` with the down button.
    void ChooseYear(int year) {
        // Entry 0 is the placeholder and entry 1 the current year, so 2013 in 2026 takes 2026 -
        // 2013 + 1 = 14 taps. The count is right only when the wheel starts on the placeholder.
        int rows = engine::WallClock::Now().year() - year + 1;
        for (int i = 0; i < rows; ++i)
            TapAge("DownBtn");
    }
    bool StoredPass() {
        // Reads as false when nothing has been stored yet.
        return LocalLoader::Instance().GetBool(CheckAgeMgr::CHECK_AGE_STATE, false);
    }

    CheckAgeMgr* age = nullptr;
    // Not owned here: both fakes belong to their service instances, so these pointers must not be
    // used once TearDown has cleared them.
    platform::FakeAttributionClient* tracking = nullptr;
    platform::FakeUrlOpener* browser = nullptr;
};
