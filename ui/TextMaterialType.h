#pragma once

// Which font family a label asks for. Every kind is served by Noto Sans CJK.
enum class FontType { SYSTEM_LANGUAGE = 0, NOTO = 1, JUA = 2 };

// The text styles of the game; a style's name, after the font's material
// prefix ("NotoSansCJKkr SDF-Normal"), finds its material.
enum class TextMaterialType {
    Normal = 0,
    NormalBold = 1,
    White = 2,
    WhiteBold = 3,
    Ink = 4,
    InkBold = 5,
    Gray = 6,
    GrayBold = 7,
    Title = 8,
    TitleBold = 9,
    Button = 10,
    ButtonBold = 11,
    Popup = 12,
    PopupBold = 13,
    Toast = 14,
    StudioScene = 15,
    OutlineBlack = 16,
    OutlineWhite = 17,
    OutlinePink = 18,
    Lilac = 19,
    LilacBold = 20,
    Brown = 21,
    Pink = 22,
    PinkBold = 23,
};

inline constexpr int kTextMaterialTypeCount = 24;

// "NormalBold" for TextMaterialType::NormalBold.
const char* TextMaterialTypeName(TextMaterialType type);
