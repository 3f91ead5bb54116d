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
// (HarfBuzz shaping), kept open for the process. A font file's face is opened
// once, whatever the family name or size asked for: Get sets the pixel size
// on that one face. The default family, Noto Sans CJK JP, has Latin, Hangul
// and Japanese glyphs.
class Font {
public:
    static constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

    // The best matching face installed, or none (logged). "Family:bold" (the
    // fontconfig name syntax) asks for a weight or style of the family.
    static std::optional<FontFace> Find(std::string_view family);
    // The family's open face set to the pixel size (clamped 1..512); none
    // when no font can be opened (logged once per family). The face is
    // shared: the size holds until the next Get of any family in the same
    // file, so use the result at once and ask again rather than keep it.
    static TTF_Font* Get(std::string_view family, int pixelSize);
    // Faces opened since the start (one per font file and face index).
    static int OpenedFaces();
    static void CloseAll();
};

} // namespace engine
