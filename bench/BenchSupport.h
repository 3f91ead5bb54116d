#pragma once

// What the screen benchmarks share: a fresh player folder, the read-back
// that ends a timed frame, the studio opened as the game opens it, and the
// pairing of our frame with the raw SDL frame of the same screen drawn just
// before it.
#include "audio/SoundManager.h"
#include "catalog/CustomLoader.h"
#include "catalog/LocalLoader.h"
#include "catalog/StudioLoader.h"
#include "engine/core/Database.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "studio/StudioEnterCanvas.h"
#include "studio/StudioScene.h"
#include "ui/LanguageManager.h"
#include "userdata/User.h"
#include "userdata/UserStudioLoader.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace bench_support {

// The engine on a picture of the given size (headless, or shown in a window)
// with silent sound, an empty world and fresh input, as every screen
// benchmark starts.
inline void StartWorld(int width, int height, bool window) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log::SetErrorsOnly(true);
    if (window) {
        // A window as the game's window backend opens one: on the X server
        // of DISPLAY, else on SDL's off-screen driver.
        const char* display = std::getenv("DISPLAY");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, display && *display ? "x11" : "offscreen",
                                SDL_HINT_OVERRIDE);
        engine::RenderDeviceSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = false;
        engine::RenderDevice::Open(settings);
    } else {
        engine::RenderDevice::EnsureHeadless(width, height);
    }
    engine::Input::SetScreenSize(width, height);
    engine::Input::Reset();
    engine::EventSystem::Install();
    engine::EventSystem::Reset();
    engine::RenderSystem::Install();
    engine::FrameLoop::ResetWorld();
}
inline void StartHeadlessWorld(int width, int height) {
    StartWorld(width, height, false);
}

// A one-pixel read-back, so the queued GPU work is paid inside the frame.
inline void Finish() {
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(engine::RenderDevice::renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

// Everything up to the studio's load, as the game has it when the player
// comes in: the engine on the headless picture, the game's statics cleared,
// the catalogues read, the entry notice put away, the kept-alive App with its
// User, the sound manager. `stage` runs once the catalogues are read (it may
// save dolls) and answers the composition to store (the stage's JSON list).
inline void PrepareStudio(int width, int height, const std::function<std::string()>& stage) {
    StartHeadlessWorld(width, height);
    engine::ResetRegistry::ResetAll();
    engine::SceneManager::UnregisterAll();
    LocalLoader::Instance().Reload();
    StudioLoader::Instance().Load();
    CustomLoader::Instance().Load();
    LocalLoader::Instance().SetBool(StudioEnterCanvas::kIsNeverSeeKey, true);
    LocalLoader::Instance().SetStr(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX, stage());
    UserStudioLoader::Instance().Load();
    LanguageManager::SetLanguageOverride(LanguageType::english);
    SoundManager::Create({});
    engine::GameObject* app = engine::GameObject::Create("App");
    engine::SceneManager::DontDestroyOnLoad(app);
    app->AddComponent<User>();
    engine::SceneManager::RegisterScene("Studio", 5, BuildStudioScene);
}

// The studio loaded and settled (its opening tweens over), then one whole
// frame drawn and finished.
inline void OpenStudio(int width, int height, const std::function<std::string()>& stage) {
    constexpr double kFrame = 1.0 / 60;
    PrepareStudio(width, height, stage);
    engine::SceneManager::LoadScene("Studio");
    engine::FrameLoop::StepFrames(60, kFrame);
    engine::RenderSystem::Invalidate();
    engine::FrameLoop::Step(kFrame);
    Finish();
}

inline void CloseStudio() {
    engine::Input::Reset();
    engine::FrameLoop::ResetWorld();
    engine::ResetRegistry::ResetAll();
    engine::SceneManager::UnregisterAll();
    engine::EventSystem::Reset();
}

// A fresh player folder for each benchmark, removed at the end.
class DataFolder {
public:
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wendle-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            dir = made;
        engine::Database::CloseMain();
        engine::Paths::SetDataDir(dir);
        engine::Prefs::Reload();
    }
    ~DataFolder() {
        engine::Database::CloseMain();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path dir;
};

// Times our frame and, just before it, the raw frame of the same screen, so
// both see the same machine load; the benchmark's time is ours, the raw
// time and the ratio are counters.
class Paired {
public:
    using Clock = std::chrono::steady_clock;
    template <class Raw, class Ours>
    void Frame(benchmark::State& state, Raw raw, Ours ours) {
        auto t0 = Clock::now();
        raw();
        auto t1 = Clock::now();
        ours();
        auto t2 = Clock::now();
        double mine = std::chrono::duration<double>(t2 - t1).count();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        ourSeconds += mine;
        state.SetIterationTime(mine);
    }
    void Report(benchmark::State& state) const {
        double n = double(std::max<int64_t>(state.iterations(), 1));
        state.counters["ours_ms"] = ourSeconds / n * 1000;
        state.counters["raw_ms"] = rawSeconds / n * 1000;
        state.counters["ratio"] = rawSeconds > 0 ? ourSeconds / rawSeconds : 0;
    }

private:
    double rawSeconds = 0, ourSeconds = 0;
};

} // namespace bench_support
