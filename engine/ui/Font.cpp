/*
 * Resolves a family name to a font file through fontconfig, then opens that file with SDL_ttf and
 * hands out the shared face. Both steps are cached in one process-wide state: lookups by the name
 * asked for, open faces by file and index, so several names can lead to one face. Get calls Find
 * itself and starts SDL_ttf when needed, so callers have no set-up order to keep.
 */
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
    // Keyed by the name as asked for; misses are kept too, so Find neither repeats nor logs a
    // failed lookup again.
    std::map<std::string, std::optional<FontFace>, std::less<>> faces;
    // One open face per font file and face index, whatever the family name
    // or pixel size asked for; the size is set on it at each Get.
    struct Open {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    // A null font records a failed open: later calls return null without trying the file again
    // until CloseAll empties the map.
    std::map<std::pair<std::string, int>, Open> open;
    std::set<std::string> reported;
    int opened = 0;
    bool fontconfigStarted = false;
    ~FontState() {
        // Faces must close before TTF_Quit shuts down the library they were opened from.
        for (auto& [key, face] : open)
            if (face.font)
                TTF_CloseFont(face.font);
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
        // FcFontMatch expects both substitutions first: the configuration's rules, then defaults
        // for whatever is still unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The string belongs to `match`, so it is copied into the path before that pattern
                // is destroyed.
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
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("[Font.Get] the font renderer does not start: {}", TTF_GetError());
        return nullptr;
    }
    std::optional<FontFace> face = Find(family);
    if (!face) {
        if (f.reported.insert(std::string(family)).second)
            Log::Error("[Font.Get] cannot open the font '{}': no such font", family);
        return nullptr;
    }
    auto key = std::make_pair(face->file.string(), face->index);
    auto it = f.open.find(key);
    if (it == f.open.end()) {
        TTF_Font* font = TTF_OpenFontIndex(key.first.c_str(), pixelSize, face->index);
        if (font == nullptr && f.reported.insert(std::string(family)).second)
            Log::Error("[Font.Get] cannot open the font '{}': {}", family, TTF_GetError());
        if (font) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            ++f.opened;
        }
        it = f.open.emplace(key, FontState::Open{font, pixelSize}).first;
    }
    FontState::Open& open = it->second;
    // Asking for 20 and then 32 resizes the one face, also for whoever holds the first pointer.
    // The stored size moves only on success, so a failed resize is tried again at the next Get.
    if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0)
        open.pixelSize = pixelSize;
    return open.font;
}

int Font::OpenedFaces() {
    return F().opened;
}

// Pointers handed out earlier are dead after this. Lookups and the opened count stay, so the next
// Get reopens a face without asking fontconfig and counts it again.
void Font::CloseAll() {
    for (auto& [key, face] : F().open)
        if (face.font)
            TTF_CloseFont(face.font);
    F().open.clear();
}

} // namespace engine
