#include "consent/AgeRule.h"
#include "consent/ConsentTime.h"
#include "consent/PermissionJson.h"
#include "consent/PermissionSaveData.h"

#include <gtest/gtest.h>

using namespace Kestro::Content;
using Answers = std::vector<PermissionResultData>;

TEST(PermissionSaveDataTest, StoredTextsReadBackOrCountAsNoAnswers) {
    struct Case {
        const char* text;
        std::optional<Answers> answers;
    } cases[] = {
        {"175;True;192;False;", Answers{{175, true}, {192, false}}},
        {"175;true;176;TRUE;", Answers{{175, true}, {176, true}}},
        {"", std::nullopt},
        {"175;True;192;False", std::nullopt},  // an older layout without the last ";"
        {"175;True;192;", std::nullopt},       // a pair left open
        {"175;Yes;", std::nullopt},            // not True/False
        {"abc;True;", std::nullopt},           // not an id
        {"17 5;True;", std::nullopt},          // not a whole number
        {"175;True;175;False;", std::nullopt}, // one clause answered twice
        {";", std::nullopt},
        {"\xff\xfe;;", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PermissionSaveData::Parse(c.text), c.answers) << c.text;
    // what is written reads back the same
    Answers answers{{175, true}, {192, false}};
    EXPECT_EQ(PermissionSaveData::Format(answers), "175;True;192;False;");
    EXPECT_EQ(PermissionSaveData::Parse(PermissionSaveData::Format(answers)), answers);
}

TEST(PermissionSaveDataTest, StoredAnswersMustAnswerTheRegionsClauses) {
    std::vector<PermissionData> eu{{"", 175, "Terms", true}, {"", 192, "EU", false}};
    struct Case {
        Answers stored;
        bool answers;
    } cases[] = {
        {{{175, true}, {192, false}}, true},
        {{{175, true}, {192, true}}, true},
        {{{192, true}, {175, true}}, true},               // any order
        {{{175, true}}, false},                           // the optional clause unanswered
        {{{175, false}, {192, true}}, false},             // a compulsory clause declined
        {{{175, true}, {176, true}}, false},              // answered in another region
        {{{175, true}, {192, true}, {176, true}}, false}, // and more
    };
    for (const Case& c : cases)
        EXPECT_EQ(PermissionSaveData::Answers(c.stored, eu), c.answers)
            << PermissionSaveData::Format(c.stored);
}

TEST(ConsentTimeTest, TimesAreWrittenUnambiguously) {
    engine::DateTime evening = engine::DateTime::FromParts(2026, 12, 31, 23, 5, 9);
    engine::DateTime morning = engine::DateTime::FromParts(2027, 1, 1, 0, 30, 0);
    struct Case {
        engine::DateTime time;
        const char* pattern;
        int offset;
        const char* text;
    } cases[] = {
        {evening, "yyyy-MM-ddTHH:mm:sszzz", 540, "2026-12-31T23:05:09+09:00"},
        {evening, "yyyy-MM-ddTHH:mm:sszzz", -330, "2026-12-31T23:05:09-05:30"},
        {morning, "yyyy-MM-ddTHH:mm:sszzz", 0, "2027-01-01T00:30:00+00:00"},
        // the old 12-hour pattern cannot tell morning from evening
        {evening, "MM/dd/yyyy hh:mm:ss", 0, "12/31/2026 11:05:09"},
        {morning, "MM/dd/yyyy hh:mm:ss", 0, "01/01/2027 12:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsentTime::Format(c.time, c.pattern, c.offset), c.text) << c.pattern;
}

// The record of an answer, read back for the player: their language, their
// zone, the time only when the record holds it unambiguously; a record that
// does not read gives nothing rather than a wrong date.
TEST(ConsentTimeTest, PlayersReadTheMomentInTheirWordsAndZone) {
    constexpr const char* iso = "yyyy-MM-ddTHH:mm:sszzz";
    constexpr LanguageType en = LanguageType::english, ko = LanguageType::korean,
                           ja = LanguageType::japanese;
    struct Case {
        const char* stamp;
        const char* pattern;
        LanguageType language;
        int zone;
        std::optional<std::string> shown;
    } cases[] = {
        {"2026-12-25T01:51:16+00:00", iso, en, 0, "December 25, 2026, 1:51 AM"},
        {"2026-12-25T01:51:16+00:00", iso, ko, 0, "2026년 12월 25일 오전 1:51"},
        {"2026-12-25T01:51:16+00:00", iso, ja, 0, "2026年12月25日 1:51"},
        // moved into the player's zone: Seoul is nine hours ahead of the record
        {"2026-12-25T01:51:16+00:00", iso, ko, 540, "2026년 12월 25일 오전 10:51"},
        {"2026-12-31T23:05:09+09:00", iso, en, -300, "December 31, 2026, 9:05 AM"},
        // across the year's end
        {"2026-12-31T23:30:00+00:00", iso, ja, 60, "2027年1月1日 0:30"},
        // noon and midnight on the 12-hour clock
        {"2026-06-01T12:00:00+00:00", iso, en, 0, "June 1, 2026, 12:00 PM"},
        {"2026-06-01T00:07:00+00:00", iso, ko, 0, "2026년 6월 1일 오전 12:07"},
        {"2026-06-01T13:07:00+00:00", iso, ko, 0, "2026년 6월 1일 오후 1:07"},
        // no offset in the record: it is the player's local time already
        {"2026-03-04 05:06", "yyyy-MM-dd HH:mm", en, 540, "March 4, 2026, 5:06 AM"},
        // a 12-hour record cannot tell morning from evening: the date alone
        {"12/31/2026 11:05:09", "MM/dd/yyyy hh:mm:ss", en, 0, "December 31, 2026"},
        {"2026/12/31 11:05:09", "yyyy/MM/dd hh:mm:ss", ko, 0, "2026년 12월 31일"},
        {"2024-02-29T08:00:00+00:00", iso, en, 0, "February 29, 2024, 8:00 AM"},
        // records that do not read
        {"", iso, en, 0, std::nullopt},
        {"2026-12-25T01:51:16", iso, en, 0, std::nullopt},        // no offset
        {"2026-12-25T01:51:16+00:00 ", iso, en, 0, std::nullopt}, // more than the pattern
        {"2026-13-25T01:51:16+00:00", iso, en, 0, std::nullopt},  // month 13
        {"2025-02-29T01:51:16+00:00", iso, en, 0, std::nullopt},  // not a leap year
        {"2026-12-25T24:00:00+00:00", iso, en, 0, std::nullopt},
        {"2026-12-25T01:51:16+0900", iso, en, 0, std::nullopt},
        {"2026-1x-25T01:51:16+00:00", iso, en, 0, std::nullopt},
        {"\xff\xfe", iso, en, 0, std::nullopt},
        {"banana", "banana", en, 0, std::nullopt}, // a pattern naming no date
        {"11:05", "HH:mm", en, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsentTime::ReadableStamp(c.stamp, c.pattern, c.language, c.zone), c.shown)
            << c.stamp << " / " << c.pattern;
    // what the game writes reads back as the same moment
    engine::DateTime t = engine::DateTime::FromParts(2027, 7, 9, 18, 4, 59);
    std::optional<ConsentTime::Stamp> back =
        ConsentTime::Read(ConsentTime::Format(t, iso, 330), iso);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->local, t);
    EXPECT_EQ(back->offsetMinutes, 330);
    EXPECT_TRUE(back->hasTime);
}

TEST(AgeRuleTest, TheWheelOffersAHundredYearsAfterThePlaceholder) {
    auto entries = AgeRule::YearEntries(2026);
    ASSERT_EQ(entries.size(), 101u);
    EXPECT_EQ(entries[0], "----");
    EXPECT_EQ(entries[1], "2026");
    EXPECT_EQ(entries[100], "1927");
}

TEST(AgeRuleTest, OnlyYearsOnTheWheelAreBirthYears) {
    struct Case {
        const char* entry;
        std::optional<int> year;
    } cases[] = {
        {"2013", 2013},           {"2026", 2026},          {"1927", 1927},
        {"1926", std::nullopt},   {"2027", std::nullopt},  {"----", std::nullopt},
        {"", std::nullopt},       {"20x3", std::nullopt},  {" 2013", std::nullopt},
        {"2013.0", std::nullopt}, {"-2013", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeRule::ParseBirthYear(c.entry, 2026), c.year) << c.entry;
}

TEST(AgeRuleTest, TheCentreIsTheMiddleRowOfTheWindow) {
    struct Case {
        long long s, e;
        int n;
        int top;
    } cases[] = {
        {99, 103, 101, 99}, // the window after loading: 99, 100, ----, 2026, 2025
        {0, 4, 101, 0},     {101, 105, 101, 0}, // the second copy of the list
        {-1, 3, 101, 100},                      // before the first copy
        {-3, 1, 101, 98},   {200, 204, 101, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeRule::CenterIndex(c.s, c.e, c.n), c.top) << c.s << ".." << c.e;
    // a row counts once more than half of it shows
    long long s = 0, e = 0;
    AgeRule::VisibleRows(9949, s, e);
    EXPECT_EQ(s, 99);
    EXPECT_EQ(e, 103);
    AgeRule::VisibleRows(9951, s, e);
    EXPECT_EQ(s, 100);
}

// A clause text with members of the wrong type is read, never thrown on: the
// clause with a mistyped member is left out, the others stay.
TEST(PermissionJsonTest, AClauseWithAMistypedMemberIsSkippedNotThrownOn) {
    struct Case {
        const char* clause;
        bool kept;
    };
    const Case cases[] = {
        {R"({"Page": 7, "Text": "Ads", "compulsory": true, "Url": "privacy"})", true},
        {R"({"Page": 7, "Text": "Ads"})", true},
        {R"({"Page": 7, "Text": "Ads", "compulsory": "yes"})", false},
        {R"({"Page": 7, "Text": "Ads", "compulsory": 1})", false},
        {R"({"Page": 7, "Text": "Ads", "Url": 12})", false},
        {R"({"Page": 7, "Text": "Ads", "Url": null})", false},
        {R"({"Page": "7", "Text": "Ads"})", false},
        {R"([7, "Ads"])", false},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"US": [{"Page": 1, "Text": "Terms"}, )") + c.clause + "]}";
        PermissionClauseSet set;
        PermissionState state = PermissionState::PermissionLoadError;
        EXPECT_NO_THROW(state = PermissionJson::Read(text, "US", false, set)) << c.clause;
        EXPECT_EQ(state, PermissionState::PermissionSuccessed) << c.clause;
        EXPECT_EQ(set.clauses.size(), c.kept ? 2u : 1u) << c.clause;
        EXPECT_EQ(set.clauses.front().pageIndex, 1) << c.clause;
    }
}
