#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// Who the running game is, as its game definition tells the host: the name
// (window title, the data and pictures folders, --version and the messages of
// the command line), the one line --help shows, and the size of the picture
// its layouts are made for (the reference pixels of input and automation
// scripts, every canvas's default). The host sets it before anything opens;
// the engine keeps no game's facts of its own.
struct GameIdentity {
    std::string name = "game";
    std::string blurb;
    Vector2 referenceSize{1080, 1920};

    static const GameIdentity& Current();
    static void Set(GameIdentity identity);
};

} // namespace engine
