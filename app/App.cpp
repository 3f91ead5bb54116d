/*
 * Holds the one application object: it starts the game's services, keeps the language setting, and
 * passes log errors and resumes on. Awake loads the profile, claims the singleton and hooks the
 * log; Start then runs StartRoutine, which brings up the services one by one with frames between
 * them. A failing step is logged and does not stop the rest. The static methods go through the
 * singleton and cope with there being none. IsInitialized turns true near the end of the routine,
 * before the cloud check.
 */
#include "app/App.h"

#include "app/DataRescue.h"
#include "audio/AudioManager.h"
#include "catalog/BuildSetting.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "platform/DeviceInfo.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/cloud/CloudSdk.h"
#include "platform/crash/CrashReporter.h"
#include "platform/social/SocialClient.h"
#include "telemetry/Analytics.h"
#include "telemetry/SlackLogger.h"
#include "ui/StoreNotice.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"
#include "userdata/core/User.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <vector>

namespace Vantorra::Core {
namespace {

using BuildSetting = Vantorra::BuildTools::BuildSetting;

// Created on the first call, so a listener added during static initialisation still finds the list
// ready.
std::vector<std::function<void(double)>>& ResumeListeners() {
    static std::vector<std::function<void(double)>> listeners;
    return listeners;
}

// Runs one start step; a step that throws is logged and the start goes on.
template <class F>
void Step(const char* name, F&& f) {
    // This covers only what f does before it returns. An exception in a callback that a service
    // runs later is not caught here.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Error("[App.StartRoutine] {} failed: {}", name, e.what());
    } catch (...) {
        engine::Log::Error("[App.StartRoutine] {} failed", name);
    }
}

// "(1, 2, 3, 4, 5)" → five integers; none unless exactly five parse.
std::optional<std::array<int64_t, 5>> ParseSecret(const std::string& text) {
    std::string cleaned;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '(' && c != ')')
            cleaned += c;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = cleaned.find(',', start);
        // Without a further comma, comma is npos; the count is then huge and substr cuts it at the
        // end of the text, which yields the last part.
        parts.push_back(cleaned.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Empty parts count too, so "1,2,3,4,5," has six parts and is refused.
    if (parts.size() != 5)
        return std::nullopt;
    std::array<int64_t, 5> values{};
    for (size_t i = 0; i < 5; ++i) {
        const std::string& p = parts[i];
        // The whole part must be used up: "12x" stops at the x and is refused, and a number too
        // large for 64 bits comes back with an error code.
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), values[i]);
        if (p.empty() || ec != std::errc() || end != p.data() + p.size())
            return std::nullopt;
    }
    return values;
}

// What the cloud SDK's answer writes from its own thread; the routine reads it.
struct CloudCheck {
    // Turns false only after the status is written, so a reader that sees false finds the answer
    // complete.
    std::atomic<bool> waiting{true};
    std::mutex mutex;
    std::string status;
};

} // namespace

App::App() = default;

// Copies the Behaviour base alone. The log hook and the error reporter stay with the source, and
// the copy begins with its own defaults.
App::App(const App& other) : engine::Behaviour(other) {}

// Covers an object that goes without OnDestroy. OnDestroy sets the hook to 0, so it is not removed
// twice.
App::~App() {
    if (logHook != 0)
        engine::Log::RemoveHook(logHook);
}

// False both when there is no application object and while the start routine has not reached step
// 6.
bool App::IsInitialized() {
    App* app = singleton();
    return app != nullptr && app->_isInitialized;
}

// Runs the routine on the application object, so it does not depend on the caller's own object
// staying alive. Without an application the routine is dropped and the handle is null.
engine::RoutineHandle App::Coroutine(engine::Routine routine) {
    App* app = singleton();
    if (app == nullptr) {
        engine::Log::Error("[App.Coroutine] there is no application object to run the routine");
        return nullptr;
    }
    return app->StartCoroutine(std::move(routine));
}

void App::CancelCoroutine(const engine::RoutineHandle& handle) {
    if (App* app = singleton())
        app->StopCoroutine(handle);
}

void App::RegistDontDestroy() {
    if (App* app = singleton()) {
        app->gameObject().SetActive(true);
        engine::SceneManager::DontDestroyOnLoad(&app->gameObject());
    }
}

int App::Language() {
    // 42 marks a language that has not been read yet. The stored code is read once and kept; an
    // unknown one falls back to the default, while the stored value itself stays as it was.
    if (_language == 42) {
        int stored = engine::Prefs::GetInt("sa_l", DEFAULT_LAN);
        _language = engine::IsKnownLanguageCode(stored) ? stored : DEFAULT_LAN;
    }
    return _language;
}

