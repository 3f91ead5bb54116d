#include "LocalisationFixture.h"

#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

// Lookups per language: the first row of a key wins, a missing key gives the
// empty text in Korean and Japanese and "<key>_NOT_FOUND" in English, and a
// translated lookup never leaves a label blank for a missing key or a missing
// language (it reads English), while an empty text stays empty.
TEST_F(LocalisationTest, LookupsFollowTheLanguageWithTheirFallbacks) {
    WriteTable();
    struct Case {
        LanguageType language;
        const char* key;
        const char* getText;
        const char* translated;
        const char* withDefault; // TranslateLanguage(key, "fallback")
    };
    const Case cases[] = {
        {LanguageType::korean, "word_yes", "네", "네", "네"},
        {LanguageType::japanese, "word_yes", "はい", "はい", "はい"},
        {LanguageType::english, "word_yes", "Yes", "Yes", "Yes"},
        {LanguageType::spanish, "word_yes", "Yes", "Yes", "Yes"},
        {LanguageType::korean, "missing", "", "missing_NOT_FOUND", "fallback"},
        {LanguageType::japanese, "missing", "", "missing_NOT_FOUND", "fallback"},
        {LanguageType::english, "missing", "missing_NOT_FOUND", "missing_NOT_FOUND", "fallback"},
        {LanguageType::korean, "only_english", "", "English only", "fallback"},
        {LanguageType::japanese, "empty_japanese", "", "", "fallback"},
        {LanguageType::korean, "empty_japanese", "한국어", "한국어", "한국어"},
        // a text of the wrong type is logged and reads as a missing language
        {LanguageType::korean, "bad_type", "", "Typed", "fallback"},
        // keys compare exactly
        {LanguageType::english, "WORD_YES", "WORD_YES_NOT_FOUND", "WORD_YES_NOT_FOUND", "fallback"},
        {LanguageType::english, "", "_NOT_FOUND", "", "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LanguageTypeName(c.language)) + " " + c.key);
        LanguageManager::SetLanguageOverride(c.language);
        EXPECT_EQ(TextDataContainer::GetText(c.key), c.getText);
        EXPECT_EQ(LanguageManager::TranslateLanguage(c.key), c.translated);
        EXPECT_EQ(LanguageManager::TranslateLanguage(c.key, "fallback"), c.withDefault);
    }
    // the row that is not an object was skipped, the rest kept in file order
    ASSERT_EQ(TextDataContainer::TextDatas().size(), 5u);
    EXPECT_EQ(TextDataContainer::TextDatas()[1].key, "only_english");
    EXPECT_TRUE(LoggedError("the record is not an object"));
    EXPECT_TRUE(LoggedError("\"korean\""));
}

// A missing or broken table is logged; every lookup still answers.
TEST_F(LocalisationTest, AMissingOrBrokenTableGivesFallbacksNotACrash) {
    for (const char* text : {"", "{\"data\": 5}", "not json"}) {
        SCOPED_TRACE(text);
        TextDataContainer::ResetStatics();
        ClearLog();
        if (*text)
            WriteTableText(text);
        else
            UseAssetFolder("empty");
        LanguageManager::SetLanguageOverride(LanguageType::korean);
        EXPECT_EQ(LanguageManager::TranslateLanguage("word_yes"), "word_yes_NOT_FOUND");
        EXPECT_TRUE(TextDataContainer::TextDatas().empty());
        EXPECT_TRUE(LoggedError("TranslationTextData"));
    }
}

TEST_F(LocalisationTest, ItemKeysCarryTheDecimalCode) {
    EXPECT_EQ(TextData::GetItemKey(1203), "item_name_1203");
    EXPECT_EQ(TextData::GetItemDescriptionKey(7), "item_description_7");
}

// Text styles are found by prefix + style name; the font follows the
// language and its bold face is a real bold face of Noto Sans CJK.
TEST_F(LocalisationTest, StylesAndFontsFollowTheLanguage) {
    WriteTable();
    auto bold = TextDataContainer::GetMaterial(FontType::NOTO, TextMaterialType::PinkBold);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->name, "NotoSansCJKkr SDF-PinkBold");
    EXPECT_TRUE(bold->bold);
    EXPECT_EQ(TextDataContainer::GetMaterial(FontType::JUA, "NotoSansCJKkr SDF-StudioScene")->name,
              "NotoSansCJKkr SDF-StudioScene");
    EXPECT_EQ(TextDataContainer::GetMaterial(FontType::NOTO, "Normal"), nullptr);

    struct Case {
        LanguageType language;
        const char* family;
    };
    for (const Case& c : {Case{LanguageType::korean, "Noto Sans CJK KR"},
                          Case{LanguageType::japanese, "Noto Sans CJK JP"},
                          Case{LanguageType::english, "Noto Sans CJK JP"}}) {
        LanguageManager::OnChangedLanguage(c.language);
        EXPECT_EQ(TextDataContainer::GetFontAsset(FontType::SYSTEM_LANGUAGE).regularFamily,
                  c.family);
        auto regular = engine::Font::Find(TextDataContainer::FontFamily(false));
        auto heavy = engine::Font::Find(TextDataContainer::FontFamily(true));
        ASSERT_TRUE(regular && heavy);
        EXPECT_NE(regular->file.filename().string().find("NotoSansCJK-Regular"), std::string::npos);
        EXPECT_NE(heavy->file.filename().string().find("NotoSansCJK-Bold"), std::string::npos);
    }
}

// Every Korean and Japanese text of the shipped table has a glyph for each
// of its characters in the game's font (nothing would draw as a box).
TEST_F(LocalisationTest, ShippedKoreanAndJapaneseTextsHaveEveryGlyph) {
    LanguageManager::SetLanguageOverride(LanguageType::korean);
    ASSERT_GT(TextDataContainer::TextDatas().size(), 50u);
    TTF_Font* font = engine::Font::Get("Noto Sans CJK KR", 40);
    ASSERT_NE(font, nullptr);
    int checked = 0;
    for (const TextData& row : TextDataContainer::TextDatas())
        for (const auto* column : {&row.korean, &row.japanese, &row.english}) {
            ASSERT_TRUE(column->has_value()) << row.key;
            const std::string& s = **column;
            for (size_t i = 0; i < s.size();) {
                unsigned char b = s[i];
                int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                uint32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
                for (int k = 1; k < len; ++k)
                    cp = (cp << 6) | (s[i + k] & 0x3F);
                i += len;
                if (cp == '\n')
                    continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                    << row.key << " has U+" << std::hex << cp << " with no glyph";
                ++checked;
            }
        }
    EXPECT_GT(checked, 1000);
}
