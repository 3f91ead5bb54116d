// The dress-up editor: its screen (doll + menu row + item grid), built as the
// game builds it (the "Custom" scene loaded through the scene manager on the
// 621×1104 headless picture), against naive raw SDL drawing the same
// textures every frame on the same SDL renderer in the same run.
//
//   RawEditorFrame      the baseline: clear, then every texture of the
//                       screen (the doll's layers in sorting order, every
//                       image and label of the canvases) copied whole into
//                       its place, every frame
//   EditorStillFrame    the game's still frame: nothing changed, nothing drawn
//   EditorForcedFrame   the still screen forced to draw (doll from its picture)
//   EditorScrollFrame   a frame while a finger drags the item grid (cells
//                       recycled and refilled; the doll stays cached, the
//                       grid's cells slide as one picture that is built again
//                       when a row is refilled: cells_from_cache_share and
//                       cells_rebuilds_share tell how often)
//   RawScrollFrame      the baseline with the grid's textures moving
//   TapItemToFrame      a tap on an item cell (press frame + release frame)
//                       until the frame that shows the doll wearing it: /0
//                       two items tried back and forth, /1 five in turn
//   EditorWindowFrame   /0 the still editor, /1 forced to draw, in a window:
//                       the frame with the window's present (when the window
//                       backend presents), beside the headless ones above
//   ColdTapWorstItem    every item worn with its pictures released first: the
//                       slowest frame (/1: the doll's layers released too)
//   SaveWithThumbnail   CustomSaveMgr.SaveCharacter until its completion: the
//                       frame, the 512 px thumbnail read back, the list of five
//                       dolls written to the player store
//
// The Editor*Frame benchmarks draw the raw frame of the same screen just
// before each of their frames and report its time (raw_ms) and the ratio
// ours / raw as counters: both see the same machine load.
//
// Run with WENDLE_RENDERER=gl and WENDLE_RENDERER=software. Every timed frame
// ends with a one-pixel read-back so the queued GPU work is paid inside it.
#include "audio/SoundManager.h"
#include "bench/BenchSupport.h"
#include "bench/RawScreen.h"
#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "catalog/LocalLoader.h"
#include "character/Character.h"
#include "dressup/CustomCanvas.h"
#include "dressup/CustomCharacterMgr.h"
#include "dressup/CustomMgr.h"
#include "dressup/CustomPartsSelectBtn.h"
#include "dressup/CustomSaveMgr.h"
#include "dressup/CustomScene.h"
#include "dressup/CustomScrollItemPanel.h"
#include "engine/core/Database.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/host/DisplayBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCache.h"
#include "ui/LanguageManager.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserCustomLoader.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 621, kHeight = 1104;
constexpr double kFrame = 1.0 / 60;
// Paired frames run a fixed count: the raw frame they also draw would make
// a still frame's few microseconds ask for thousands of iterations.
constexpr int kPairedFrames = 400;

using bench_support::CollectCanvas;
using bench_support::DataFolder;
using bench_support::DrawRaw;
using bench_support::Finish;
using bench_support::Paired;
using bench_support::RawQuad;
using bench_support::RawScreen;
using bench_support::Under;

void Wear(UserCharacterState& state, CustomPartsType type, const char* key) {
    if (const CustomItemData* item = CustomLoader::Instance().GetCustomItemData(type, key))
        UserCharacterState::WearItem(state, *item);
}

// Five saved dolls; the editor opens on the first, which wears a few items
// as a player's doll does (the save writes the list of all of them).
void SaveDolls() {
    auto& loader = UserCharacterLoader::Instance();
    loader.GetUserCharacterStates().clear();
    const char* hairs[] = {"hair_02", "hair_03", "hair_05", "hair_06", "hair_07"};
    for (int i = 0; i < 5; ++i) {
        auto state = std::make_shared<UserCharacterState>();
        state->idx = i;
        Wear(*state, CustomPartsType::hair, hairs[i]);
        Wear(*state, CustomPartsType::top, "top_03");
        Wear(*state, CustomPartsType::eye, "eye_03");
        loader.AddUserCharState(state);
    }
}