// Choosing the current language again writes nothing, so the changed flag is raised only by a real
// change.
void App::SetLanguage(int code) {
    if (Language() == code)
        return;
    _language = code;
    engine::Prefs::SetInt("sa_l", code);
    engine::Prefs::SetInt("sa_cl", 1);
}

bool App::IsChangedLanguage() {
    return engine::Prefs::GetInt("sa_cl", 0) == 1;
}
void App::SetIsChangedLanguage(bool changed) {
    engine::Prefs::SetInt("sa_cl", changed ? 1 : 0);
}

// Listeners stay until ResetStatics, so whatever one captures must live as long or be checked
// inside it.
void App::AddResumeListener(std::function<void(double)> listener) {
    ResumeListeners().push_back(std::move(listener));
}

void App::ResetStatics() {
    singletonRef.Reset();
    // Back to the unread mark, so the next Language() call reads the preferences again.
    _language = 42;
    _initFB = false;
    ResumeListeners().clear();
    DataRescue::ResetStatics();
    StoreNotice::SetStartOffer(nullptr);
}

void App::Awake() {
    // A second application object (a later scene's copy) removes itself and
    // wakes no further: one log hook, one error reporter.
    if (singletonRef && singletonRef.Get() != this) {
        // Returning here leaves woke unset, and Start therefore does not run a second start
        // routine.
        engine::Destroy(&gameObject());
        return;
    }
    Step("loading the profile", [] { Vantorra::Core::User::Init(); });
    if (!BuildSetting::IS_DEV())
        engine::Log::SetErrorsOnly(true);
    _isInitialized = false;
    engine::Time::SetTargetFrameRate(60);
    // Set before the log hook is added, since the receiver finds the reporter through the
    // singleton.
    singletonRef = this;
    woke = true;
    if (BuildSetting::IS_DEV())
        MakeErrorReporter();
    logHook = engine::Log::AddHook(&App::LogMessageReceiver);
    StoreNotice::SetStartOffer([] { return DataRescue::Offer(); });
}

// The reporter gets what it needs from here, so it depends on nothing of
// the app. The device's name is not sent (it often names its owner); the
// player's own texts (doll names, bubble texts) are masked in every report.
void App::MakeErrorReporter() {
    SlackLogger::Settings settings;
    settings.channel = BuildSetting::SLACK();
    settings.token = BuildSetting::SLACK_TOKEN();
    settings.host = BuildSetting::SLACK_HOST();
    settings.code = BuildSetting::CODE();
    settings.product = engine::kAppName;
    settings.version = engine::Application::version();
    // Goes through the static method and captures nothing, so the reporter holds no pointer to
    // this object.
    settings.run = [](engine::Routine routine) { App::Coroutine(std::move(routine)); };
    // Handed over as a function rather than a list, so the reporter can ask for the texts as they
    // are at that time, including dolls named after the start.
    settings.playerTexts = PlayerTexts;
    settings.privateFolders = {engine::Paths::DataDir(), engine::Paths::PicturesDir()};
    // An unset or empty HOME is skipped: an empty string is found in every text and is no use as
    // something to mask.
    if (const char* home = std::getenv("HOME"); home && *home)
        settings.privateFolders.emplace_back(home);
    _slack = std::make_unique<SlackLogger>(std::move(settings));
    platform::DeviceInfo device = platform::DeviceInfo::Current();
    _slack->SetupAdditionalData("Device Model", device.deviceModel);
    _slack->SetupAdditionalData("Operating System", device.operatingSystem);
}

// Collects doll names and speech-bubble texts, leaving out empty ones, which would match anywhere
// in a report.
std::vector<std::string> App::PlayerTexts() {
    std::vector<std::string> texts;
    for (const auto& doll : UserCharacterLoader::Instance().GetUserCharacterStates())
        if (doll && !doll->name.empty())
            texts.push_back(doll->name);
    for (const auto& record : UserStudioLoader::Instance().GetUserStudioObjectDatas())
        if (record && record->type == StudioObjectType::speechbubble && record->addInfo &&
            !record->addInfo->empty())
            texts.push_back(*record->addInfo);
    return texts;
}

void App::Start() {
    if (woke)
        StartCoroutine(StartRoutine());
}

void App::OnDestroy() {
    if (logHook != 0) {
        engine::Log::RemoveHook(logHook);
        logHook = 0;
    }
    // A duplicate that removes itself also comes through here, and it must not clear the reference
    // to the real application.
    if (singletonRef.Get() == this)
        singletonRef.Reset();
}

