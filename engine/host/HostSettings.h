#pragma once

#include "engine/core/GameIdentity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Everything the command line can set, with its defaults.
namespace engine {

enum class RendererChoice { Auto, GL, Software };

struct HostSettings {
    bool headless = false;
    // Quit after this many frames (0: run until quit).
    long long frames = 0;
    // Step frames by a fixed 1/60 s instead of real time (default when headless).
    std::optional<bool> fixedStep;
    std::string dataDir;
    std::string now;
    std::optional<uint64_t> seed;
    std::string scene;
    int width = 621;
    int height = 1104;
    RendererChoice renderer = RendererChoice::Auto;
    std::string script;
    // The monkey (a made-up player, for development): this many events.
    long long monkeyEvents = 0;
    bool monkeyTrace = false;
    // Game options by long name ("--language" → "ko"); flags hold "1".
    std::map<std::string, std::string> gameOptions;

    bool UseFixedStep() const { return fixedStep.value_or(headless); }
    std::string GameOption(const std::string& name, const std::string& fallback = {}) const {
        auto it = gameOptions.find(name);
        return it == gameOptions.end() ? fallback : it->second;
    }
};

// An option the game adds to the command line.
struct GameOption {
    std::string name; // "--language"
    std::string help;
    bool isFlag = false;
};

// What the game gives the host: who it is, its options, and a setup that
// registers its scenes once the engine is up.
struct GameDefinition {
    GameIdentity identity;
    std::vector<GameOption> options;
    std::function<void(const HostSettings&)> setup;
    // Called every frame-loop shutdown, before scenes are destroyed.
    std::function<void()> shutdown;
};

} // namespace engine
