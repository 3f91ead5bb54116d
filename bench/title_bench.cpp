// From the title's scene load to the first frame that shows its start
// button. A returning player (consent, age and this version's notice stored)
// with no saved dolls is the baseline; the same player with 100 saved dolls,
// every thumbnail made, is timed just after it in the same iteration, so
// both see the same machine load. A first start on a fresh folder times the
// title's own work around the gates: up to the consent popup, and from the
// last gate's answer to the start button (the gates' own animations and the
// player's taps are theirs).
//
// Frames are stepped at a fixed 1/60 s with a read-back after each draw;
// "at60_ms" is what a 60 Hz display would show: each frame takes the longer
// of its work and 1/60 s.
#include "app/SettingMgr.h"
#include "audio/SoundManager.h"
#include "bench/BenchSupport.h"
#include "capture/CharCaptureMgr.h"
#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "catalog/LocalLoader.h"
#include "catalog/StudioLoader.h"
#include "consent/CheckAgeMgr.h"
#include "consent/PermissionManager.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/host/AutomationPath.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "platform/permission/DeviceRegion.h"
#include "platform/permission/FakeDeviceRegion.h"
#include "platform/url/FakeUrlOpener.h"
#include "title/TitleMgr.h"
#include "title/TitleScene.h"
#include "title/UpdateNoticeMgr.h"
#include "ui/HoverUIMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/TextDataContainer.h"
#include "userdata/User.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>

using namespace engine;
using bench_support::DataFolder;
using bench_support::Finish;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 621, kHeight = 1104;
constexpr double kFrame = 1.0 / 60;

void ResetStatics() {
    TitleMgr::ResetStatics();
    CharCaptureMgr::ResetStatics();
    SettingMgr::ResetStatics();
    CheckAgeMgr::ResetStatics();
    Kestro::Content::PermissionManager::ResetStatics();
    PopUpMgr::ResetStatics();
    HoverUIMgr::ResetStatics();
    LanguageManager::ResetStatics();
    TextDataContainer::ResetStatics();
}

void SaveDolls(int count) {
    auto& loader = UserCharacterLoader::Instance();
    loader.GetUserCharacterStates().clear();
    const auto& hair = CustomLoader::Instance().GetCustomItemDatas(CustomPartsType::hair);
    const auto& tops = CustomLoader::Instance().GetCustomItemDatas(CustomPartsType::top);
    for (int i = 0; i < count; ++i) {
        auto state = std::make_shared<UserCharacterState>();
        state->idx = i;
        UserCharacterState::WearItem(*state, *hair[i % hair.size()]);
        UserCharacterState::WearItem(*state, *tops[i % tops.size()]);
        loader.GetUserCharacterStates().push_back(state);
    }
}

// A player folder with `dolls` saved dolls; `returning`: consent, the age
// pass and this version's notice stored.
void Prepare(int dolls, bool returning) {
    bench_support::StartHeadlessWorld(kWidth, kHeight);
    ResetStatics();
    SceneManager::UnregisterAll();
    WallClock::Set(DateTime::FromParts(2026, 12, 24, 10));
    Kestro::Platform::Permission::DeviceRegion::SetInstance(
        std::make_unique<Kestro::Platform::Permission::FakeDeviceRegion>("US"));
    platform::UrlOpener::SetInstance(std::make_unique<platform::FakeUrlOpener>());
    LocalLoader::Instance().Reload();
    CustomLoader::Instance().Load();
    ColorLoader::Instance().Load();
    StudioLoader::Instance().Load();
    UserStudioLoader::Instance().Load();
    SaveDolls(dolls);
    if (returning) {
        Prefs::SetString("PermissionSaveData", "175;True;176;True;");
        LocalLoader::Instance().SetBool(CheckAgeMgr::CHECK_AGE_STATE, true);
        LocalLoader::Instance().SetBool("CHECK_UPDATE_NOTICE_" + Application::version() + "_IDX",
                                        true);
    }
    LanguageManager::SetLanguageOverride(LanguageType::english);
    SoundManager::Create({});
    GameObject* app = GameObject::Create("App");
    SceneManager::DontDestroyOnLoad(app);
    app->AddComponent<User>();
    SceneManager::RegisterScene("Title", 2, BuildTitleScene);
}

void Close() {
    Input::Reset();
    FrameLoop::ResetWorld();
    ResetStatics();
    SceneManager::UnregisterAll();
    EventSystem::Reset();
    Kestro::Platform::Permission::DeviceRegion::SetInstance(nullptr);
    platform::UrlOpener::SetInstance(nullptr);
}

struct Run {
    int frames = 0;
    double wall = 0, at60 = 0;
};

// Steps frames until `done` holds (at most `limit` frames).
void StepUntil(Run& run, const std::function<bool()>& done, int limit = 2000) {
    while (!done() && run.frames < limit) {
        auto t0 = Clock::now();
        FrameLoop::Step(kFrame);
        Finish();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        run.wall += s;
        run.at60 += std::max(s, kFrame);
        ++run.frames;
    }
}

bool StartShown() {
    TitleMgr* title = TitleMgr::Instance();
    return title && title->GatesPassed() && title->startBtnObj &&
           title->startBtnObj->activeInHierarchy();
}