void App::StartAttribution() {
    const std::string& key = BuildSetting::ATTRIBUTION_KEY();
    // A key of one character or none counts as not configured, and attribution is not started.
    if (key.size() <= 1)
        return;
    platform::AttributionConfig config;
    config.appToken = key;
    config.manualStart = false;
    config.sandbox = BuildSetting::IS_DEV();
    config.logLevel = BuildSetting::IS_DEV() ? 3 : 5;
    const std::string& secret = BuildSetting::ATTRIBUTION_SECRET();
    // A secret that does not parse leaves appSecret without a value; the start goes on all the
    // same.
    if (secret.size() > 1)
        config.appSecret = ParseSecret(secret);
    platform::AttributionClient::Instance().Start(config);
}

// Runs across frames, and the awaits between steps let the game draw while the services come up.
// The step member records how far it has got.
engine::Routine App::StartRoutine() {
    step = 1;
    engine::SceneManager::DontDestroyOnLoad(&gameObject());
    Step("backing up the player's data", [] { DataRescue::AtStart(); });
    Step("starting attribution", [this] { StartAttribution(); });
    co_await engine::NextFrame();

    step = 2;
    Step("starting the social SDK", [] {
        // A static flag, so a later application object does not start the SDK again. It is set
        // once Init has been called, not when Init has finished.
        if (_initFB)
            return;
        auto& social = platform::SocialClient::Instance();
        if (social.IsInitialized())
            social.ActivateApp();
        else
            social.Init([] { platform::SocialClient::Instance().ActivateApp(); });
        _initFB = true;
    });
    co_await engine::NextFrame();

    step = 3;
    Step("starting the audio engine",
         [] { Vantorra::Core::Audio::AudioManager::Init(64, 64, 32); });
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    step = 4;
    Step("advertiser tracking",
         [] { platform::SocialClient::Instance().SetAdvertiserTrackingEnabled(true); });
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    step = 5;
    Step("starting analytics", [] { Analytics::Init(); });
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    step = 6;
    // Set before the cloud check, so code waiting for IsInitialized is not held up to 15 seconds
    // by a slow answer.
    _isInitialized = true;
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    step = 7;
    co_await CloudRoutine();
}

engine::Routine App::CloudRoutine() {
    // Shared with the callback: an answer that arrives after the time limit, when this routine has
    // ended, still writes into living memory.
    auto check = std::make_shared<CloudCheck>();
    float timer = 15.0f;
    // If the call itself throws, Step logs it and waiting stays true, so the loop below runs to
    // its time limit and then goes on.
    Step("checking the cloud SDK", [check] {
        platform::CloudSdk::Instance().CheckAndFixDependenciesAsync([check](std::string status) {
            {
                std::lock_guard lock(check->mutex);
                check->status = std::move(status);
            }
            check->waiting.store(false);
        });
    });
    while (check->waiting.load()) {
        timer -= engine::Time::deltaTime();
        if (timer < 0) {
            engine::Log::Warning(
                "[App.CloudRoutine] the cloud SDK did not answer in 15 s; going on");
            co_return;
        }
        co_await engine::NextFrame();
    }
    std::lock_guard lock(check->mutex);
    if (check->status != platform::CloudSdk::kAvailable)
        engine::Log::Error("[App.CloudRoutine] Could not resolve all cloud dependencies: {}",
                           check->status);
}

// Gets log lines through the hook and passes on errors and exceptions only. The crash reporter is
// told even without an application object; the remote report needs one that made a reporter, which
// Awake does only in development builds.
void App::LogMessageReceiver(const std::string& condition, const std::string& stackTrace,
                             engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception)
        return;
    platform::CrashReporter::Instance().Log(condition + stackTrace);
    App* app = singleton();
    if (app != nullptr && app->_slack)
        app->_slack->SendToRemote(condition, stackTrace);
}

void App::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        _pausedTime = engine::WallClock::Now();
        return;
    }
    // Listeners hear of every resume, however short. After 3 seconds away they are called with
    // about 3 and the social SDK is left alone; after 6 it is activated as well, if both it and
    // the app are initialised.
    double away = engine::WallClock::Now().SecondsSince(_pausedTime);
    if (away > 5.0 && _isInitialized && platform::SocialClient::Instance().IsInitialized())
        platform::SocialClient::Instance().ActivateApp();
    // Works on a copy, because a listener may add another one while running and that could move
    // the list's storage. The new one is first called at the next resume.
    auto listeners = ResumeListeners();
    for (auto& l : listeners)
        l(away);
}

} // namespace Vantorra::Core

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(Vantorra::Core::App::ResetStatics);
