/*
 * Holds the one identity of the running game in a static slot that Set replaces as a whole and
 * Current reads.
 */
#include "engine/core/GameIdentity.h"

#include "engine/core/Assert.h"

namespace engine {
namespace {

GameIdentity& Slot() {
    static GameIdentity identity;
    return identity;
}

} // namespace

const GameIdentity& GameIdentity::Current() {
    return Slot();
}

void GameIdentity::Set(GameIdentity identity) {
    WENDLE_ASSERT(!identity.name.empty(), "a game needs a name (its folders are named after it)");
    WENDLE_ASSERT(identity.referenceSize.x > 0 && identity.referenceSize.y > 0,
                  "the reference picture must have a size");
    // References handed out by Current stay valid and show the new values.
    Slot() = std::move(identity);
}

} // namespace engine
