#pragma once

#include "userdata/PictureMemory.h"

#include <memory>
#include <string>
#include <vector>

// Bringing back what a picture or a doll code remembers, as any scene does
// it: a doll becomes a new slot, and the player is told in a popup what
// happened or why nothing changed (the studio's composition import builds
// on these, StudioPictureImport).
class PictureImport {
public:
    // The sentence telling the player why a memory was refused.
    static std::string Message(PictureMemory::Problem problem);
    // Shows `text` in the scene's notice popup (logged when there is none).
    static void Tell(const std::string& text);

    // Adds the doll as a new slot and says so. False (the player told why)
    // when the doll list is full or the doll cannot be kept.
    static bool ImportDoll(std::shared_ptr<UserCharacterState> doll);

    // Whether `more` dolls fit in the doll list; tells the player when not.
    static bool RoomFor(size_t more);
    // Adds new dolls in one write. False when they are not listed (the
    // player was told); true when they are, even if only for this run.
    // `told`: a notice about the write is up.
    static bool AddDolls(const std::vector<std::shared_ptr<UserCharacterState>>& dolls, bool& told);
};
