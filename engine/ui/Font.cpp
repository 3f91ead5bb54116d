#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <map>
#include <set>

namespace engine {
namespace {

// Lives until the program ends; then the open fonts close and the font
// libraries stop, so nothing they hold outlives them.
struct FontState {
    std::map<std::string, std::optional<FontFace>, std::less<>> faces;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::set<std::string> reported;
    bool fontconfigStarted = false;
    ~FontState() {
        for (auto& [key, font] : open)
            if (font)
                TTF_CloseFont(font);
        open.clear();
        if (TTF_WasInit())
            TTF_Quit();
        if (fontconfigStarted)
            FcFini();
    }
};
FontState& F() {
    static FontState state;
    return state;
}

} // namespace

std::optional<FontFace> Font::Find(std::string_view family) {
    FontState& f = F();
    if (auto it = f.faces.find(family); it != f.faces.end())
        return it->second;
    std::optional<FontFace> found;
    if (FcInit()) {
        f.fontconfigStarted = true;
        std::string name(family);
        // "Family:bold" (fontconfig's name syntax) picks a face of the family.
        FcPattern* pattern = name.find(':') != std::string::npos
                                 ? FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()))
                                 : nullptr;
        if (pattern == nullptr) {
            pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        }
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                found = FontFace{reinterpret_cast<const char*>(file), index};
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (!found)
        Log::Error("[Font.Find] no installed font matches '{}'", family);
    f.faces.emplace(std::string(family), found);
    return found;
}

TTF_Font* Font::Get(std::string_view family, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    FontState& f = F();
    auto key = std::make_pair(std::string(family), pixelSize);
    if (auto it = f.open.find(key); it != f.open.end())
        return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("[Font.Get] the font renderer does not start: {}", TTF_GetError());
        return nullptr;
    }
    std::optional<FontFace> face = Find(family);
    TTF_Font* font = nullptr;
    if (face)
        font = TTF_OpenFontIndex(face->file.string().c_str(), pixelSize, face->index);
    if (font == nullptr && f.reported.insert(key.first).second)
        Log::Error("[Font.Get] cannot open the font '{}': {}", family, TTF_GetError());
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    f.open[key] = font;
    return font;
}

void Font::CloseAll() {
    for (auto& [key, font] : F().open)
        if (font)
            TTF_CloseFont(font);
    F().open.clear();
}

} // namespace engine
