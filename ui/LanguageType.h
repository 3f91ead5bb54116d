#pragma once

#include <optional>
#include <string_view>

// The languages the translation table has a column for. Only Korean,
// Japanese and English are served; every other language reads English.
enum class LanguageType {
    korean = 0,
    english = 1,
    portuguese = 2,
    chinese_traditional = 3,
    chinese_simplified = 4,
    japanese = 5,
    russian = 6,
    vietnamese = 7,
    spanish = 8,
    indonesian = 9,
};

// "korean" for LanguageType::korean.
const char* LanguageTypeName(LanguageType type);
// The language of a command-line choice: "ko", "en", "ja" or a full name
// ("korean", "english", "japanese"); none for anything else.
std::optional<LanguageType> LanguageTypeFromOption(std::string_view option);
