// The studio: the "Studio" scene loaded as the game loads it, on the
// 621×1104 headless picture, with a stored composition of N placed objects
// (dolls, stickers and speech bubbles with text over a background), against
// naive raw SDL drawing the same textures every frame on the same renderer
// in the same run.
//
//   RawStudioFrame/N    the baseline: clear, then every picture and label of
//                       the stage and the screen copied whole into its place
//   StudioDragFrame/N   a frame while a finger drags the front object
//                       6 picture pixels a frame (paired with the raw frame,
//                       in which the dragged object's pictures move too)
//   StudioStillFrame/N  nothing changed (paired with the raw frame)
//   StoreAfterDrag/N    the drop: the trash test, the placement and every
//                       shown object's index recorded, the undo step kept,
//                       the whole composition written to the player store
//   CompositionText/N   of that store: the JSON text alone
//   CompositionWrite/N  of that store: the text written to the player store
//   OpenStudio          the scene loaded with 100 saved dolls (their
//                       pictures made, as after the title) and 1,000 objects,
//                       until its first frame is on the picture (counters:
//                       the load and start-up, that frame's drawing, and the
//                       untimed frame after it)
//
// The paired benchmarks report raw_ms and ratio = ours / raw as counters.
// Run with WENDLE_RENDERER=gl and WENDLE_RENDERER=software. Every timed frame
// ends with a one-pixel read-back so the queued GPU work is paid inside it.
#include "bench/BenchSupport.h"
#include "bench/RawScreen.h"
#include "catalog/LocalLoader.h"
#include "catalog/StudioLoader.h"
#include "character/UserCharacterState.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/StudioObjMoveMgr.h"
#include "studio/StudioObject.h"
#include "studio/StudioObjectMgr.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using bench_support::DataFolder;
using bench_support::DrawRaw;
using bench_support::Finish;
using bench_support::Paired;
using bench_support::RawScreen;

namespace {

constexpr int kWidth = 621, kHeight = 1104;
constexpr double kFrame = 1.0 / 60;
constexpr int kPairedFrames = 300;

// Saved dolls, each with its own 512-pixel picture as the title makes them.
void SaveDolls(int count) {
    auto& loader = UserCharacterLoader::Instance();
    loader.GetUserCharacterStates().clear();
    for (int i = 0; i < count; ++i) {
        auto state = std::make_shared<UserCharacterState>();
        state->idx = i;
        state->name = "Doll " + std::to_string(i);
        loader.AddUserCharState(state);
    }
}

void GiveDollsPictures() {
    int i = 0;
    for (auto& doll : UserCharacterLoader::Instance().GetUserCharacterStates()) {
        PixelBuffer pixels(512, 512);
        Color32 c{uint8_t(80 + i * 37 % 170), uint8_t(120 + i * 53 % 130), 200, 255};
        for (int y = 96; y < 480; ++y)
            for (int x = 160; x < 352; ++x)
                pixels.Set(x, y, c);
        doll->charSprite = Sprite::Create(Texture::FromPixels(pixels), {0, 0, 512, 512},
                                          {0.5f, 0.5f}, 100, {}, "doll" + std::to_string(i));
        ++i;
    }
}

// N objects over the stage: a third dolls, a third stickers of every kind,
// a third bubbles with a line of text; spread over the visible stage.
std::string Composition(int count, int dolls) {
    std::vector<std::string> stickers;
    for (const StudioItemData* item :
         StudioLoader::Instance().GetStudioItemDatas(StudioObjectType::sticker))
        stickers.push_back(item->key);
    std::string s = R"([{"key":"bg_park","type":"bg","pos_x":0,"pos_y":0,"rot_x":0,"rot_y":0,)"
                    R"("rot_z":0,"scale_x":0,"scale_y":0,"siblingIndex":0})";
    for (int i = 0; i < count; ++i) {
        int kind = i % 3;
        float x = float((i * 97) % 1000) - 500, y = float((i * 61) % 1600) - 900;
        std::string type = kind == 0 ? "character" : kind == 1 ? "sticker" : "speechbubble";
        std::string key = kind == 1   ? stickers[i % stickers.size()]
                          : kind == 2 ? "bubble_round"
                                      : "";
        s += ",{\"key\":\"" + key + "\",\"type\":\"" + type + "\",\"pos_x\":" + std::to_string(x) +
             ",\"pos_y\":" + std::to_string(y) +
             R"(,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":)" +
             std::to_string(i);
        if (kind == 0 && dolls > 0)
            s += ",\"addInfo\":\"" + std::to_string(i % dolls) + "\"";
        if (kind == 2)
            s += ",\"addInfo\":\"Hello " + std::to_string(i) + "!\"";
        s += "}";
    }
    return s + "]";
}

// The studio's stage: `dolls` saved dolls (with their pictures) and a
// composition of `objects` placed objects.
std::function<std::string()> Stage(int objects, int dolls) {
    return [=] {
        SaveDolls(dolls);
        GiveDollsPictures();
        return Composition(objects, dolls);
    };
}

void PrepareStudio(int objects, int dolls) {
    bench_support::PrepareStudio(kWidth, kHeight, Stage(objects, dolls));
}

void OpenStudio(int objects, int dolls = 10) {
    bench_support::OpenStudio(kWidth, kHeight, Stage(objects, dolls));
}

using bench_support::CloseStudio;

// The front object, moved above the item panel so a finger can reach it.
StudioObject* FrontObject() {
    std::vector<StudioObject*> shown = StudioObjectMgr::Instance()->ShownObjects();
    if (shown.empty())
        return nullptr;
    shown.back()->SetStagePosition({0, 0});
    FrameLoop::Step(kFrame);
    return shown.back();
}

