// The doll: a fully dressed doll (every part type worn) drawn by our renderer
// against naive raw SDL drawing the same trimmed layers (each the part's own
// picture, placed where it sits on the doll's 1024×2048 canvas) every frame, on the same SDL
// renderer in the same run, at 621×1104 and 1242×2208. Our still doll comes from its cached
// picture; the frame after an item is tapped draws the layers themselves. StillDoll forces the
// frame to draw (the doll from its one cached picture); StillDollIdle is the game's own still
// frame, which draws nothing at all. Also: one thumbnail capture, and memory with 100 dolls'
// thumbnails held and after 100 saves of one doll (measured in a child process).
//
// Every timed frame ends with a one-pixel read-back so the queued GPU work is
// paid inside the frame that made it.
#include "capture/CharCaptureMgr.h"
#include "catalog/ColorLoader.h"
#include "catalog/CustomLoader.h"
#include "character/Character.h"
#include "character/CharacterPrefab.h"
#include "character/PartsSprite.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/Dolls.h"
#include "userdata/UserCharacterLoader.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

void Finish() {
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(RenderDevice::renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A doll filling the picture's height, seen by a camera of the picture's size.
Character* MakeScene(int w, int h) {
    Log::SetErrorsOnly(true);
    RenderDevice::EnsureHeadless(w, h);
    RenderSystem::Install();
    FrameLoop::ResetWorld();
    CustomLoader::Instance().Load();
    ColorLoader::Instance().Load();
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographicSize(11.04f);
    cam->SetBackgroundColor({1, 0.94f, 0.96f, 1});
    Character* doll = CharacterPrefab::Create(nullptr);
    doll->InitChar();
    doll->SetUserCharacterState(testing_support::FullyDressed());
    RenderSystem::Invalidate();
    FrameLoop::Step(1.0 / 60);
    RenderSystem::Invalidate();
    FrameLoop::Step(1.0 / 60); // the still doll's picture is built here
    Finish();
    return doll;
}

struct RawLayer {
    std::shared_ptr<Texture> texture;
    Rect trim; // where the picture sits on the 1024×2048 canvas
    Color tint;
    float order;
};

// The doll's drawn layers as their trimmed pictures, back to front: the same
// pixels our renderer draws.
std::vector<RawLayer> Trimmed(const Character& doll) {
    std::vector<RawLayer> out;
    for (PartsSprite* layer : doll.gameObject().GetComponentsInChildren<PartsSprite>()) {
        if (!layer->isShown())
            continue;
        auto file = Resources::FindFile(layer->spritePath(), {".png"});
        auto pixels = file ? PixelBuffer::LoadPng(*file) : std::nullopt;
        if (!pixels)
            continue;
        Rect trim = layer->spriteRdr->sprite()->trimRect();
        // an accessory sorts inside its part's group, at the group's order
        auto* group = layer->gameObject().GetComponentInParent<SortingGroup>();
        float order = group && &group->gameObject() != &doll.gameObject()
                          ? group->sortingOrder() + layer->sortingOrder() / 100.0f
                          : float(layer->sortingOrder());
        out.push_back({Texture::FromPixels(*pixels), trim, layer->color(), order});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RawLayer& a, const RawLayer& b) { return a.order < b.order; });
    return out;
}

void RawDoll(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    Character* doll = MakeScene(w, h);
    std::vector<RawLayer> layers = Trimmed(*doll);
    doll->gameObject().SetActive(false);
    SDL_Renderer* r = RenderDevice::renderer();
    float scale = h / 2208.0f; // 100 reference pixels a unit, as the camera
    const float left = w / 2.0f - 512 * scale, top = h / 2.0f - 1024 * scale;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, RenderDevice::screenTarget());
        SDL_SetRenderDrawColor(r, 255, 240, 245, 255);
        SDL_RenderClear(r);
        for (auto& l : layers) {
            SDL_Texture* handle = l.texture->Handle();
            SDL_SetTextureColorMod(handle, Uint8(l.tint.r * 255), Uint8(l.tint.g * 255),
                                   Uint8(l.tint.b * 255));
            SDL_SetTextureAlphaMod(handle, Uint8(l.tint.a * 255));
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
            SDL_FRect dst{left + l.trim.x * scale, top + l.trim.y * scale, l.trim.width * scale,
                          l.trim.height * scale};
            SDL_RenderCopyF(r, handle, nullptr, &dst);
        }
        Finish();
    }
    state.counters["layers"] = double(layers.size());
}

