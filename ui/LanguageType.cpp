/*
 * Maps languages to their lower-case names, and command-line words to the three languages a run
 * can choose.
 */
#include "ui/LanguageType.h"

const char* LanguageTypeName(LanguageType type) {
    switch (type) {
    case LanguageType::korean:
        return "korean";
    case LanguageType::english:
        return "english";
    case LanguageType::portuguese:
        return "portuguese";
    case LanguageType::chinese_traditional:
        return "chinese_traditional";
    case LanguageType::chinese_simplified:
        return "chinese_simplified";
    case LanguageType::japanese:
        return "japanese";
    case LanguageType::russian:
        return "russian";
    case LanguageType::vietnamese:
        return "vietnamese";
    case LanguageType::spanish:
        return "spanish";
    case LanguageType::indonesian:
        return "indonesian";
    }
    // Reached only by a value outside the enumerators, such as one cast from 42. The switch has no
    // default, so a compiler can warn when a new language lacks a name.
    return "english";
}

// The match is exact and case-sensitive: "KO" gives none, as does an empty option.
std::optional<LanguageType> LanguageTypeFromOption(std::string_view option) {
    if (option == "ko" || option == "korean")
        return LanguageType::korean;
    if (option == "en" || option == "english")
        return LanguageType::english;
    if (option == "ja" || option == "japanese")
        return LanguageType::japanese;
    return std::nullopt;
}
