#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A picture dropped onto the studio: a doll it remembers becomes a new slot
// in the doll list; a composition takes the stage's place after a yes/no
// question, as one undoable change. Anything refused is told in a popup and
// changes nothing.
class StudioPictureImport {
public:
    // The dropped file's bytes. False when they carry no memory of ours (the
    // caller shows the picture as a photo); true when the memory was handled.
    static bool TryImport(const std::vector<uint8_t>& png);
    // The same for a memory's text already taken out of a picture.
    static void ImportText(std::string_view text);
};
