/*
 * Plays the age check through its screen: turning the year wheel, pressing OK, then answering the
 * terms or meeting the refusal. A pass takes two steps, a birth year that is old enough and a yes
 * to the terms, and only then does the callback raise the passes counter and the stored flag get
 * set. An entry that is not a valid year brings up a toast, and one that is too young brings up
 * the notice popup. Tests compare the row drawn in the middle with the wheel's own selection, and
 * run frames after each input so that movement can finish.
 */
#include "consent/AgeSlotCellView.h"
#include "consent/ConsentFixture.h"
#include "engine/ui/Text.h"

#include <random>

class AgeCheckTest : public ConsentTest {
protected:
    // Zeroes the counter first, so passes counts this check alone even when a test starts several.
    // With a pass already stored, the callback runs without the screen being shown.
    void StartCheck() {
        passes = 0;
        age->StartCheckAge([this] { ++passes; });
        Frames(3);
    }
    bool TermsShown() { return age->termCanvas->IsShown(); }
    bool RefusalShown() { return PopUp(PopUpType::notice)->IsShown(); }
    bool ToastShown() { return PopUp(PopUpType::toast)->IsShown(); }
    // The text of the row drawn across the wheel's middle.
    std::string MiddleRowText() {
        // Works from screen geometry and not from the wheel's index, so it can catch a wheel that
        // draws one year and selects another. Inactive rows are skipped, and exactly one row must
        // cover the middle point.
        engine::GameObject* wheel = &Wheel().gameObject();
        engine::Rect w = wheel->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vector2 middle{w.x + w.width / 2, w.y + w.height / 2};
        std::string found;
        int hits = 0;
        engine::GameObject* content = wheel->Find("Content");
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            if (!row->activeInHierarchy())
                continue;
            if (row->GetComponent<engine::RectTransform>()->ContainsScreenPoint(middle)) {
                found = row->GetComponent<AgeSlotCellView>()->ageText->text();
                ++hits;
            }
        }
        EXPECT_EQ(hits, 1);
        return found;
    }
    int passes = 0;
};

TEST_F(AgeCheckTest, TheWheelOpensOnThePlaceholderAndOkAsksForAYear) {
    StartCheck();
    ASSERT_TRUE(AgeScreen().IsShown());
    // curIdx is the top row of the window, not the middle one. With 101 entries the five rows are
    // 99, 100, 0, 1 and 2, so the middle one is entry 0, the placeholder.
    EXPECT_EQ(Wheel().curIdx, 99);
    EXPECT_EQ(MiddleRowText(), "----");
    TapAge("OkBtn");
    EXPECT_TRUE(ToastShown());
    EXPECT_FALSE(TermsShown());
    EXPECT_FALSE(RefusalShown());
    EXPECT_EQ(passes, 0);
}

// Birth years around the limit, with the clock at the year's last and first
// moments: only the year numbers count.
TEST_F(AgeCheckTest, BirthYearsAroundTheLimit) {
    // The limit lies at a difference of 13 between the years: 2026 - 2013 = 13 passes and 2026 -
    // 2014 = 12 is refused, yet one second later 2027 - 2014 = 13 passes.
    struct Case {
        engine::DateTime now;
        int birthYear;
        bool oldEnough;
    } cases[] = {
        {engine::DateTime::FromParts(2026, 12, 31, 23, 59, 59), 2013, true},
        {engine::DateTime::FromParts(2026, 12, 31, 23, 59, 59), 2014, false},
        {engine::DateTime::FromParts(2027, 1, 1, 0, 0, 0), 2014, true},
        {engine::DateTime::FromParts(2027, 1, 1, 0, 0, 0), 2015, false},
        {engine::DateTime::FromParts(2027, 1, 1, 0, 0, 0), 2027, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString() + " born " + std::to_string(c.birthYear));
        // The clock is set before the check starts, because ChooseYear counts its taps from the
        // clock's year and the wheel has to begin at that same year.
        engine::WallClock::Set(c.now);
        StartCheck();
        ChooseYear(c.birthYear);
        EXPECT_EQ(MiddleRowText(), std::to_string(c.birthYear));
        TapAge("OkBtn");
        EXPECT_EQ(TermsShown(), c.oldEnough);
        EXPECT_EQ(RefusalShown(), !c.oldEnough);
        if (c.oldEnough) {
            Tap(age->termCanvas->gameObject().Find("ContentBg/YesBtn"));
            Frames(5);
            EXPECT_EQ(passes, 1);
            EXPECT_TRUE(StoredPass());
            EXPECT_FALSE(AgeScreen().IsShown());
        } else {
            EXPECT_EQ(passes, 0);
            EXPECT_FALSE(StoredPass());
            EXPECT_TRUE(AgeScreen().IsShown());
            mgr->ClosePopUp(PopUpType::notice);
        }
        // Without this the pass stored by one case would answer the next StartCheck at once, and
        // its wheel would not open.
        LocalLoader::Instance().SetBool(CheckAgeMgr::CHECK_AGE_STATE, false);
        Frames(3);
    }
}