Run ReturningPlayer(int dolls) {
    Prepare(dolls, true);
    Run run;
    SceneManager::LoadScene("Title");
    StepUntil(run, StartShown);
    if (dolls > 0 &&
        (!TitleMgr::Instance() || TitleMgr::Instance()->charCaptureMgr->capturedCount() != dolls))
        run.frames = -1;
    Close();
    return run;
}

void TitleStartButton(benchmark::State& state) {
    const int dolls = static_cast<int>(state.range(0));
    DataFolder folder;
    double base = 0, ours = 0, base60 = 0, ours60 = 0;
    int baseFrames = 0, ourFrames = 0;
    for (auto _ : state) {
        Run raw = ReturningPlayer(0);
        Run mine = ReturningPlayer(dolls);
        if (mine.frames < 0) {
            state.SkipWithError("not every doll got its thumbnail");
            return;
        }
        state.SetIterationTime(mine.wall);
        base += raw.wall;
        ours += mine.wall;
        base60 += raw.at60;
        ours60 += mine.at60;
        baseFrames = raw.frames;
        ourFrames = mine.frames;
    }
    double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["raw_ms"] = base / n * 1000;
    state.counters["ratio"] = base > 0 ? ours / base : 0;
    state.counters["frames"] = ourFrames;
    state.counters["raw_frames"] = baseFrames;
    state.counters["at60_ms"] = ours60 / n * 1000;
    state.counters["extra_at60_ms"] = (ours60 - base60) / n * 1000;
    state.counters["goal_extra_ms"] = 500;
}

// The first active object on an automation path ("//Name/Child"), or none.
GameObject* Find(const std::string& name) {
    AutomationPath path;
    std::string error;
    if (!AutomationPath::Parse("//" + name, path, error))
        return nullptr;
    for (GameObject* found : path.Match())
        if (found->activeInHierarchy())
            return found;
    return nullptr;
}

// Taps the middle of the first active object on the path.
bool Tap(const std::string& name) {
    GameObject* target = Find(name);
    if (!target)
        return false;
    Rect r = target->GetComponent<RectTransform>()->ScreenRect();
    Input::InjectPointerDown({r.x + r.width / 2, r.y + r.height / 2});
    FrameLoop::Step(kFrame);
    Input::InjectPointerUp({r.x + r.width / 2, r.y + r.height / 2});
    FrameLoop::Step(kFrame);
    return true;
}

bool Active(const std::string& name) {
    return Find(name) != nullptr;
}

void TitleFirstStart(benchmark::State& state) {
    double before = 0, after = 0, before60 = 0, after60 = 0;
    for (auto _ : state) {
        DataFolder folder; // a fresh one each time: nothing answered yet
        Prepare(0, false);
        SceneManager::LoadScene("Title");
        // the title's own work up to the first gate on screen
        Run toConsent;
        StepUntil(toConsent, [] { return Active("Permission/Base/Popup/ContentBg/AllAgreeBtn"); });
        // the gates, answered as soon as each is there (not timed)
        FrameLoop::StepFrames(15, kFrame);
        Tap("Permission/Base/Popup/ContentBg/AllAgreeBtn");
        for (int i = 0; i < 600 && !Active("UpdateNoticeCanvas/ContentBg/OkBtn"); ++i)
            FrameLoop::Step(kFrame);
        FrameLoop::StepFrames(15, kFrame);
        Tap("UpdateNoticeCanvas/ContentBg/OkBtn");
        for (int i = 0; i < 600 && !Active("CheckAgeCanvas/ContentBg/OkBtn"); ++i)
            FrameLoop::Step(kFrame);
        FrameLoop::StepFrames(10, kFrame);
        Tap("CheckAgeCanvas/ContentBg/UpBtn");
        FrameLoop::StepFrames(20, kFrame);
        Tap("CheckAgeCanvas/ContentBg/OkBtn");
        for (int i = 0; i < 600 && !Active("AgreeAgeTermCanvas/ContentBg/YesBtn"); ++i)
            FrameLoop::Step(kFrame);
        FrameLoop::StepFrames(15, kFrame);
        // from the last answer to the start button
        Run toStart;
        GameObject* yes = Find("AgreeAgeTermCanvas/ContentBg/YesBtn");
        if (!yes) {
            state.SkipWithError("the age check's terms never showed");
            Close();
            return;
        }
        Rect r = yes->GetComponent<RectTransform>()->ScreenRect();
        Input::InjectPointerDown({r.x + r.width / 2, r.y + r.height / 2});
        StepUntil(
            toStart, [] { return true; }, 1);
        Input::InjectPointerUp({r.x + r.width / 2, r.y + r.height / 2});
        StepUntil(toStart, StartShown, 600);
        if (!StartShown()) {
            state.SkipWithError("the start button never showed");
            Close();
            return;
        }
        state.SetIterationTime(toConsent.wall + toStart.wall);
        before += toConsent.wall;
        after += toStart.wall;
        before60 += toConsent.at60;
        after60 += toStart.at60;
        state.counters["to_consent_frames"] = toConsent.frames;
        state.counters["to_start_frames"] = toStart.frames;
        Close();
    }
    double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["to_consent_ms"] = before / n * 1000;
    state.counters["to_start_ms"] = after / n * 1000;
    state.counters["title_own_at60_ms"] = (before60 + after60) / n * 1000;
    state.counters["goal_ms"] = 500;
}

} // namespace

BENCHMARK(TitleStartButton)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(TitleFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
