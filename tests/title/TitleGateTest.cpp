// The title's start-up gates as a player meets them: consent, a thumbnail
// for every saved doll, the one-time update notice with its gift, the age
// check, and only then the start button. Each case stores what a player of
// that kind has stored, opens the title, and answers every gate by taps in
// the order they come; the order seen is the result.
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "title/StudioOpenBtn.h"
#include "title/TitleSceneFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Steps = std::vector<std::string>;

struct GateCase {
    const char* name;
    bool consent, age;
    // The version whose notice was seen ("" none, "this" the running one).
    std::string noticeSeen;
    DateTime now;
    int dolls;
    bool tooYoung;
    Steps expected;
};

std::string Name(const ::testing::TestParamInfo<GateCase>& info) {
    return info.param.name;
}

} // namespace

class TitleGateTest : public TitleSceneTest {
protected:
    // Answers the gates as they come, for at most `seconds` of game time;
    // the gates seen, in order.
    Steps Walk(bool tooYoung = false, double seconds = 30) {
        Steps seen;
        auto once = [&](const std::string& step) {
            if (std::find(seen.begin(), seen.end(), step) == seen.end()) {
                seen.push_back(step);
                return true;
            }
            return false;
        };
        double end = Time::time() + seconds;
        while (Time::time() < end) {
            FrameLoop::Step(1.0 / 60);
            // the thumbnails are made beside the consent popup; every gate
            // after consent waits for them
            auto afterThumbnails = [&](const char* gate) {
                if (!Title().readyChar)
                    seen.push_back(std::string(gate) + " before the thumbnails");
            };
            if (Shown("//Permission/Base/Popup/ContentBg/AllAgreeBtn") && once("consent")) {
                FrameLoop::StepFrames(10);
                TapPath("//Permission/Base/Popup/ContentBg/AllAgreeBtn");
            }
            if (Shown("//UpdateNoticeCanvas/ContentBg/OkBtn") && once("notice")) {
                afterThumbnails("notice");
                FrameLoop::StepFrames(15);
                TapPath("//UpdateNoticeCanvas/ContentBg/OkBtn");
            }
            if (Shown("//CheckAgeCanvas/ContentBg/OkBtn") && once("age")) {
                afterThumbnails("age");
                FrameLoop::StepFrames(10);
                // four years old (five rows down), or an old enough year
                for (int i = 0; i < (tooYoung ? 5 : 0); ++i) {
                    TapPath("//CheckAgeCanvas/ContentBg/DownBtn");
                    FrameLoop::StepFrames(20);
                }
                if (!tooYoung) {
                    TapPath("//CheckAgeCanvas/ContentBg/UpBtn");
                    FrameLoop::StepFrames(20);
                }
                TapPath("//CheckAgeCanvas/ContentBg/OkBtn");
                FrameLoop::StepFrames(25);
                if (!TapPath("//AgreeAgeTermCanvas/ContentBg/YesBtn") &&
                    Shown("//NoticePopupCanvas/ContentBg/CloseBtn"))
                    seen.push_back("refused");
            }
            if (Title().GatesPassed() && Shown("//TitleCanvas/StartBtn/StudioOpenBtn")) {
                afterThumbnails("start");
                seen.push_back("start");
                break;
            }
        }
        return seen;
    }

    void Prepare(const GateCase& c) {
        WallClock::Set(c.now);
        if (c.consent)
            ConsentGiven();
        if (c.age)
            AgePassed();
        if (!c.noticeSeen.empty())
            NoticeSeen(c.noticeSeen == "this" ? Application::version() : c.noticeSeen);
        for (int i = 0; i < c.dolls; ++i)
            SaveDoll({{CustomPartsType::hair, i % 2 ? "hair_03" : "hair_05"},
                      {CustomPartsType::top, "top_03"}});
    }
};

class TitleGateOrder : public TitleGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TitleGateOrder, GatesComeInTheirOrderAndTheStartButtonOnlyAfterAll) {
    const GateCase& c = GetParam();
    Prepare(c);
    OpenTitle();
    // nothing leads on before the gates are through
    EXPECT_FALSE(Shown("//TitleCanvas/StartBtn"));
    Steps seen = Walk(c.tooYoung);
    EXPECT_EQ(seen, c.expected);
    const bool started = !seen.empty() && seen.back() == "start";
    EXPECT_EQ(Title().GatesPassed(), started);
    EXPECT_EQ(Shown("//TitleCanvas/StartBtn"), started);
    // every saved doll has its 512 px thumbnail by the time the title goes on
    for (const auto& doll : UserCharacterLoader::Instance().GetUserCharacterStates()) {
        ASSERT_NE(doll->charSprite, nullptr) << doll->idx;
        EXPECT_EQ(doll->charSprite->textureRect(), (Rect{0, 0, 512, 512}));
    }
    EXPECT_EQ(Title().placeholderCount(), 0);
}

