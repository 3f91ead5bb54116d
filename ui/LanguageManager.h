#pragma once

#include "ui/LanguageType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Decides the game's language once per run and translates keys through the
// translation table. The choice is stored under "LANGUAGE_SETTING_KET" as a
// code of the platform's language list (Korean 23, Japanese 22, English 10):
// the first start stores the system's language, later starts read it back.
// A run may override the language (--language ko|en|ja) without touching
// what is stored.
class LanguageManager {
public:
    static constexpr const char* kSettingKey = "LANGUAGE_SETTING_KET";

    // The game language; reads the stored setting on first use.
    static LanguageType Language();
    // The text of `key` in the game language. A key the table lacks, or a
    // row without this language, reads the English text (or
    // "<key>_NOT_FOUND"), so a label is never left blank by a typo. An
    // empty key gives the empty string.
    static std::string TranslateLanguage(std::string_view key);
    // `_default` for an empty key, a key the table lacks, or an empty text.
    static std::string TranslateLanguage(std::string_view key, std::string_view _default);
    // Switches the language and stores it; the table is read again on the
    // next lookup. Labels already shown keep their text until translated again.
    static void OnChangedLanguage(LanguageType _type);
    // Switches the language as the player does from the settings screen:
    // stores it, then redraws every text on screen at once (every
    // TranslateLabel of the loaded scenes, shown or hidden) and tells the
    // redraw listeners (pictures drawn per language).
    static void ChangeLanguageAndRedraw(LanguageType _type);
    // Heard after every ChangeLanguageAndRedraw; the id removes it.
    static int AddRedrawListener(std::function<void()> listener);
    static void RemoveRedrawListener(int id);

    // "chinese" for both Chinese columns, else the language's name.
    static std::string GetLanguageCode();
    // A button handler kept for layouts that wire it; it does nothing.
    static void OnClickedChangeLanguage() {}

    // The language for this run only (none: back to the stored choice).
    static void SetLanguageOverride(std::optional<LanguageType> language);
    // Applies the --language option's value: empty leaves the choice alone,
    // a known value overrides it, anything else is logged and ignored.
    // Returns false for an unknown value.
    static bool ApplyLanguageOption(std::string_view option);
    // Where the system's language comes from (the locale of SDL or LANG by
    // default); tests put a fixed locale here.
    static void SetSystemLocaleSource(std::function<std::string()> source);

    // The stored platform code of a language: 23, 22, or 10 for any other.
    static int CodeOf(LanguageType type);
    // The language a stored platform code means: 22 Japanese, 23 Korean,
    // everything else English.
    static LanguageType FromCode(int code);

    // Back to the state at process start (tests).
    static void ResetStatics();

    static inline LanguageType language = LanguageType::english;
    static inline bool initLanguage = false;

private:
    static void InitLangaugeSetting();
    static inline std::optional<LanguageType> overrideLanguage;
};
