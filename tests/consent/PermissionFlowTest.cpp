#include "consent/ConsentFixture.h"
#include "consent/ConsentTime.h"
#include "consent/PermissionItem.h"
#include "consent/PermissionSaveData.h"
#include "consent/PermissionToast.h"

using namespace Kestro::Content;

namespace {
std::string Stored() {
    return engine::Prefs::GetString(PermissionSaveData::kKey);
}
} // namespace

// region × stored answers × taps → what is stored, the tracking switch and
// whether the request ended.
TEST_F(ConsentTest, FirstStartAnswersAreStoredAndSwitchTracking) {
    struct Case {
        const char* region;
        const char* stored;
        std::vector<std::string> taps;
        const char* expectStored;
        std::vector<bool> expectTracking;
        std::optional<PermissionState> expectEnd;
        const char* keptAside;
    } cases[] = {
        // agree-all in the US: both clauses, tracking on
        {"US",
         "",
         {"AllAgreeBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         ""},
        // Korea: each clause by hand, then start; tracking on (not the EU)
        {"KR",
         "",
         {"Item0/Toggle", "Item1/Toggle", "StartBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         ""},
        // France reads the EU clauses: the optional one left off turns tracking off
        {"FR",
         "",
         {"Item0/Toggle", "StartBtn"},
         "175;True;192;False;",
         {false},
         PermissionState::PermissionSuccessed,
         ""},
        {"FR",
         "",
         {"Item0/Toggle", "Item1/Toggle", "StartBtn"},
         "175;True;192;True;",
         {true},
         PermissionState::PermissionSuccessed,
         ""},
        {"DE",
         "",
         {"AllAgreeBtn"},
         "175;True;192;True;",
         {true},
         PermissionState::PermissionSuccessed,
         ""},
        // Japan has no clauses of its own: the US ones
        {"JP",
         "",
         {"AllAgreeBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         ""},
        // no region at all: the US ones
        {"",
         "",
         {"AllAgreeBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         ""},
        // a required clause left off: start does nothing, nothing stored
        {"US", "", {"Item0/Toggle", "StartBtn"}, "", {}, std::nullopt, ""},
        // answers stored for these clauses: no popup, tracking untouched
        {"US",
         "175;True;176;True;",
         {},
         "175;True;176;True;",
         {},
         PermissionState::PermissionEnded,
         ""},
        {"FR",
         "175;True;192;False;",
         {},
         "175;True;192;False;",
         {},
         PermissionState::PermissionEnded,
         ""},
        // answers given in another region are asked again; the old text is kept aside
        {"FR",
         "175;True;176;True;",
         {"AllAgreeBtn"},
         "175;True;192;True;",
         {true},
         PermissionState::PermissionSuccessed,
         "175;True;176;True;"},
        // unreadable or older texts: asked again, kept aside
        {"US",
         "175;True;176",
         {"AllAgreeBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         "175;True;176"},
        {"US",
         "garbage",
         {"AllAgreeBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         "garbage"},
        {"US",
         "175;True;",
         {"AllAgreeBtn"},
         "175;True;176;True;",
         {true},
         PermissionState::PermissionSuccessed,
         "175;True;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " stored '" + c.stored + "'");
        engine::Prefs::DeleteAll();
        if (*c.stored)
            engine::Prefs::SetString(PermissionSaveData::kKey, c.stored);
        tracking->trackingCalls.clear();
        SetRegion(c.region);

        std::optional<PermissionState> ended;
        int calls = 0;
        Permissions().OnPermission([&](PermissionState s) {
            ended = s;
            ++calls;
        });
        Frames(3);
        EXPECT_EQ(Permissions().IsPopupOpen(), c.expectEnd != PermissionState::PermissionEnded);
        for (const std::string& tap : c.taps)
            TapConsent(tap);
        EXPECT_EQ(ended, c.expectEnd);
        EXPECT_LE(calls, 1);
        EXPECT_EQ(Stored(), c.expectStored);
        EXPECT_EQ(tracking->trackingCalls, c.expectTracking);
        EXPECT_EQ(engine::Prefs::GetString(PermissionSaveData::kKeptAsideKey), c.keptAside);
        // the answered popup goes away (a moment later)
        Frames(6 * 60);
        if (c.expectEnd == PermissionState::PermissionSuccessed) {
            EXPECT_EQ(FindPath("//Permission"), nullptr);
        }
        Kestro::Content::PermissionManager::ResetStatics();
        Frames(1);
    }
}

TEST_F(ConsentTest, AgreeAllLocksTheRowsAndSaysWhatWasAgreedWithTheTime) {
    engine::WallClock::Set(engine::DateTime::FromParts(2026, 12, 31, 23, 5, 9));
    SetRegion("FR");
    Permissions().OnPermission({});
    Frames(3);
    TapConsent("AllAgreeBtn");
    // the optional clause is named, with the time as the player reads it
    std::string toast = Permissions().permissionToast->text->text();
    EXPECT_NE(toast.find("You agreed to (Optional) Personal data"), std::string::npos) << toast;
    EXPECT_NE(toast.find("\nDecember 31, 2026, 11:05 PM\n"), std::string::npos) << toast;
    EXPECT_TRUE(Permissions().permissionToast->IsShowing());
    // the toast goes after its time, the popup was already answered
    Frames(3 * 60);
    EXPECT_FALSE(Permissions().permissionToast->IsShowing());
    // with only compulsory clauses the toast has just the time and where to look again
    EXPECT_EQ(Permissions().AgreeToastText({}, "T"),
              "T\nYou can review these any time in Settings.");
}

// The agreement time on the toast: the player's language and zone, never
// the raw record; a clause text whose time pattern names no date still says
// when, and one on the 12-hour clock says the day only.
TEST_F(ConsentTest, TheAgreementTimeIsShownInThePlayersLanguage) {
    struct Case {
        LanguageType language;
        int zone;
        const char* pattern; // none: the clause text's own
        const char* shown;
    } cases[] = {
        {LanguageType::english, 0, nullptr, "December 25, 2026, 1:51 AM"},
        {LanguageType::korean, 540, nullptr, "2026년 12월 25일 오전 1:51"},
        {LanguageType::japanese, 540, nullptr, "2026年12月25日 1:51"},
        {LanguageType::english, 0, "banana", "December 25, 2026, 1:51 AM"},
        {LanguageType::japanese, 0, "", "2026年12月25日 1:51"},
        {LanguageType::korean, 0, "yyyy/MM/dd hh:mm:ss", "2026년 12월 25일"},
    };
    for (const Case& c : cases) {
        LanguageManager::SetLanguageOverride(c.language);
        ConsentTime::FixZone(c.zone);
        // the clock is the player's local time
        engine::WallClock::Set(engine::DateTime::FromParts(2026, 12, 25, 1, 51, 16));
        SetRegion("FR");
        Permissions().OnPermission({});
        Frames(3);
        if (c.pattern)
            Permissions().strTimeFormat = c.pattern;
        TapConsent("AllAgreeBtn");
        ASSERT_TRUE(Permissions().permissionToast);
        std::string toast = Permissions().permissionToast->text->text();
        EXPECT_NE(toast.find(std::string("\n") + c.shown + "\n"), std::string::npos) << toast;
        EXPECT_EQ(toast.find("2026-12-25T"), std::string::npos) << toast;
        EXPECT_EQ(toast.find("banana"), std::string::npos) << toast;
        Kestro::Content::PermissionManager::ResetStatics();
        engine::Prefs::SetString(PermissionSaveData::kKey, "");
        Frames(1);
    }
}

TEST_F(ConsentTest, ReadMoreOpensTheClausesPage) {
    SetRegion("KR");
    Permissions().OnPermission({});
    Frames(3);
    TapConsent("Item1/DetailBtn");
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0], "https://wendle.example.invalid/privacy/en");
    EXPECT_TRUE(Permissions().IsPopupOpen());
    EXPECT_EQ(Stored(), "");
}

// View mode from the settings: the switches start from the stored answers;
// "save" keeps them as the player left them and never turns an optional
// clause on; close changes nothing.
TEST_F(ConsentTest, ViewModeSavesTheSwitchesAsTheyStand) {
    struct Case {
        const char* stored;
        std::vector<std::string> taps;
        const char* expectStored;
        std::vector<bool> expectTracking;
        bool expectCallback;
    } cases[] = {
        {"175;True;192;False;", {"AllAgreeBtn"}, "175;True;192;False;", {false}, true},
        {"175;True;192;True;", {"AllAgreeBtn"}, "175;True;192;True;", {true}, true},
        {"175;True;192;False;",
         {"Item1/Toggle", "AllAgreeBtn"},
         "175;True;192;True;",
         {true},
         true},
        {"175;True;192;True;",
         {"Item1/Toggle", "AllAgreeBtn"},
         "175;True;192;False;",
         {false},
         true},
        // a compulsory clause is locked on: tapping it changes nothing
        {"175;True;192;False;",
         {"Item0/Toggle", "AllAgreeBtn"},
         "175;True;192;False;",
         {false},
         true},
        {"175;True;192;True;", {"Item1/Toggle", "CloseBtn"}, "175;True;192;True;", {}, false},
    };
    SetRegion("FR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetString(PermissionSaveData::kKey, c.stored);
        tracking->trackingCalls.clear();
        bool called = false;
        Permissions().OnForcePermission([&](PermissionState) { called = true; });
        Frames(3);
        ASSERT_TRUE(Permissions().IsPopupOpen());
        EXPECT_EQ(FindPath("//PermissionView/Base/Popup/ContentBg/StartBtn"), nullptr);
        for (const std::string& tap : c.taps)
            TapConsent(tap);
        EXPECT_EQ(Stored(), c.expectStored);
        EXPECT_EQ(tracking->trackingCalls, c.expectTracking);
        EXPECT_EQ(called, c.expectCallback);
        EXPECT_FALSE(Permissions().IsPopupOpen());
        Frames(6 * 60);
    }
}

TEST_F(ConsentTest, AMissingClauseTextEndsTheRequestWithNothingLeftOnScreen) {
    testing_support::TestAssets assets(dataDir / "assets");
    assets.Write("Kestro/Permission/PermissionJson.json", "{not json");
    std::optional<PermissionState> ended;
    Permissions().OnPermission([&](PermissionState s) { ended = s; });
    Frames(2);
    EXPECT_EQ(ended, PermissionState::PermissionLoadError);
    EXPECT_EQ(FindPath("//Permission"), nullptr);

    assets.Write("Kestro/Permission/PermissionJson.json",
                 R"({"english": {"KR_Text": {}, "KR": [], "EU_GDPR": 192}})");
    SetRegion("FR");
    ended.reset();
    Permissions().OnPermission([&](PermissionState s) { ended = s; });
    Frames(2);
    EXPECT_EQ(ended, PermissionState::PermissionJsonNotFound);
    EXPECT_EQ(FindPath("//Permission"), nullptr);
    EXPECT_EQ(Stored(), "");
}
