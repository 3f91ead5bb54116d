#pragma once

// The kinds of popup PopUpMgr shows; one canvas per kind.
enum class PopUpType {
    toast = 0,
    yes_or_no = 1,
    block = 2,
    watch_ad_for_item = 3,
    input_field = 4,
    scene_load = 5,
    open_new_menu = 6,
    notice = 7,
};

inline constexpr int kPopUpTypeCount = 8;

// "yes_or_no" for PopUpType::yes_or_no.
inline const char* PopUpTypeName(PopUpType type) {
    static const char* const names[] = {
        "toast",       "yes_or_no",  "block",         "watch_ad_for_item",
        "input_field", "scene_load", "open_new_menu", "notice"};
    int i = static_cast<int>(type);
    return i >= 0 && i < kPopUpTypeCount ? names[i] : "?";
}