Vector2 Grip(const StudioObject& o) {
    Rect r = o.objImg->rectTransform().ScreenRect();
    float y = o.type == StudioObjectType::speechbubble ? r.y + r.height * 0.8f : r.y + r.height / 2;
    return {r.x + r.width / 2, y};
}

// ---- the raw baseline -----------------------------------------------------

// Every shown picture and label of every canvas as raw quads; those of the
// dragged object move with the finger.
void CollectScreen(RawScreen& raw, const GameObject* dragged) {
    raw.backdrop = Color::White();
    for (Canvas* canvas : bench_support::ScreenCanvases())
        bench_support::CollectCanvas(raw, *canvas, nullptr, dragged);
}

// A finger going back and forth over 240 picture pixels, 6 a frame.
Vector2 Swing(int frame) {
    int step = frame % 80;
    float x = step < 40 ? step * 6.0f : (80 - step) * 6.0f;
    return {x - 120, 0};
}

// ---- the benchmarks ---------------------------------------------------------

void RawStudioFrame(benchmark::State& state) {
    DataFolder data;
    OpenStudio(int(state.range(0)));
    RawScreen raw;
    CollectScreen(raw, nullptr);
    for (auto _ : state)
        DrawRaw(raw, {});
    state.counters["quads"] = double(raw.quads.size());
    CloseStudio();
}

void StudioDragFrame(benchmark::State& state) {
    DataFolder data;
    OpenStudio(int(state.range(0)));
    StudioObject* held = FrontObject();
    Vector2 from = Grip(*held);
    RawScreen raw;
    CollectScreen(raw, &held->gameObject());
    Input::InjectPointerDown(from);
    FrameLoop::Step(kFrame);
    Input::InjectPointerMove(from + Swing(1));
    FrameLoop::Step(kFrame);
    Paired paired;
    uint64_t drawn = RenderSystem::drawnFrames();
    int frame = 2;
    for (auto _ : state) {
        Vector2 at = Swing(frame++);
        paired.Frame(
            state, [&] { DrawRaw(raw, at); },
            [&] {
                Input::InjectPointerMove(from + at);
                FrameLoop::Step(kFrame);
                Finish();
            });
    }
    paired.Report(state);
    state.counters["quads"] = double(raw.quads.size());
    state.counters["frames_drawn"] = double(RenderSystem::drawnFrames() - drawn);
    state.counters["draw_calls"] = RenderSystem::lastDrawCalls();
    Input::InjectPointerUp(from);
    FrameLoop::Step(kFrame);
    CloseStudio();
}

void StudioStillFrame(benchmark::State& state) {
    DataFolder data;
    OpenStudio(int(state.range(0)));
    RawScreen raw;
    CollectScreen(raw, nullptr);
    bench_support::PairedFrames(state, raw, [](int) {});
    CloseStudio();
}

void StoreAfterDrag(benchmark::State& state) {
    DataFolder data;
    OpenStudio(int(state.range(0)));
    StudioObjMoveMgr& move = *StudioObjectMgr::Instance()->studioObjMoveMgr;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StudioObject* held = FrontObject();
        Vector2 from = Grip(*held);
        Input::InjectPointerDown(from);
        FrameLoop::Step(kFrame);
        Input::InjectPointerMove(from + Vector2{30, 12});
        FrameLoop::Step(kFrame);
        state.ResumeTiming();
        move.EndMove();
        state.PauseTiming();
        bytes = UserStudioLoader::Instance().BuildUserStudioObjectDataText().size();
        Input::InjectPointerUp(from);
        FrameLoop::Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = double(bytes);
    CloseStudio();
}

// Where the store's time goes: the JSON text alone, and the text written.
void CompositionText(benchmark::State& state) {
    DataFolder data;
    OpenStudio(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UserStudioLoader::Instance().BuildUserStudioObjectDataText());
    CloseStudio();
}

void CompositionWrite(benchmark::State& state) {
    DataFolder data;
    OpenStudio(int(state.range(0)));
    std::string text = UserStudioLoader::Instance().BuildUserStudioObjectDataText();
    for (auto _ : state)
        LocalLoader::Instance().SetStr(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX, text);
    CloseStudio();
}

void OpenStudioScene(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    // Where the time goes: until the last frame's behaviours have run (the
    // load and the start-up), and its drawing with the read-back.
    Clock::time_point frameStart, updated;
    int marks = FrameLoop::AddSystem(FramePhase::Update, [&] { updated = Clock::now(); });
    double startup = 0, draw = 0, nextFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data;
        PrepareStudio(1000, 100);
        state.ResumeTiming();
        auto begin = Clock::now();
        SceneManager::LoadScene("Studio");
        // The load, the start-up and the first drawn frame.
        uint64_t drawn = RenderSystem::drawnFrames();
        while (RenderSystem::drawnFrames() == drawn)
            FrameLoop::Step(kFrame);
        Finish();
        auto end = Clock::now();
        startup += std::chrono::duration<double>(updated - begin).count();
        draw += std::chrono::duration<double>(end - updated).count();
        state.PauseTiming();
        // Not timed: the frame after, which must not pay the first one again.
        auto next = Clock::now();
        FrameLoop::Step(kFrame);
        Finish();
        nextFrame += std::chrono::duration<double>(Clock::now() - next).count();
        CloseStudio();
        state.ResumeTiming();
    }
    FrameLoop::RemoveSystem(marks);
    double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["startup_ms"] = startup / n * 1000;
    state.counters["draw_ms"] = draw / n * 1000;
    state.counters["next_frame_ms"] = nextFrame / n * 1000;
}

} // namespace

BENCHMARK(RawStudioFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(StudioDragFrame)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StudioStillFrame)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StoreAfterDrag)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(CompositionText)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(CompositionWrite)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenStudioScene)->Iterations(3)->Unit(benchmark::kMillisecond);
