#pragma once

// The game's code name: the host is given it with the game definition
// (main/GameMain.cpp) and names the window, the data folder and the pictures
// folder after it.
class InGameInfo {
public:
    static constexpr const char* GameName = "wendle";
};
