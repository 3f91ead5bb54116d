#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Core {

class SlackLogger;

// The long-lived application object on the boot scene. Waking, it loads the
// profile, sets the frame rate and hooks the log; its start routine then
// brings up the device services one step per frame and sets IsInitialized,
// which lets the boot screen leave. It survives every scene load, runs
// routines that must outlive a scene (Coroutine) and watches pause/resume.
// Every start step that fails is logged and the routine goes on, so the game
// always gets past the boot screen.
class App : public engine::Behaviour {
    WENDLE_COMPONENT(App)
public:
    static constexpr int DEFAULT_LAN = 10;

    static App* singleton() { return singletonRef.Get(); }
    static bool IsInitialized();
    static engine::RoutineHandle Coroutine(engine::Routine routine);
    static void CancelCoroutine(const engine::RoutineHandle& handle);
    static void RegistDontDestroy();
    static int Language();
    static void SetLanguage(int code);
    static bool IsChangedLanguage();
    static void SetIsChangedLanguage(bool changed);

    // Called when the app comes back from a pause with the seconds it was
    // away (other systems, e.g. ads, act on long absences).
    static void AddResumeListener(std::function<void(double secondsAway)> listener);
    engine::DateTime _pausedTime;

    App();
    App(const App& other);
    ~App() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;

    static void LogMessageReceiver(const std::string& condition, const std::string& stackTrace,
                                   engine::LogType type);
    // Back to the state at process start (tests).
    static void ResetStatics();

private:
    void MakeErrorReporter();
    // What the player typed (doll names, bubble texts): kept out of reports.
    static std::vector<std::string> PlayerTexts();
    engine::Routine StartRoutine();
    engine::Routine CloudRoutine();
    void StartAttribution();

    static inline engine::Ref<App> singletonRef;
    static inline int _language = 42;
    static inline bool _initFB = false;
    bool _isInitialized = false;
    bool woke = false;
    int logHook = 0;
    int step = 0;
    std::unique_ptr<SlackLogger> _slack;
};

} // namespace Vantorra::Core
