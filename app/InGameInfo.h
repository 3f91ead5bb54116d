#pragma once

// The game's code name, used in the names and the album of saved pictures.
class InGameInfo {
public:
    static constexpr const char* GameName = "wendle";
};
