/*
 * Turns a locale name into a language by its leading code, with a special case for the two Chinese
 * scripts.
 */
#include "engine/core/SystemLanguage.h"

#include <cctype>
#include <string>

namespace engine {

SystemLanguage LanguageFromLocale(std::string_view locale) {
    std::string lower;
    for (char c : locale)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Cuts at the first separator: pt_BR.UTF-8 gives pt. With no separator find_first_of returns
    // npos and the whole string is kept.
    std::string code = lower.substr(0, lower.find_first_of("-_."));
    struct Entry {
        const char* iso;
        SystemLanguage language;
    };
    // Entries must be lower case, as they are compared with the lowered code. Several codes may
    // share a language: nb and no, or sh, sr and hr.
    static const Entry table[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    // Handled before the table because the code alone cannot tell the scripts apart. The whole
    // locale is searched: zh-Hant and zh_TW.UTF-8 give traditional, while zh-CN and a bare zh give
    // simplified.
    if (code == "zh") {
        bool traditional = lower.find("hant") != std::string::npos ||
                           lower.find("tw") != std::string::npos ||
                           lower.find("hk") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const Entry& e : table)
        if (code == e.iso)
            return e.language;
    // Reached for an empty locale and for codes not in the table, such as the C of the POSIX
    // default locale.
    return SystemLanguage::Unknown;
}

} // namespace engine
