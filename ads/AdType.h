#pragma once

// Why an ad was asked for; the name is sent in attribution events exactly as
// written here (the studio's is spelled "add_stuio_item").
enum class AdType { add_stuio_item = 0, add_custom_item = 1, save_custom = 2, focus_off = 3 };

inline const char* AdTypeName(AdType type) {
    switch (type) {
    case AdType::add_stuio_item:
        return "add_stuio_item";
    case AdType::add_custom_item:
        return "add_custom_item";
    case AdType::save_custom:
        return "save_custom";
    case AdType::focus_off:
        return "focus_off";
    }
    return "add_stuio_item";
}
