/*
 * Runs CLI11 over the engine's and the game's options and turns the outcome into a ParseResult, so
 * that the caller decides how to exit. Settings that need no further work are bound straight to
 * fields of s; the rest go through locals and are copied after the parse, once their checks have
 * passed. Game options are collected in containers and copied last, and only if they were given.
 * Help and version end with code 0, a refused command line with 2.
 */
#include "engine/host/CommandLine.h"

#include "engine/core/GameIdentity.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"

#include <CLI/CLI.hpp>
#include <deque>

namespace engine {

// GameIdentity must be set before the call, since help, version and error texts use its name. When
// run is false, s may already be partly filled.
ParseResult ParseCommandLine(int argc, char** argv, const std::vector<GameOption>& gameOptions,
                             HostSettings& s) {
    const GameIdentity& game = GameIdentity::Current();
    CLI::App app{game.blurb.empty() ? game.name : game.name + ": " + game.blurb};
    app.set_version_flag("--version", game.name + " " + Paths::AppVersion());
    app.add_flag("--headless", s.headless, "Run without a window, rendering off screen");
    auto* framesOpt =
        app.add_option("--frames", s.frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    bool fixed = false;
    auto* fixedOpt =
        app.add_flag("--fixed-step", fixed, "Step every frame by 1/60 s (default when headless)");
    bool realStep = false;
    auto* realOpt = app.add_flag("--real-time", realStep, "Step frames by real elapsed time");
    app.add_option("--data-dir", s.dataDir, "Folder for the player's data");
    app.add_option("--now", s.now, "Set the local date and time, e.g. 2026-12-23T10:00:00");
    uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--scene", s.scene, "Start in this scene (for development)");
    std::string size;
    app.add_option("--size", size, "Window or headless picture size, WxH (default 621x1104)");
    std::string renderer = "auto";
    app.add_option("--renderer", renderer, "Renderer: auto, gl or software")
        ->check(CLI::IsMember({"auto", "gl", "software"}));
    app.add_option("--script", s.script, "Run an automation script (- reads standard input)");
    auto* monkeyOpt = app.add_option("--monkey", s.monkeyEvents,
                                     "Let a made-up player send N random events (for development; "
                                     "--seed chooses them)")
                          ->check(CLI::PositiveNumber);
    app.add_flag("--monkey-trace", s.monkeyTrace, "Print every event the monkey sends");

    // CLI11 keeps references to these elements until the parse. A deque leaves its elements in
    // place when it grows at the end; a vector could move them.
    std::deque<std::string> values;
    std::deque<bool> flags;
    std::vector<std::pair<const GameOption*, CLI::Option*>> added;
    for (const GameOption& o : gameOptions) {
        if (o.isFlag) {
            flags.push_back(false);
            added.push_back({&o, app.add_flag(o.name, flags.back(), o.help)});
        } else {
            values.emplace_back();
            added.push_back({&o, app.add_option(o.name, values.back(), o.help)});
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {false, 0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {false, 0, game.name + " " + Paths::AppVersion() + "\n"};
    } catch (const CLI::ParseError& e) {
        return {false, 2, game.name + ": " + e.what() + "\nRun with --help for the options.\n"};
    }

    // The option's own check lets 0 through, but in HostSettings 0 means no limit, so a typed 0 is
    // refused here.
    if (*framesOpt && s.frames == 0)
        return {false, 2,
                game.name + ": --frames wants a number of frames from 1 (leave it out to run "
                            "until the game quits)\n"};
    if (*monkeyOpt && !s.script.empty())
        return {false, 2, game.name + ": --monkey and --script cannot run together\n"};
    // With neither flag fixedStep stays empty and the host chooses; with both, --real-time wins
    // because it is tested last.
    if (*fixedOpt)
        s.fixedStep = true;
    if (*realOpt)
        s.fixedStep = false;
    // Tests whether the option was given, not its value, so --seed 0 is a real seed.
    if (*seedOpt)
        s.seed = seed;
    // ApplyCoreSettings skips a date it cannot parse without a word, so a bad one has to be
    // reported here.
    if (!s.now.empty() && !DateTime::Parse(s.now))
        return {false, 2, game.name + ": --now wants a date and time like 2026-12-23T10:00:00\n"};
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') ||
            w < 16 || h < 16 || w > 8192 || h > 8192)
            return {false, 2, game.name + ": --size wants WIDTHxHEIGHT, e.g. 621x1104\n"};
        s.width = w;
        s.height = h;
    }
    s.renderer = renderer == "gl"         ? RendererChoice::GL
                 : renderer == "software" ? RendererChoice::Software
                                          : RendererChoice::Auto;
    // Both counters follow the order in which the containers were filled: flag, value, flag reads
    // flags[0], values[0], flags[1].
    size_t vi = 0, fi = 0;
    for (auto& [opt, cli] : added) {
        if (opt->isFlag) {
            bool on = flags[fi++];
            if (on)
                s.gameOptions[opt->name] = "1";
        } else {
            std::string& v = values[vi++];
            if (*cli)
                s.gameOptions[opt->name] = v;
        }
    }
    return {};
}

} // namespace engine
