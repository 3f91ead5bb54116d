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
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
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
#include "ui/HoverUIMgr.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpMgr.h"
#include "ui/TextDataContainer.h"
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

using bench_support::DataFolder;
using bench_support::Finish;
using bench_support::Paired;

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
void OpenEditor() {
    bench_support::StartHeadlessWorld(kWidth, kHeight);
    CustomMgr::ResetStatics();
    CustomCharacterMgr::ResetStatics();
    PopUpMgr::ResetStatics();
    HoverUIMgr::ResetStatics();
    LanguageManager::ResetStatics();
    TextDataContainer::ResetStatics();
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
    CustomMgr::ResetStatics();
    CustomCharacterMgr::ResetStatics();
    PopUpMgr::ResetStatics();
    HoverUIMgr::ResetStatics();
    LanguageManager::ResetStatics();
    TextDataContainer::ResetStatics();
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

struct RawQuad {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    Color tint = Color::White();
    bool clipped = false; // inside the item grid's window
    bool moves = false;   // a grid cell (moves while the grid scrolls)
};

struct RawScreen {
    std::vector<RawQuad> quads;
    std::vector<std::shared_ptr<TextureSource>> held;
    std::vector<SDL_Texture*> labels;
    SDL_Rect gridClip{};
    Color backdrop;
    ~RawScreen() {
        for (SDL_Texture* t : labels)
            SDL_DestroyTexture(t);
    }
};

bool Under(GameObject& go, GameObject& ancestor) {
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (t == &ancestor.transform())
            return true;
    return false;
}

SDL_FRect ToF(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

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

// Every shown image and label of a canvas in hierarchy order: the image's
// texture stretched over its rectangle, a label rasterised once beforehand.
void CollectCanvas(RawScreen& raw, Canvas& canvas, GameObject* gridView) {
    for (Graphic* g : canvas.gameObject().GetComponentsInChildren<Graphic>()) {
        if (!g->enabled() || !g->gameObject().activeInHierarchy() || g->drawColor().a <= 0)
            continue;
        RawQuad q;
        q.dst = ToF(g->rectTransform().ScreenRect());
        q.tint = g->drawColor();
        if (gridView && Under(g->gameObject(), *gridView)) {
            q.clipped = true;
            q.moves = true;
        }
        if (auto* image = dynamic_cast<Image*>(g)) {
            if (!image->sprite())
                continue; // a plain colour fill; the raw screen skips it
            Rect tex = image->sprite()->textureRect();
            q.texture = image->sprite()->texture()->Handle();
            q.src = {int(tex.x), int(tex.y), int(tex.width), int(tex.height)};
            raw.held.push_back(image->sprite()->textureShared());
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text().empty())
                continue;
            int px = std::max(1, int(text->appliedFontSize() * canvas.scaleFactor()));
            TTF_Font* font =
                Font::Get(text->font().empty() ? Font::kDefaultFamily : text->font(), px);
            if (!font)
                continue;
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, text->text().c_str(), SDL_Color{255, 255, 255, 255});
            if (!surface)
                continue;
            q.texture = SDL_CreateTextureFromSurface(RenderDevice::renderer(), surface);
            q.src = {0, 0, surface->w, surface->h};
            q.dst.w = std::min<float>(q.dst.w, float(surface->w));
            q.dst.h = std::min<float>(q.dst.h, float(surface->h));
            SDL_FreeSurface(surface);
            raw.labels.push_back(q.texture);
        }
        if (q.texture)
            raw.quads.push_back(q);
    }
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
    std::vector<Canvas*> canvases;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* c = root->GetComponent<Canvas>(); c && root->activeSelf() && c->enabled())
                canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        bool ac = a->renderMode() == CanvasRenderMode::ScreenSpaceCamera;
        bool bc = b->renderMode() == CanvasRenderMode::ScreenSpaceCamera;
        return ac != bc ? ac : a->sortOrder() < b->sortOrder();
    });
    bool dollDrawn = false;
    for (Canvas* c : canvases) {
        if (c->renderMode() != CanvasRenderMode::ScreenSpaceCamera && !dollDrawn && main) {
            CollectDoll(raw, *main); // the camera's world sits below the overlays
            dollDrawn = true;
        }
        CollectCanvas(raw, *c, gridView);
    }
    if (!dollDrawn && main)
        CollectDoll(raw, *main);
}

void DrawRaw(const RawScreen& raw, float gridOffset) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_SetRenderTarget(r, RenderDevice::screenTarget());
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, Uint8(raw.backdrop.r * 255), Uint8(raw.backdrop.g * 255),
                           Uint8(raw.backdrop.b * 255), 255);
    SDL_RenderClear(r);
    bool clipping = false;
    for (const RawQuad& q : raw.quads) {
        if (q.clipped != clipping) {
            clipping = q.clipped;
            SDL_RenderSetClipRect(r, clipping ? &raw.gridClip : nullptr);
        }
        SDL_SetTextureColorMod(q.texture, Uint8(q.tint.r * 255), Uint8(q.tint.g * 255),
                               Uint8(q.tint.b * 255));
        SDL_SetTextureAlphaMod(q.texture, Uint8(q.tint.a * 255));
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
        SDL_FRect dst = q.dst;
        if (q.moves)
            dst.y += gridOffset;
        SDL_RenderCopyF(r, q.texture, &q.src, &dst);
    }
    SDL_RenderSetClipRect(r, nullptr);
    Finish();
}

// ---- the benchmarks ---------------------------------------------------------

void RawEditorFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    RawScreen raw;
    CollectScreen(raw);
    for (auto _ : state)
        DrawRaw(raw, 0);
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
        DrawRaw(raw, float((frame++ % 40) * 6));
    state.counters["quads"] = double(raw.quads.size());
    CloseEditor();
}

void EditorStillFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    RawScreen raw;
    CollectScreen(raw);
    Paired paired;
    uint64_t drawn = RenderSystem::drawnFrames();
    for (auto _ : state)
        paired.Frame(
            state, [&] { DrawRaw(raw, 0); },
            [] {
                // nothing changed: the frame's updates run, the picture is kept
                FrameLoop::Step(kFrame);
                Finish();
            });
    paired.Report(state);
    state.counters["frames_drawn"] = double(RenderSystem::drawnFrames() - drawn);
    CloseEditor();
}

void EditorForcedFrame(benchmark::State& state) {
    DataFolder data;
    OpenEditor();
    RawScreen raw;
    CollectScreen(raw);
    Paired paired;
    RenderCache* cache = DollCache();
    int rebuilds = cache ? cache->rebuilds() : 0;
    for (auto _ : state)
        paired.Frame(
            state, [&] { DrawRaw(raw, 0); },
            [] {
                RenderSystem::Invalidate();
                FrameLoop::Step(kFrame);
                Finish();
            });
    paired.Report(state);
    state.counters["draw_calls"] = RenderSystem::lastDrawCalls();
    state.counters["doll_from_cache"] = cache && cache->drewFromCache() ? 1 : 0;
    state.counters["doll_rebuilds"] = cache ? cache->rebuilds() - rebuilds : -1;
    CloseEditor();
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
            state, [&] { DrawRaw(raw, float((frame++ % 40) * 6)); },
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
    for (auto _ : state) {
        Vector2 at = cells[i % cells.size()];
        Input::InjectPointerDown(at);
        FrameLoop::Step(kFrame);
        Input::InjectPointerUp(at);
        FrameLoop::Step(kFrame);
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
BENCHMARK(SaveWithThumbnail)->Unit(benchmark::kMillisecond);