TEST_F(AgeCheckTest, NoToTheTermsRefusesAndTheNextOkAsksAgain) {
    StartCheck();
    ChooseYear(2000);
    TapAge("OkBtn");
    ASSERT_TRUE(TermsShown());
    Tap(age->termCanvas->gameObject().Find("ContentBg/NoBtn"));
    Frames(5);
    EXPECT_TRUE(RefusalShown());
    EXPECT_TRUE(AgeScreen().IsShown());
    EXPECT_FALSE(StoredPass());
    mgr->ClosePopUp(PopUpType::notice);
    Frames(2);
    // The wheel has not been turned since, so OK takes the year 2000 again and leads back to the
    // terms.
    TapAge("OkBtn");
    EXPECT_TRUE(TermsShown());
    EXPECT_EQ(passes, 0);
}

TEST_F(AgeCheckTest, AStoredPassAnswersAtOnce) {
    LocalLoader::Instance().SetBool(CheckAgeMgr::CHECK_AGE_STATE, true);
    StartCheck();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(AgeScreen().IsShown());
}

TEST_F(AgeCheckTest, EntriesThatAreNotYearsOfTheWheelNeverPass) {
    StartCheck();
    // a wheel whose entries were spoiled: the chosen entries are not years
    AgeScreen().SetData({"----", "20x6", "1800", "2990", ""});
    Frames(2);
    // Four steps down from the placeholder reach the other four entries. 1800 and 2990 are
    // numbers, but they lie outside the wheel's hundred years, so they get the toast like the
    // unreadable ones.
    for (int i = 0; i < 4; ++i) {
        TapAge("DownBtn");
        TapAge("OkBtn");
        EXPECT_TRUE(ToastShown()) << i;
        EXPECT_FALSE(TermsShown()) << i;
        EXPECT_FALSE(RefusalShown()) << i;
    }
    EXPECT_EQ(passes, 0);
}

TEST_F(AgeCheckTest, ButtonsKeysAndTheMouseWheelMoveOneRowAndWrap) {
    StartCheck();
    // up from "----": the oldest year, then the list wraps round the other way
    TapAge("UpBtn");
    EXPECT_EQ(MiddleRowText(), "1927");
    TapAge("DownBtn");
    TapAge("DownBtn");
    EXPECT_EQ(MiddleRowText(), "2026");
    engine::Input::InjectKey(SDLK_DOWN);
    Frames(20);
    EXPECT_EQ(MiddleRowText(), "2025");
    engine::Input::InjectKey(SDLK_UP);
    Frames(20);
    EXPECT_EQ(MiddleRowText(), "2026");
    engine::Rect w = Wheel().gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    // The pointer is put over the wheel before scrolling; a scroll of -1 then moves one row down,
    // from 2026 to 2025.
    engine::Input::InjectPointerMove({w.x + w.width / 2, w.y + w.height / 2});
    engine::Input::InjectScroll({0, -1});
    Frames(20);
    EXPECT_EQ(MiddleRowText(), "2025");
    EXPECT_EQ(Wheel().SelectedEntry(), "2025");
    // a press while the wheel still moves does nothing
    Wheel().DownIndex();
    // No frame runs between the two calls, so the second finds the wheel moving and is dropped:
    // 2025 goes to 2024, not 2023.
    Wheel().DownIndex();
    Frames(20);
    EXPECT_EQ(MiddleRowText(), "2024");
    // Enter presses OK (2024 is too young); keys do not reach the wheel
    // under the refusal
    engine::Input::InjectKey(SDLK_RETURN);
    Frames(20);
    ASSERT_TRUE(RefusalShown());
    engine::Input::InjectKey(SDLK_DOWN);
    Frames(20);
    EXPECT_EQ(MiddleRowText(), "2024");
}

// Drags of every length and speed, then the snap: the row drawn in the
// middle is the row the OK button takes.
TEST_F(AgeCheckTest, ADragSnapsToTheYearShown) {
    StartCheck();
    // The fixed seed repeats the same random sequence on each run, so a failing drag can be found
    // again by its number.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> pull(-420, 420);
    std::uniform_int_distribution<int> frames(2, 14);
    engine::Rect w = Wheel().gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Vector2 start{w.x + w.width / 2, w.y + w.height / 2};
    for (int drag = 0; drag < 40; ++drag) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        float dy = pull(random);
        int steps = frames(random);
        engine::Input::InjectPointerDown(start);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Spreads the pull evenly over the frames: a dy of 300 in 3 steps moves to 100, 200
            // and 300 from the start.
            engine::Input::InjectPointerMove({start.x, start.y + dy * i / steps});
            Frames(1);
        }
        engine::Input::InjectPointerUp({start.x, start.y + dy});
        // Waits until the wheel is at rest, but for 600 frames at most, so a wheel that keeps
        // moving fails the assertion below instead of hanging the test.
        for (int i = 0; i < 600 && (Wheel().IsMoving() || Wheel().startBegine); ++i)
            Frames(1);
        Frames(2);
        ASSERT_FALSE(Wheel().IsMoving());
        std::string shown = MiddleRowText();
        EXPECT_EQ(Wheel().SelectedEntry(), shown);
        // rows rest exactly on the wheel's rows
        float position = Wheel().scroller->scrollPosition();
        // Rows are 100 apart, so a resting position of 9900.3 is accepted, while 9950 would be 50
        // away from the nearest row.
        EXPECT_NEAR(position, std::round(position / 100) * 100, 0.5f);
    }
}
