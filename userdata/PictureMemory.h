#pragma once

#include "catalog/CatalogEnums.h"
#include "catalog/StudioEnums.h"
#include "character/UserCharacterState.h"
#include "userdata/UserStudioObjectData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a picture the game hands out remembers: the doll, or the composition
// with the dolls it shows, as a short JSON text kept in a text chunk of the
// PNG file (capture/PicturePng.h) and, for a doll, inside a doll code. Dropping such a picture
// back onto the game brings the doll or the composition back.
//
// The text is the stored form of the saved lists (the same members, read by
// the same record readers) inside a small versioned envelope:
//   {"version":1,"doll":{...one stored doll...}}
//   {"version":1,"composition":[...stored records...],"dolls":[...stored dolls...]}
// A composition's doll objects refer to the "idx" of one of its "dolls".
//
// A text read back may come from anyone: it is refused whole when it is too
// long or too deep, is not that envelope, has a member of the wrong type (as
// the stored-list readers see it), or names an item the catalogue lacks.
// Members the readers do not know are passed over, as in stored lists.
class PictureMemory {
public:
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxTextBytes = 1024 * 1024;
    // Arrays and objects inside one another; the envelope needs 5.
    static constexpr int kMaxDepth = 8;
    static constexpr size_t kMaxObjects = 2000;
    // Imports and pastes stop at this many saved dolls.
    static constexpr size_t kMaxDolls = 1000;
    // The entry limits of the doll's name and of a bubble's text, in characters.
    static constexpr size_t kMaxNameChars = 20;
    static constexpr size_t kMaxBubbleChars = 40;
    // A stored place or size beyond these is not something the stage makes.
    static constexpr float kMaxPosition = 100000.0f;
    static constexpr float kMaxSize = 10000.0f;

    enum class Kind { doll, composition };

    // Why a text was refused (none: it was read).
    enum class Problem {
        none,
        tooLarge,     // longer than kMaxTextBytes
        tooDeep,      // nested deeper than kMaxDepth
        damaged,      // not JSON, not the envelope, or records that contradict each other
        wrongVersion, // made by a version of the game that writes another form
        wrongTypes,   // a member the readers could not read as its type
        unknownItem,  // an item key the catalogue does not have
        // Doll codes only (DollCode.h):
        notACode,      // the text does not look like a doll code at all
        wrongChecksum, // a doll code whose letters were changed or cut
    };

    // What the game's catalogues hold, asked for every key read back (tests
    // and fuzzing give their own).
    struct Catalogue {
        std::function<bool(CustomPartsType, std::string_view)> hasDressUpItem;
        std::function<bool(CustomPartsType)> isMultiParts;
        std::function<bool(StudioObjectType, std::string_view)> hasStudioItem;
        // The catalogues of this run (CustomLoader, StudioLoader).
        static Catalogue Game();
    };

    struct Contents {
        Kind kind = Kind::doll;
        std::shared_ptr<UserCharacterState> doll;               // kind doll
        std::vector<UserStudioObjectData> objects;              // kind composition
        std::vector<std::shared_ptr<UserCharacterState>> dolls; // the dolls the objects show
    };

    struct Reading {
        Problem problem = Problem::none;
        std::string detail; // for the log: what was wrong, where
        Contents contents;
        bool ok() const { return problem == Problem::none; }
    };

    // The texts to keep in a picture.
    static std::string ForDoll(const UserCharacterState& doll);
    static std::string
    ForComposition(const std::vector<std::shared_ptr<UserStudioObjectData>>& objects,
                   const std::vector<std::shared_ptr<UserCharacterState>>& dolls);
    // The composition of the store now, with the saved dolls it shows.
    // Empty (logged) when it is more than a memory may hold: the picture is
    // then kept without one.
    static std::string ForComposition();

    static Reading Read(std::string_view text, const Catalogue& catalogue);

    // A doll's stored record without its slot number and picture: two dolls
    // are the same doll when their likenesses are equal.
    static std::string Likeness(const UserCharacterState& doll);

    // The deepest nesting of arrays and objects in a JSON text, counted
    // without parsing it (strings skipped); stops counting past `limit`.
    static int NestingDepth(std::string_view text, int limit);
};