// The "Custom" scene on the headless picture, as the game opens it, with the
// doll's cached picture built.
// window: the picture is shown in a window as the game's window backend
// shows it (on the X server of DISPLAY, else SDL's off-screen driver).
void OpenEditor(bool window = false) {
    bench_support::StartWorld(kWidth, kHeight, window);
    ResetRegistry::ResetAll();
    SceneManager::UnregisterAll();
    LocalLoader::Instance().Reload();
    CustomLoader::Instance().Load();
    ColorLoader::Instance().Load();
    UserCustomLoader::Instance().LoadUserCustomItemState();
    SaveDolls();
    WallClock::Set(DateTime::FromParts(2026, 5, 1, 12, 0, 0));
    LanguageManager::SetLanguageOverride(LanguageType::english);
    SoundManager::Create({});
    SceneManager::RegisterScene("Custom", 4, BuildCustomScene);
    SceneManager::LoadScene("Custom");
    // Start-up, pop-in tweens and the doll's picture settle.
    FrameLoop::StepFrames(90, kFrame);
    RenderSystem::Invalidate();
    FrameLoop::Step(kFrame);
    Finish();
}

void CloseEditor() {
    Input::Reset();
    FrameLoop::ResetWorld();
    ResetRegistry::ResetAll();
    SceneManager::UnregisterAll();
    EventSystem::Reset();
}

Character& Doll() {
    return *CustomCharacterMgr::Instance()->character;
}
CustomScrollItemPanel& Grid() {
    return *CustomMgr::Instance()->customCanvas->scrolItemPanel;
}
RenderCache* DollCache() {
    return Doll().gameObject().GetComponent<RenderCache>();
}

// Opens a menu the way the player does: a tap on its button.
void TapAt(Vector2 px) {
    Input::InjectPointerDown(px);
    FrameLoop::Step(kFrame);
    Input::InjectPointerUp(px);
    FrameLoop::Step(kFrame);
}
Vector2 Centre(GameObject& go) {
    Rect r = go.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
void OpenMenu(CustomMenuCategory menu) {
    GameObject* btn =
        FindObject("CustomCanvas/MenuRow/MenuView/Content/MenuBtn_" + std::string(EnumName(menu)));
    if (btn)
        TapAt(Centre(*btn));
    FrameLoop::StepFrames(30, kFrame);
}

// ---- the raw baseline -----------------------------------------------------

// The doll's layers in the order the renderer sorts them, at their screen
// places, each its own texture as the renderer uses it.
void CollectDoll(RawScreen& raw, const Camera& camera) {
    struct Layer {
        RawQuad quad;
        float order;
    };
    std::vector<Layer> layers;
    Character& doll = Doll();
    Matrix2D toPicture = camera.WorldToTargetMatrix();
    for (SpriteRenderer* r : doll.gameObject().GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->enabled() || !r->gameObject().activeInHierarchy() || !r->sprite())
            continue;
        const Sprite& s = *r->sprite();
        Rect local = s.LocalImageRect();
        Matrix2D m = toPicture * r->transform().localToWorldMatrix();
        Vector2 a = m.MultiplyPoint({local.x, local.y});
        Vector2 b = m.MultiplyPoint({local.xMax(), local.yMax()});
        Rect tex = s.textureRect();
        RawQuad q;
        q.texture = s.texture()->Handle();
        q.src = {int(tex.x), int(tex.y), int(tex.width), int(tex.height)};
        q.dst = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        q.tint = r->color();
        raw.held.push_back(r->sprite()->textureShared());
        auto* group = r->gameObject().GetComponentInParent<SortingGroup>();
        float order = group && &group->gameObject() != &doll.gameObject()
                          ? group->sortingOrder() + r->sortingOrder() / 100.0f
                          : float(r->sortingOrder());
        layers.push_back({q, order});
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (auto& l : layers)
        raw.quads.push_back(l.quad);
}

// What the open editor shows, as raw quads, back to front.
void CollectScreen(RawScreen& raw) {
    Camera* main = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (Camera* c : root->GetComponentsInChildren<Camera>())
                if (!c->targetTexture() && c->enabled() && !main)
                    main = c;
    raw.backdrop = main ? main->backgroundColor() : Color::White();
    GameObject* gridView = FindObject("CustomCanvas/ItemPanel/ItemGrid");
    if (gridView) {
        Rect r = gridView->GetComponent<RectTransform>()->ScreenRect();
        raw.gridClip = {int(r.x), int(r.y), int(r.width), int(r.height)};
    }
    bool dollDrawn = false;
    for (Canvas* c : bench_support::ScreenCanvases()) {
        if (c->renderMode() != CanvasRenderMode::ScreenSpaceCamera && !dollDrawn && main) {
            CollectDoll(raw, *main); // the camera's world sits below the overlays
            dollDrawn = true;
        }
        CollectCanvas(raw, *c, gridView);
    }
    if (!dollDrawn && main)
        CollectDoll(raw, *main);
}

// ---- the benchmarks ---------------------------------------------------------

void RawEditorFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    RawScreen raw;
    CollectScreen(raw);
    for (auto _ : state)
        DrawRaw(raw, {});
    state.counters["quads"] = double(raw.quads.size());
    CloseEditor();
}

void RawScrollFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    OpenMenu(CustomMenuCategory::hair);
    RawScreen raw;
    CollectScreen(raw);
    int frame = 0;
    for (auto _ : state)
        DrawRaw(raw, {0, float((frame++ % 40) * 6)});
    state.counters["quads"] = double(raw.quads.size());
    CloseEditor();
}

void EditorStillFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    RawScreen raw;
    CollectScreen(raw);
    // nothing changes: the frame's updates run, the picture is kept
    bench_support::PairedFrames(state, raw, [](int) {});
    CloseEditor();
}

void EditorForcedFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    RawScreen raw;
    CollectScreen(raw);
    RenderCache* cache = DollCache();
    int rebuilds = cache ? cache->rebuilds() : 0;
    bench_support::PairedFrames(state, raw, [](int) { RenderSystem::Invalidate(); });
    state.counters["draw_calls"] = RenderSystem::lastDrawCalls();
    state.counters["doll_from_cache"] = cache && cache->drewFromCache() ? 1 : 0;
    state.counters["doll_rebuilds"] = cache ? cache->rebuilds() - rebuilds : -1;
    CloseEditor();
}

// The editor in a window: each frame of ours is followed by the window's
// present exactly when the window backend presents (PresentRule: after a
// frame that drew, and after the window changed), and the raw frame is
// presented every frame, as a naive loop does. Beside EditorForcedFrame and
// EditorStillFrame, which draw into the headless picture only.
void EditorWindowFrame(benchmark::State& state) {
    const bool forced = state.range(0) == 1;
    DataFolder data;
    OpenEditor(true);
    if (RenderDevice::headless() || !RenderDevice::IsOpen()) {
        state.SkipWithError("no window could be opened");
        CloseEditor();
        return;
    }
    RawScreen raw;
    CollectScreen(raw);
    Paired paired;
    PresentRule rule;
    rule.ShouldPresent(RenderSystem::drawnFrames()); // the first present, before timing
    RenderDevice::PresentToWindow();
    int presents = 0;
    for (auto _ : state)
        paired.Frame(
            state,
            [&] {
                DrawRaw(raw, {});
                RenderDevice::PresentToWindow();
                Finish(); // its present is paid inside its own frame
            },
            [&] {
                if (forced)
                    RenderSystem::Invalidate();
                FrameLoop::Step(kFrame);
                if (rule.ShouldPresent(RenderSystem::drawnFrames())) {
                    RenderDevice::PresentToWindow();
                    ++presents;
                }
                Finish();
            });
    paired.Report(state);
    state.counters["presents_share"] =
        double(presents) / double(std::max<int64_t>(state.iterations(), 1));
    state.SetLabel(std::string(RenderDevice::rendererName()) + " window, " +
                   (forced ? "forced" : "still"));
    CloseEditor();
    // The next benchmark opens its headless picture again.
    RenderDevice::Close();
}

void EditorScrollFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    OpenMenu(CustomMenuCategory::hair);
    RawScreen raw;
    CollectScreen(raw);
    Paired paired;
    GameObject* view = FindObject("CustomCanvas/ItemPanel/ItemGrid");
    Rect r = view->GetComponent<RectTransform>()->ScreenRect();
    float x = r.x + r.width / 2, top = r.y + r.height * 0.2f, bottom = r.y + r.height * 0.8f;
    RenderCache* cache = DollCache();
    int rebuilds = cache ? cache->rebuilds() : 0;
    UiCache* cells = FindObject("CustomCanvas/ItemPanel/ItemGrid/Content")->GetComponent<UiCache>();
    int cellRebuilds = cells ? cells->rebuilds() : 0, cellsFromCache = 0;
    // A finger drags the grid up and down, 6 picture pixels a frame.
    float y = bottom, step = -6;
    Input::InjectPointerDown({x, y});
    FrameLoop::Step(kFrame);
    uint64_t drawn = RenderSystem::drawnFrames();
    int frame = 0;
    for (auto _ : state) {
        y += step;
        if (y < top || y > bottom)
            step = -step;
        paired.Frame(
            state,
            [&] {
                DrawRaw(raw, {0, float((frame++ % 40) * 6)});
            },
            [&] {
                Input::InjectPointerMove({x, y});
                FrameLoop::Step(kFrame);
                Finish();
            });
        cellsFromCache += cells && cells->drewFromCache();
    }
    paired.Report(state);
    state.counters["frames_drawn_share"] = double(RenderSystem::drawnFrames() - drawn) /
                                           double(std::max<int64_t>(state.iterations(), 1));
    state.counters["doll_rebuilds"] = cache ? cache->rebuilds() - rebuilds : -1;
    state.counters["doll_from_cache"] = cache && cache->drewFromCache() ? 1 : 0;
    state.counters["draw_calls"] = RenderSystem::lastDrawCalls();
    double frames = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["cells_rebuilds_share"] =
        cells ? (cells->rebuilds() - cellRebuilds) / frames : -1;
    state.counters["cells_from_cache_share"] = cellsFromCache / frames;
    Input::InjectPointerUp({x, y});
    FrameLoop::Step(kFrame);
    CloseEditor();
}

// range(0) == 0: the player tries two items back and forth; 1: every tap
// wears the next of five free items in view (the editor keeps the pictures
// of items just taken off, so after the first round none is decoded again).
void TapItemToFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    OpenMenu(CustomMenuCategory::hair);
    std::vector<Vector2> cells;
    std::vector<std::string> keys;
    size_t wanted = state.range(0) == 0 ? 2 : 5;
    std::string worn0 =
        Doll().userCharState.GetUserCustomCharacterState(CustomPartsType::hair).keys.front();
    for (int i = 0; i < Grid().GetItemCount() && cells.size() < wanted; ++i) {
        GameObject* cell = Grid().recycleScrollRect->CellForIndex(i);
        const CustomItemData* item = Grid().list[i];
        if (!cell || !item || item->isReset || item->currency == Currency::ad || item->key == worn0)
            continue;
        Rect r = cell->GetComponent<RectTransform>()->ScreenRect();
        GameObject* view = FindObject("CustomCanvas/ItemPanel/ItemGrid");
        Rect v = view->GetComponent<RectTransform>()->ScreenRect();
        if (r.y < v.y || r.yMax() > v.yMax())
            continue; // not wholly in view
        cells.push_back(Centre(*cell));
        keys.push_back(item->key);
    }
    if (cells.size() < wanted) {
        state.SkipWithError("not enough free hair items in view");
        CloseEditor();
        return;
    }
    size_t i = 0, worn = 0;
    double pressShare = 0, releaseShare = 0;
    const double picture = double(kWidth) * kHeight;
    for (auto _ : state) {
        Vector2 at = cells[i % cells.size()];
        Input::InjectPointerDown(at);
        FrameLoop::Step(kFrame);
        pressShare += RenderSystem::lastRedrawnPixels() / picture;
        Input::InjectPointerUp(at);
        FrameLoop::Step(kFrame);
        releaseShare += RenderSystem::lastRedrawnPixels() / picture;
        Finish();
        state.PauseTiming();
        auto& hair = Doll().userCharState.GetUserCustomCharacterState(CustomPartsType::hair).keys;
        worn += !hair.empty() && hair.front() == keys[i % keys.size()];
        ++i;
        // the doll settles into its picture again before the next tap
        FrameLoop::StepFrames(10, kFrame);
        state.ResumeTiming();
    }
    state.counters["items"] = double(cells.size());
    state.counters["taps_worn"] = double(worn) / double(std::max<size_t>(i, 1));
    // the share of the picture drawn (the software renderer draws only
    // where a frame differs from the last)
    state.counters["press_drawn_share"] = pressShare / double(std::max<size_t>(i, 1));
    state.counters["release_drawn_share"] = releaseShare / double(std::max<size_t>(i, 1));
    CloseEditor();
}

