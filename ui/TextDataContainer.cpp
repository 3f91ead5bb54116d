/*
 * Keeps the translation table and the label styles in static state, which Init fills on first use;
 * the lookups reach Init themselves, so callers need no set-up call. Text lookups go through
 * FindRow, while ApplyMaterial combines a material and a font family to dress a label.
 * ResetStatics empties everything, and the next lookup loads it again.
 */
#include "ui/TextDataContainer.h"

#include "catalog/JsonArrayData.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Text.h"
#include "ui/LanguageManager.h"

#include <fmt/core.h>

namespace {

// Channels are hex bytes scaled to 0..1: 0x4a is 74, and 74 / 255 is about 0.29.
constexpr engine::Color kInk{0x4a / 255.0f, 0x34 / 255.0f, 0x34 / 255.0f, 1};
constexpr engine::Color kGray{0x8a / 255.0f, 0x86 / 255.0f, 0x90 / 255.0f, 1};
constexpr engine::Color kPanelLine{0x6d / 255.0f, 0x68 / 255.0f, 0x75 / 255.0f, 1};
constexpr engine::Color kPink{0xe0 / 255.0f, 0x5c / 255.0f, 0x8a / 255.0f, 1};
constexpr engine::Color kLilac{0x8e / 255.0f, 0x72 / 255.0f, 0xbd / 255.0f, 1};
constexpr engine::Color kBrown{0x7a / 255.0f, 0x52 / 255.0f, 0x3c / 255.0f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0.1f, 0.08f, 0.1f, 1};

// Init makes one TextMaterial from each of these, named after its type.
struct Style {
    TextMaterialType type;
    bool bold;
    engine::Color color;
};

// Every style the game's labels use, by weight and colour.
constexpr Style kStyles[] = {
    {TextMaterialType::Normal, false, kInk},        {TextMaterialType::NormalBold, true, kInk},
    {TextMaterialType::White, false, kWhite},       {TextMaterialType::WhiteBold, true, kWhite},
    {TextMaterialType::Ink, false, kInk},           {TextMaterialType::InkBold, true, kInk},
    {TextMaterialType::Gray, false, kGray},         {TextMaterialType::GrayBold, true, kGray},
    {TextMaterialType::Title, false, kPanelLine},   {TextMaterialType::TitleBold, true, kInk},
    {TextMaterialType::Button, false, kWhite},      {TextMaterialType::ButtonBold, true, kWhite},
    {TextMaterialType::Popup, false, kInk},         {TextMaterialType::PopupBold, true, kInk},
    {TextMaterialType::Toast, false, kWhite},       {TextMaterialType::StudioScene, true, kInk},
    {TextMaterialType::OutlineBlack, true, kBlack}, {TextMaterialType::OutlineWhite, true, kWhite},
    {TextMaterialType::OutlinePink, true, kPink},   {TextMaterialType::Lilac, false, kLilac},
    {TextMaterialType::LilacBold, true, kLilac},    {TextMaterialType::Brown, false, kBrown},
    {TextMaterialType::Pink, false, kPink},         {TextMaterialType::PinkBold, true, kPink},
};
// This compares counts only, so a type listed twice in place of another would pass. A new type
// needs a row above and its name at the matching place in TextMaterialTypeName.
static_assert(std::size(kStyles) == kTextMaterialTypeCount, "one style per TextMaterialType");

// The face of Noto Sans CJK whose Han forms suit the language.
FontAsset FontFor(LanguageType language) {
    // The Japanese face also serves the languages without a branch below, such as English or
    // Russian.
    std::string family = "Noto Sans CJK JP";
    if (language == LanguageType::korean)
        family = "Noto Sans CJK KR";
    else if (language == LanguageType::chinese_simplified)
        family = "Noto Sans CJK SC";
    else if (language == LanguageType::chinese_traditional)
        family = "Noto Sans CJK TC";
    // The bold family is the same name with a suffix: Korean gets "Noto Sans CJK KR" and "Noto
    // Sans CJK KR:bold".
    return FontAsset{"NotoSansCJKkr SDF", family, family + ":bold"};
}

} // namespace

// The enum value is the index, so the names have to stay in enum order. A value out of range
// answers "Normal", and a material lookup with it then finds the Normal style.
const char* TextMaterialTypeName(TextMaterialType type) {
    static const char* const names[] = {
        "Normal",      "NormalBold", "White",     "WhiteBold",   "Ink",          "InkBold",
        "Gray",        "GrayBold",   "Title",     "TitleBold",   "Button",       "ButtonBold",
        "Popup",       "PopupBold",  "Toast",     "StudioScene", "OutlineBlack", "OutlineWhite",
        "OutlinePink", "Lilac",      "LilacBold", "Brown",       "Pink",         "PinkBold",
    };
    int i = static_cast<int>(type);
    return i >= 0 && i < kTextMaterialTypeCount ? names[i] : "Normal";
}

