#pragma once

#include "ui/FontAsset.h"
#include "ui/TextData.h"
#include "ui/TextMaterial.h"
#include "ui/TextMaterialType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

// The translation table ("Data/TranslationTextData"), read on first use,
// and the game's font with its named text styles. Lookups scan the rows in
// file order; the first row with the key wins. The table is read again
// after the language changes.
class TextDataContainer {
public:
    static constexpr const char* kTablePath = "Data/TranslationTextData";

    static void Init();
    static const std::vector<TextData>& TextDatas();

    // The text in the game language (Japanese, Korean, else English).
    static std::string GetText(std::string_view key);
    // The row's text, or "" when no row has the key.
    static std::string GetKorean(std::string_view key);
    static std::string GetJapanese(std::string_view key);
    // The row's text, or "<key>_NOT_FOUND" when no row has the key.
    static std::string GetEnglish(std::string_view key);
    // The game language's text, or none when no row has the key or the row
    // has no text in that language (an empty text is a text).
    static std::optional<std::string> FindText(std::string_view key);

    // The font of the game language, whatever the kind asked for.
    static const FontAsset& GetFontAsset(FontType _fType);
    // The style named notoFontTitle + the style's name, or none.
    static std::shared_ptr<TextMaterial> GetMaterial(FontType _fType, TextMaterialType type);
    // The first style with this name, or none.
    static std::shared_ptr<TextMaterial> GetMaterial(FontType _fType, std::string_view _str);
    // Puts a style on a label: the game font's face of the style's weight
    // and its colour. An unknown style leaves the label as it is.
    static void ApplyMaterial(engine::Text& label, TextMaterialType type);
    // The game font's family for a weight (what designed labels use).
    static const std::string& FontFamily(bool bold);

    // Back to the state at process start (tests).
    static void ResetStatics();

    static inline std::vector<TextData> textDatas;
    static inline bool isInit = false;
    static inline FontAsset notoFontAsset;
    static inline std::vector<std::shared_ptr<TextMaterial>> notoMaterials;
    static inline std::string notoFontTitle = "NotoSansCJKkr SDF-";

private:
    static const TextData* FindRow(std::string_view key);
};