// The cold tap: every item of every part type worn in turn, as a tap on its
// cell wears it, each for the first time, so the frame that shows the doll
// wearing it decodes the item's pictures; /1 releases every picture not on
// screen before each tap, the doll's own layers too (they are not drawn
// while the doll shows from its cached picture, so a long session's texture
// budget lets them go first): the tap decodes all of them again. Each tap's frames are timed alone
// (the frame of the tap, and the frame after it that builds the doll's picture again); worst_ms is
// the slowest frame of all, worst_item the catalogue index of its item, over taps_timed taps. Goal:
// no frame over 16.7 ms.
void ColdTapWorstItem(benchmark::State& state) {
    const bool releaseAll = state.range(0) == 1;
    DataFolder data;
    OpenEditor();
    Character& doll = Doll();
    std::vector<const CustomItemData*> items;
    for (int t = 0; t < kCustomPartsTypeCount; ++t)
        for (const CustomItemData* item :
             CustomLoader::Instance().GetCustomItemDatas(static_cast<CustomPartsType>(t)))
            if (item && !item->isReset)
                items.push_back(item);
    UserCharacterState start = doll.userCharState;
    double worst = 0, total = 0;
    int worstItem = -1, timed = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (releaseAll) {
                state.PauseTiming();
                // What is not drawn in a forced frame goes; the doll shows
                // from its picture, so its layers go too.
                Texture::SetBudgetBytes(1);
                RenderSystem::Invalidate();
                FrameLoop::Step(kFrame);
                Texture::SetBudgetBytes(0);
                Finish();
                state.ResumeTiming();
            }
            for (int frame = 0; frame < 2; ++frame) {
                auto t0 = std::chrono::steady_clock::now();
                if (frame == 0) {
                    UserCharacterState::WearItem(doll.userCharState, *items[i]);
                    doll.SelectItem(*items[i]);
                }
                FrameLoop::Step(kFrame);
                Finish();
                double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                total += ms;
                ++timed;
                if (ms > worst) {
                    worst = ms;
                    worstItem = int(i);
                }
            }
            state.PauseTiming();
            doll.SetUserCharacterState(start);
            FrameLoop::StepFrames(3, kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_frame_ms"] = timed ? total / timed : 0;
    state.counters["worst_item"] = worstItem;
    state.counters["taps_timed"] = timed / 2;
    state.counters["goal_ms"] = 1000.0 / 60;
    if (worstItem >= 0)
        state.SetLabel(items[size_t(worstItem)]->key);
    CloseEditor();
}

void SaveWithThumbnail(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    CustomSaveMgr& saveMgr = *CustomMgr::Instance()->saveMgr;
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    std::shared_ptr<UserCharacterState> stored = dolls.front();
    int done = 0, frames = 0;
    bool pictured = true;
    for (auto _ : state) {
        // the editor's copy goes into the stored record, then the save runs
        stored->SetUserCharacterState(Doll().userCharState);
        bool finished = false;
        saveMgr.SaveCharacter(stored, [&finished](CallbackResult) { finished = true; });
        while (!finished) {
            FrameLoop::Step(kFrame);
            ++frames;
        }
        Finish();
        state.PauseTiming();
        ++done;
        pictured = pictured && stored->charSprite && !saveMgr.thumbnailFailed();
        saveMgr.ActiveCamera(false); // a fresh visit
        FrameLoop::Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["frames_per_save"] = double(frames) / std::max(done, 1);
    state.counters["thumbnails_made"] = pictured ? 1 : 0;
    state.counters["stored_bytes"] = double(
        LocalLoader::Instance().GetStr(UserCharacterLoader::USER_CHARACTER_STATE_IDX).size());
    CloseEditor();
}

} // namespace

BENCHMARK(RawEditorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorStillFrame)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EditorForcedFrame)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RawScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorScrollFrame)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TapItemToFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorWindowFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(kPairedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ColdTapWorstItem)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWithThumbnail)->Unit(benchmark::kMillisecond);
