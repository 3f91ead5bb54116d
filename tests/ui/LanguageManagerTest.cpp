#include "LocalisationFixture.h"

#include "engine/core/Prefs.h"

#include <optional>

using engine::Prefs;

// Which language a run plays in: the stored setting wins, a first start
// takes the system's locale (and stores its platform code), and the
// command-line choice overrides both without storing anything.
TEST_F(LocalisationTest, LanguageComesFromStoredSettingLocaleOrOverride) {
    struct Case {
        const char* what;
        std::optional<int> stored; // none: first start
        const char* locale;
        const char* option;
        LanguageType expected;
        int storedAfter;
    };
    const Case cases[] = {
        {"first start in Korean", std::nullopt, "ko-KR", "", LanguageType::korean, 23},
        {"first start in Japanese", std::nullopt, "ja_JP", "", LanguageType::japanese, 22},
        {"first start in English", std::nullopt, "en-GB", "", LanguageType::english, 10},
        // German is stored as German and played in English
        {"first start in German", std::nullopt, "de-DE", "", LanguageType::english, 15},
        {"first start, unknown locale", std::nullopt, "xx", "", LanguageType::english, 42},
        {"stored Japanese beats a Korean locale", 22, "ko-KR", "", LanguageType::japanese, 22},
        {"stored Korean", 23, "en-US", "", LanguageType::korean, 23},
        {"stored French plays English", 14, "ja-JP", "", LanguageType::english, 14},
        {"--language ja over stored Korean", 23, "ko-KR", "ja", LanguageType::japanese, 23},
        {"--language ko on a first start", std::nullopt, "en-US", "ko", LanguageType::korean, -1},
        {"--language english by name", 22, "ja-JP", "english", LanguageType::english, 22},
        {"a bad --language is ignored", 22, "en-US", "fr", LanguageType::japanese, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageManager::ResetStatics();
        Prefs::DeleteAll();
        if (c.stored)
            Prefs::SetInt(LanguageManager::kSettingKey, *c.stored);
        SetLocale(c.locale);
        bool known = LanguageManager::ApplyLanguageOption(c.option);
        EXPECT_EQ(known, std::string(c.option) != "fr");
        EXPECT_EQ(LanguageManager::Language(), c.expected);
        EXPECT_EQ(Prefs::GetInt(LanguageManager::kSettingKey, -1), c.storedAfter);
    }
    EXPECT_TRUE(LoggedError("'fr' is not a language of the game"));
}

// The first start stores the system's code once; a later run with another
// locale reads the stored code without looking at the system.
TEST_F(LocalisationTest, LaterStartsReadTheStoredCodeNotTheSystem) {
    SetLocale("ja-JP");
    EXPECT_EQ(LanguageManager::Language(), LanguageType::japanese);
    EXPECT_EQ(Prefs::GetInt(LanguageManager::kSettingKey), 22);

    // the next run: the player's system now says Korean
    LanguageManager::ResetStatics();
    SetLocale("ko-KR");
    EXPECT_EQ(LanguageManager::Language(), LanguageType::japanese);
}

// Changing the language stores the platform code, reloads the table and
// leaves a run override behind.
TEST_F(LocalisationTest, ChangingTheLanguageStoresItsCodeAndReloadsTheTable) {
    WriteTable();
    SetLocale("en-US");
    EXPECT_EQ(LanguageManager::TranslateLanguage("word_yes"), "Yes");
    EXPECT_TRUE(TextDataContainer::isInit);

    struct Case {
        LanguageType to;
        int code;
        const char* yes;
    };
    const Case cases[] = {
        {LanguageType::korean, 23, "네"},
        {LanguageType::japanese, 22, "はい"},
        {LanguageType::spanish, 10, "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageTypeName(c.to));
        LanguageManager::OnChangedLanguage(c.to);
        EXPECT_FALSE(TextDataContainer::isInit);
        EXPECT_EQ(LanguageManager::Language(), c.to);
        EXPECT_EQ(Prefs::GetInt(LanguageManager::kSettingKey), c.code);
        EXPECT_EQ(LanguageManager::TranslateLanguage("word_yes"), c.yes);
    }

    // the same language again changes nothing
    EXPECT_TRUE(TextDataContainer::isInit);
    LanguageManager::OnChangedLanguage(LanguageType::spanish);
    EXPECT_TRUE(TextDataContainer::isInit);
}

TEST_F(LocalisationTest, LanguageCodeNamesTheLanguageAndBothChineseAsOne) {
    struct Case {
        LanguageType type;
        const char* code;
    };
    const Case cases[] = {{LanguageType::korean, "korean"},
                          {LanguageType::english, "english"},
                          {LanguageType::japanese, "japanese"},
                          {LanguageType::chinese_traditional, "chinese"},
                          {LanguageType::chinese_simplified, "chinese"},
                          {LanguageType::indonesian, "indonesian"}};
    for (const Case& c : cases) {
        LanguageManager::SetLanguageOverride(c.type);
        EXPECT_EQ(LanguageManager::GetLanguageCode(), c.code);
    }
}