// name, consent given, age passed, notice seen for, clock, saved dolls,
// too young, the gates seen
const DateTime kChristmasEve = DateTime::FromParts(2026, 12, 24, 10);
const GateCase kGateCases[] = {
    {"FirstStart",
     false,
     false,
     "",
     kChristmasEve,
     0,
     false,
     {"consent", "notice", "age", "start"}},
    {"ConsentAlreadyGiven", true, false, "", kChristmasEve, 0, false, {"notice", "age", "start"}},
    {"AgeRefused",
     false,
     false,
     "",
     kChristmasEve,
     0,
     true,
     {"consent", "notice", "age", "refused"}},
    {"NoticeSeenForThisVersion", true, false, "this", kChristmasEve, 0, false, {"age", "start"}},
    {"ANewVersionShowsItsOwnNotice",
     true,
     true,
     "0.0.1",
     kChristmasEve,
     0,
     false,
     {"notice", "start"}},
    {"TheLastSecondBeforeTheEndDay",
     true,
     true,
     "",
     DateTime::FromParts(2027, 1, 31, 23, 59, 59),
     0,
     false,
     {"notice", "start"}},
    {"OnTheEndDayAfterMidnight",
     true,
     true,
     "",
     DateTime::FromParts(2027, 2, 1, 0, 0, 1),
     0,
     false,
     {"start"}},
    {"AReturningPlayerWithAHundredDolls", true, true, "this", kChristmasEve, 100, false, {"start"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TitleGateOrder, ::testing::ValuesIn(kGateCases), Name);

TEST_F(TitleGateTest, AHundredDollsHoldTheTitleForAFewFramesOnly) {
    Prepare({"", true, true, "this", kChristmasEve, 100, false, {}});
    OpenTitle();
    int frames = 2;
    while (!Title().GatesPassed() && frames < 600) {
        FrameLoop::Step(1.0 / 60);
        ++frames;
    }
    ASSERT_TRUE(Title().GatesPassed());
    // eight thumbnails a frame: 13 frames, and a couple for the gates
    EXPECT_LE(frames, 20);
    EXPECT_EQ(Title().charCaptureMgr->capturedCount(), 100);
}

TEST_F(TitleGateTest, ACaptureThatNeverAnswersGivesAPlaceholderAndTheTitleGoesOn) {
    Prepare({"", true, true, "this", kChristmasEve, 3, false, {}});
    StartApp(0);
    ASSERT_TRUE(SceneManager::LoadScene("Title"));
    // the capture object is switched off before its first capture: the
    // requests wait for ever
    FrameLoop::Step(1.0 / 60);
    Title().charCaptureMgr->gameObject().SetActive(false);
    double start = Time::time();
    Steps seen = Walk();
    EXPECT_EQ(seen, (Steps{"start"}));
    // each doll waited its time-out, one after the other
    EXPECT_GE(Time::time() - start, 3 * TitleMgr::kCaptureTimeoutSeconds);
    EXPECT_EQ(Title().placeholderCount(), 3);
    EXPECT_EQ(CountLogged(LogType::Error, "it shows a placeholder"), 3);
    for (const auto& doll : UserCharacterLoader::Instance().GetUserCharacterStates()) {
        ASSERT_NE(doll->charSprite, nullptr);
        EXPECT_EQ(doll->charSprite, Resources::Load<Sprite>(TitleMgr::kPlaceholderSprite));
    }
    // the given-up requests are gone: switched on again, nothing is left over
    EXPECT_EQ(Title().charCaptureMgr->QueuedCount(), 0);
}

TEST_F(TitleGateTest, TheGiftIsGivenOnceHoweverOftenOkIsTapped) {
    ConsentGiven();
    AgePassed();
    OpenTitle();
    FrameLoop::StepFrames(30);
    ASSERT_TRUE(Notice().IsShown());
    int finished = 0;
    // the notice's callback counts the ends of the gift
    auto callback = std::move(Notice().endCallback);
    Notice().endCallback = [&finished, callback] {
        ++finished;
        if (callback)
            callback();
    };
    const CustomItemData* adItem = CustomLoader::Instance().GetCustomItemDatas(Currency::ad)[0];
    ASSERT_FALSE(UserCustomLoader::Instance().CheckOwn(*adItem));
    // three taps and an Esc while the gift is given
    TapPath("//UpdateNoticeCanvas/ContentBg/OkBtn");
    TapPath("//UpdateNoticeCanvas/ContentBg/OkBtn");
    Input::InjectBack();
    FrameLoop::Step(1.0 / 60);
    TapPath("//UpdateNoticeCanvas/ContentBg/OkBtn");
    EXPECT_TRUE(Shown("//BlockCanvas"));
    FrameLoop::StepSeconds(1.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Notice().IsShown());
    EXPECT_FALSE(Shown("//BlockCanvas"));
    // every ad item of both catalogues is the player's, and the notice is
    // marked seen for this version
    for (const CustomItemData* item : CustomLoader::Instance().GetCustomItemDatas(Currency::ad))
        EXPECT_TRUE(UserCustomLoader::Instance().CheckOwn(*item)) << item->key;
    for (const auto& item : StudioLoader::Instance().GetStudioItemDatas())
        if (item->currency == Currency::ad) {
            EXPECT_TRUE(UserStudioLoader::Instance().CheckOwnItem(item->key)) << item->key;
        }
    EXPECT_TRUE(LocalLoader::Instance().GetBool(
        "CHECK_UPDATE_NOTICE_" + Application::version() + "_IDX", false));
    EXPECT_TRUE(Title().GatesPassed());
}

TEST_F(TitleGateTest, TheStudioCannotBeReachedBeforeTheGatesAreThrough) {
    OpenTitle();
    // the consent popup is up; the studio button (hidden) is pressed anyway
    FrameLoop::StepFrames(10);
    auto* open = Title().startBtnObj->Find("StudioOpenBtn")->GetComponent<StudioOpenBtn>();
    ASSERT_NE(open, nullptr);
    open->OnClick();
    FrameLoop::StepFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Title");
    Walk();
    ASSERT_TRUE(Title().GatesPassed());
    ASSERT_TRUE(TapPath("//TitleCanvas/StartBtn/StudioOpenBtn"));
    FrameLoop::StepFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Studio");
}