void StillDoll(benchmark::State& state) {
    Character* doll = MakeScene(int(state.range(0)), int(state.range(1)));
    (void)doll;
    for (auto _ : state) {
        // forced to draw although nothing changed: the doll comes from its picture
        RenderSystem::Invalidate();
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.counters["draw_calls"] = RenderSystem::lastDrawCalls();
}

// The floor of a drawn frame: the backdrop cleared, no doll at all.
void EmptyFrame(benchmark::State& state) {
    Character* doll = MakeScene(int(state.range(0)), int(state.range(1)));
    doll->gameObject().SetActive(false);
    for (auto _ : state) {
        RenderSystem::Invalidate();
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
}

void StillDollIdle(benchmark::State& state) {
    Character* doll = MakeScene(int(state.range(0)), int(state.range(1)));
    (void)doll;
    uint64_t drawn = RenderSystem::drawnFrames();
    for (auto _ : state) {
        // the game's own still frame: nothing changed, so nothing is drawn
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
    state.counters["frames_drawn"] = double(RenderSystem::drawnFrames() - drawn);
}

// Each iteration the player taps the next of `items`: the record changes
// and the doll's layers are drawn, read back.
void TapEachInTurn(benchmark::State& state, Character& doll,
                   const std::vector<const CustomItemData*>& items) {
    size_t i = 0;
    for (auto _ : state) {
        const CustomItemData& item = *items[i++ % items.size()];
        UserCharacterState::WearItem(doll.userCharState, item);
        doll.SelectItem(item);
        FrameLoop::Step(1.0 / 60);
        Finish();
    }
}

void TappedDoll(benchmark::State& state) {
    Character* doll = MakeScene(int(state.range(0)), int(state.range(1)));
    const auto& hairs = CustomLoader::Instance().GetCustomItemDatas(CustomPartsType::hair);
    TapEachInTurn(state, *doll, hairs);
    state.counters["draw_calls"] = RenderSystem::lastDrawCalls();
}

// As TappedDoll with every hair picture already loaded (the player taps back
// and forth between items): the frame's drawing without decoding a new PNG.
void TappedDollWarm(benchmark::State& state) {
    Character* doll = MakeScene(int(state.range(0)), int(state.range(1)));
    const auto& hairs = CustomLoader::Instance().GetCustomItemDatas(CustomPartsType::hair);
    std::vector<std::shared_ptr<Sprite>> held;
    for (const CustomItemData* item : hairs) {
        held.push_back(Resources::Load<Sprite>(item->sprite));
        if (!item->subSprite.empty())
            held.push_back(Resources::Load<Sprite>(item->subSprite));
    }
    TapEachInTurn(state, *doll, hairs);
}

void CaptureThumbnail(benchmark::State& state) {
    MakeScene(621, 1104);
    CharCaptureMgr* mgr = CharCaptureMgr::Create();
    mgr->InitMgr();
    auto doll = std::make_shared<UserCharacterState>(testing_support::FullyDressed());
    for (auto _ : state) {
        // the three frames of one capture, the picture read back in the last
        mgr->StartCapture(doll);
        while (mgr->IsCapturing())
            FrameLoop::Step(1.0 / 60);
    }
    CharCaptureMgr::ResetStatics();
}

// The thumbnails' memory, measured in a child process of its own (this
// program started again with --thumbnails-child): resident memory does not
// go down when freed pages stay with the allocator, so figures taken after
// other benchmarks in this process would depend on what ran before. The
// child prints its three figures on one line.
int ThumbnailsChild() {
    MakeScene(621, 1104);
    CharCaptureMgr* mgr = CharCaptureMgr::Create();
    mgr->InitMgr();
    double before = ResidentMegabytes();
    std::vector<std::shared_ptr<UserCharacterState>> dolls;
    for (int i = 0; i < 100; ++i)
        dolls.push_back(std::make_shared<UserCharacterState>(testing_support::FullyDressed()));
    mgr->CaptureAll(dolls);
    while (mgr->IsCapturing())
        FrameLoop::Step(1.0 / 60);
    double held = ResidentMegabytes();
    // the same doll saved 100 times: its old thumbnails go
    for (int i = 0; i < 100; ++i) {
        mgr->StartCapture(dolls[0]);
        while (mgr->IsCapturing())
            FrameLoop::Step(1.0 / 60);
    }
    double resaved = ResidentMegabytes();
    dolls.clear();
    double freed = ResidentMegabytes();
    std::printf("%f %f %f\n", held - before, resaved - held, freed - before);
    CharCaptureMgr::ResetStatics();
    FrameLoop::ResetWorld();
    return 0;
}

void HundredThumbnails(benchmark::State& state) {
    for (auto _ : state) {
        std::string command = fs::canonical("/proc/self/exe").string() + " --thumbnails-child";
        FILE* child = popen(command.c_str(), "r");
        double held = 0, resaved = 0, freed = 0;
        int read = child ? std::fscanf(child, "%lf %lf %lf", &held, &resaved, &freed) : 0;
        int status = child ? pclose(child) : -1;
        if (read != 3 || status != 0) {
            state.SkipWithError("the child process measuring the thumbnails failed");
            return;
        }
        state.counters["MB_100_thumbnails"] = held;
        state.counters["MB_after_100_saves"] = resaved;
        state.counters["MB_after_freeing"] = freed;
    }
}

} // namespace

BENCHMARK(RawDoll)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(StillDoll)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyFrame)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(StillDollIdle)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(TappedDoll)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(TappedDollWarm)->Args({621, 1104})->Args({1242, 2208})->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(HundredThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--thumbnails-child") == 0)
        return ThumbnailsChild();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scene goes before the program's statics do.
    FrameLoop::ResetWorld();
    return 0;
}
