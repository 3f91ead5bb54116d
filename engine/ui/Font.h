#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font file and the face inside it (font collections hold several).
struct FontFace {
    std::filesystem::path file;
    int index = 0;
};

// Fonts by family name, found through fontconfig and opened with SDL_ttf
// (HarfBuzz shaping) at pixel sizes, kept open for the process. The default
// family, Noto Sans CJK JP, has Latin, Hangul and Japanese glyphs.
class Font {
public:
    static constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

    // The best matching face installed, or none (logged). "Family:bold" (the
    // fontconfig name syntax) asks for a weight or style of the family.
    static std::optional<FontFace> Find(std::string_view family);
    // An open font at the pixel size (clamped 1..512); none when no font
    // can be opened (logged once per family).
    static TTF_Font* Get(std::string_view family, int pixelSize);
    static void CloseAll();
};

} // namespace engine
