#include "engine/host/Host.h"

#include "engine/core/GameIdentity.h"

#include "engine/core/Application.h"
#include "engine/core/Database.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/InstanceLock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/host/Automation.h"
#include "engine/host/CommandLine.h"
#include "engine/host/DisplayBackend.h"
#include "engine/host/Monkey.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// Pictures are decoded, uploaded and read back in blocks of hundreds of
// kilobytes to megabytes (and the GL driver keeps its texture storage in
// such blocks too), freed again at every screen change. The C library's
// allocator raises its threshold for giving a block its own mapping to the
// size of the largest block freed, so after the first screen change these
// blocks land in the heap between small long-lived ones; the holes they
// leave are never given back, and each visit to a screen leaves the process
// a little larger. A fixed threshold keeps them in mappings of their own,
// returned to the system when freed.
void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    constexpr int kOwnMappingFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

} // namespace

void ApplyCoreSettings(const HostSettings& s) {
    if (!s.dataDir.empty())
        Paths::SetDataDir(s.dataDir);
    Log::OpenFile(Paths::DataDir());
    if (!s.now.empty())
        if (auto now = DateTime::Parse(s.now))
            WallClock::Set(*now);
    if (s.seed)
        Random::InitState(*s.seed);
}

int HostMain(int argc, char** argv, const GameDefinition& game) {
    KeepLargeBlocksOutOfTheHeap();
    // Who the game is, before anything is named after it.
    GameIdentity::Set(game.identity);
    const char* name = game.identity.name.c_str();
    HostSettings settings;
    ParseResult parsed = ParseCommandLine(argc, argv, game.options, settings);
    if (!parsed.run) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    // A script is read and checked whole before anything starts; it then
    // runs inside the normal frame loop, acting before each frame.
    std::unique_ptr<Automation> automation;
    if (!settings.script.empty()) {
        automation = std::make_unique<Automation>(std::cout, std::cerr);
        if (!automation->LoadFile(settings.script))
            return 2;
    }
    std::unique_ptr<Monkey> monkey;
    if (settings.monkeyEvents > 0)
        monkey = std::make_unique<Monkey>(Monkey::Settings{settings.monkeyEvents,
                                                           settings.seed.value_or(0),
                                                           settings.monkeyTrace, settings.headless},
                                          std::cout, std::cerr);
    // One copy per data folder: a second one says so and touches nothing.
    if (!settings.dataDir.empty())
        Paths::SetDataDir(settings.dataDir);
    if (!InstanceLock::Acquire(Paths::DataDir())) {
        std::string message = game.identity.name + " is already running with the data folder " +
                              Paths::DataDir().string() +
                              ". Close it before starting the game again.";
        std::fprintf(stderr, "%s: %s\n", name, message.c_str());
        if (!settings.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, name, message.c_str(), nullptr);
        return 3;
    }
    ApplyCoreSettings(settings);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_EVENTS);

    std::unique_ptr<DisplayBackend> backend = MakeDisplayBackend(settings);
    if (!backend->Open(settings)) {
        std::fprintf(stderr, "%s: cannot start the %s display; see the log above\n", name,
                     backend->Name());
        return 1;
    }
    if (game.setup)
        game.setup(settings);
    if (Application::IsQuitting()) {
        // The game refused its settings (it said why) before anything started.
    } else if (!settings.scene.empty()) {
        if (!SceneManager::LoadScene(settings.scene)) {
            std::fprintf(stderr, "%s: there is no scene named '%s'\n", name,
                         settings.scene.c_str());
            return 2;
        }
    } else {
        SceneManager::LoadScene(0);
    }

    // Scripts are deterministic: fixed steps unless --real-time is asked for.
    const bool fixed =
        settings.fixedStep.value_or(settings.headless || automation != nullptr || monkey);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Application::IsQuitting()) {
        // The monkey's events go into the system's queue, read with the rest.
        if (monkey && !monkey->BeforeFrame())
            break;
        backend->PumpEvents();
        if (Application::IsQuitting())
            break;
        if (automation && !automation->BeforeFrame())
            break;
        auto frameStart = Clock::now();
        double dt = fixed ? 1.0 / 60.0 : std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        FrameLoop::Step(dt);
        backend->Present();
        if (settings.frames > 0 && Time::frameCount() >= settings.frames)
            break;
        if (!fixed && Time::targetFrameRate() > 0) {
            auto target = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
            auto spent = Clock::now() - frameStart;
            if (spent < target)
                std::this_thread::sleep_for(target - spent);
        }
    }

    // The game quit or --frames ran out while the script still had work.
    if (automation)
        automation->ProgramStopped();
    int exitCode = Application::ExitCode();
    if (game.shutdown)
        game.shutdown();
    // After the stores are written, so an error writing them counts too.
    if (monkey && monkey->Finish() != 0)
        exitCode = 1;
    SceneManager::Reset();
    FrameLoop::ResetWorld();
    backend.reset();
    Database::CloseMain();
    Log::CloseFile();
    InstanceLock::Release();
    SDL_Quit();
    return exitCode;
}

} // namespace engine
