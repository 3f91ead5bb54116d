#pragma once

// The game's code name. The engine names the window, the data folder and the
// pictures folder "wendle" on its own: keep the two the same.
class InGameInfo {
public:
    static constexpr const char* GameName = "wendle";
};