void TextDataContainer::Init() {
    if (isInit)
        return;
    JsonArrayData<TextData> table;
    textDatas = std::move(table.GetResourceJsonData(kTablePath));
    // The font is chosen once, from the language at first use, whereas GetText asks for the
    // language on each call.
    notoFontAsset = FontFor(LanguageManager::Language());
    notoMaterials.clear();
    // The name is the lookup key: GetMaterial builds the same prefix and type name to find the
    // entry again.
    for (const Style& style : kStyles)
        notoMaterials.push_back(std::make_shared<TextMaterial>(TextMaterial{
            notoFontTitle + TextMaterialTypeName(style.type), style.bold, style.color}));
    isInit = true;
}

const std::vector<TextData>& TextDataContainer::TextDatas() {
    Init();
    return textDatas;
}

// Scans from the start, so the first row wins when a key appears twice. The pointer leads into
// textDatas and must not be kept across ResetStatics.
const TextData* TextDataContainer::FindRow(std::string_view key) {
    Init();
    for (const TextData& row : textDatas)
        if (row.key == key)
            return &row;
    return nullptr;
}

// Languages other than Japanese and Korean get the English text, even where the row has a column
// of their own.
std::string TextDataContainer::GetText(std::string_view key) {
    switch (LanguageManager::Language()) {
    case LanguageType::japanese:
        return GetJapanese(key);
    case LanguageType::korean:
        return GetKorean(key);
    default:
        return GetEnglish(key);
    }
}

// A missing key and a missing Korean text both give an empty string; FindText can tell a missing
// text from an empty one.
std::string TextDataContainer::GetKorean(std::string_view key) {
    const TextData* row = FindRow(key);
    return row && row->korean ? *row->korean : std::string();
}

std::string TextDataContainer::GetJapanese(std::string_view key) {
    const TextData* row = FindRow(key);
    return row && row->japanese ? *row->japanese : std::string();
}

// Unlike the Korean and Japanese lookups, this makes an unknown key visible: "abc" gives
// "abc_NOT_FOUND". A row without English still gives an empty string.
std::string TextDataContainer::GetEnglish(std::string_view key) {
    const TextData* row = FindRow(key);
    if (!row)
        return fmt::format("{0}_NOT_FOUND", key);
    return row->english ? *row->english : std::string();
}

// Picks the column by the same rule as GetText but answers none for a missing row or text, with no
// fall back to English, so the caller can supply its own.
std::optional<std::string> TextDataContainer::FindText(std::string_view key) {
    const TextData* row = FindRow(key);
    if (!row)
        return std::nullopt;
    switch (LanguageManager::Language()) {
    case LanguageType::japanese:
        return row->japanese;
    case LanguageType::korean:
        return row->korean;
    default:
        return row->english;
    }
}

// The font type is ignored: one font asset serves them all.
const FontAsset& TextDataContainer::GetFontAsset(FontType) {
    Init();
    return notoFontAsset;
}

std::shared_ptr<TextMaterial> TextDataContainer::GetMaterial(FontType _fType,
                                                             TextMaterialType type) {
    return GetMaterial(_fType, notoFontTitle + TextMaterialTypeName(type));
}

// Needs the full name, prefix included, and answers null when nothing matches exactly. The
// material is shared with the list, so a holder keeps it alive after ResetStatics.
std::shared_ptr<TextMaterial> TextDataContainer::GetMaterial(FontType, std::string_view _str) {
    Init();
    for (const auto& material : notoMaterials)
        if (material->name == _str)
            return material;
    return nullptr;
}

const std::string& TextDataContainer::FontFamily(bool bold) {
    return GetFontAsset(FontType::NOTO).Family(bold);
}

// The style's weight picks the family and its colour tints the label: Title gives the regular face
// in kPanelLine, TitleBold the bold face in kInk. Without a material the label keeps its look.
void TextDataContainer::ApplyMaterial(engine::Text& label, TextMaterialType type) {
    std::shared_ptr<TextMaterial> material = GetMaterial(FontType::NOTO, type);
    if (!material)
        return;
    label.SetFont(FontFamily(material->bold));
    label.SetColor(material->color);
}

void TextDataContainer::ResetStatics() {
    textDatas.clear();
    // Has to go together with the clearing, or Init would return early and leave the table empty.
    isInit = false;
    notoFontAsset = {};
    notoMaterials.clear();
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(TextDataContainer::ResetStatics);
