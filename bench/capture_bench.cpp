// The studio's camera and the photo picker, on the 621×1104 headless
// picture, against raw SDL doing the same work in the same run.
//
//   CaptureRead          the main thread's part of a full-screen picture: the
//                        screen read back and cut to the game's area (paired
//                        with a raw SDL_RenderReadPixels of the picture)
//   CaptureEncode        the worker's part: the 621×1104 picture encoded as
//                        PNG (paired with a raw IMG_SavePNG_RW of it)
//   CaptureToGallery     a whole full-screen picture from the tap on the
//                        camera's button to its file in the gallery (a real
//                        folder), encoded on the calling thread
//   FramesWhileEncoding  the studio's frames while a picture is encoded on
//                        the worker thread: max_frame_ms is the longest;
//                        max_redraw_frame_ms the longest of as many frames
//                        that redraw the whole screen with nothing encoded
//   PhotoLoad/png|jpeg   a 4,000 × 3,000 photo read, checked and scaled to
//                        the stage (paired with a raw IMG_Load of the file);
//                        peak_MB_above: the peak resident memory above what
//                        the process held before the load
#include "bench/BenchSupport.h"
#include "capture/CaptureCanvas.h"
#include "capture/CaptureMgr.h"
#include "capture/PicturePng.h"
#include "capture/PictureWorker.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/PhotoFile.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "platform/gallery/Gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

using namespace engine;
using bench_support::DataFolder;
using bench_support::Finish;
using bench_support::Paired;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 621, kHeight = 1104;
constexpr double kFrame = 1.0 / 60;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A pictures folder of its own for the run.
struct PicturesFolder {
    PicturesFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wendle-bench-pics-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            dir = made;
        platform::Gallery::SetInstance(std::make_unique<platform::DesktopGallery>(dir));
    }
    ~PicturesFolder() {
        platform::Gallery::SetInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

// The studio with a background, stickers and bubbles on the stage.
std::string Composition() {
    std::string composition = R"([{"key":"bg_castle","type":"bg","pos_x":0,"pos_y":0,)"
                              R"("rot_x":0,"rot_y":0,"rot_z":0,"scale_x":0,"scale_y":0,)"
                              R"("siblingIndex":0})";
    for (int i = 0; i < 30; ++i)
        composition += ",{\"key\":\"" + std::string(i % 2 ? "sticker_heart_a" : "bubble_round") +
                       "\",\"type\":\"" + (i % 2 ? "sticker" : "speechbubble") +
                       "\",\"pos_x\":" + std::to_string((i * 97) % 1000 - 500) +
                       ",\"pos_y\":" + std::to_string((i * 61) % 1600 - 900) +
                       R"(,"rot_x":0,"rot_y":0,"rot_z":0,"scale_x":1,"scale_y":1,"siblingIndex":)" +
                       std::to_string(i + 1) + (i % 2 ? "" : ",\"addInfo\":\"Hi!\"") + "}";
    return composition + "]";
}

void OpenStudio() {
    bench_support::OpenStudio(kWidth, kHeight, Composition);
}

using bench_support::CloseStudio;

// The capture screen up in the full ratio, ready to take.
CaptureCanvas* OpenCameraFull() {
    CaptureMgr* mgr = CaptureMgr::Instance();
    mgr->activeCoveredScreen(false);
    mgr->captureCanvas->OpenCapture();
    mgr->captureCanvas->OnClickedRatio();
    FrameLoop::StepFrames(20, kFrame);
    return mgr->captureCanvas.Get();
}

void CaptureRead(benchmark::State& state) {
    DataFolder data;
    OpenStudio();
    Paired paired;
    const Rect area = CaptureMgr::GameArea();
    for (auto _ : state) {
        paired.Frame(
            state,
            [] {
                std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
                SDL_SetRenderTarget(RenderDevice::renderer(), RenderDevice::screenTarget());
                SDL_RenderReadPixels(RenderDevice::renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                     px.data(), kWidth * 4);
                SDL_SetRenderTarget(RenderDevice::renderer(), nullptr);
                benchmark::DoNotOptimize(px.data());
            },
            [&] {
                Rect r = CaptureMgr::ReadRect(area, -1, -1, 0, 0);
                std::optional<PixelBuffer> screen = ReadScreenPixels();
                benchmark::DoNotOptimize(screen->data());
                benchmark::DoNotOptimize(r);
            });
    }
    paired.Report(state);
    CloseStudio();
}

PixelBuffer StudioPicture() {
    std::optional<PixelBuffer> screen = ReadScreenPixels();
    for (int y = 0; y < screen->height(); ++y)
        for (int x = 0; x < screen->width(); ++x) {
            Color32 c = screen->At(x, y);
            c.a = 255;
            screen->Set(x, y, c);
        }
    return *screen;
}

void CaptureEncode(benchmark::State& state) {
    DataFolder data;
    OpenStudio();
    PixelBuffer picture = StudioPicture();
    Paired paired;
    size_t bytes = 0;
    for (auto _ : state) {
        paired.Frame(
            state,
            [&] {
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
                    picture.data(), picture.width(), picture.height(), 32, picture.pitch(),
                    SDL_PIXELFORMAT_RGBA32);
                SDL_RWops* rw = SDL_RWFromFile("/dev/null", "wb");
                IMG_SavePNG_RW(s, rw, 1);
                SDL_FreeSurface(s);
            },
            [&] {
                std::vector<uint8_t> png = PicturePng::Encode(picture);
                bytes = png.size();
                benchmark::DoNotOptimize(png.data());
            });
    }
    paired.Report(state);
    state.counters["png_KB"] = double(bytes) / 1024;
    CloseStudio();
}

void CaptureToGallery(benchmark::State& state) {
    DataFolder data;
    PicturesFolder pictures;
    OpenStudio();
    PictureWorker::SetInline(true);
    CaptureCanvas* screen = OpenCameraFull();
    for (auto _ : state) {
        auto t0 = Clock::now();
        screen->OnClickedCapture();
        int frames = 0;
        while ((screen->IsTaking() || CaptureMgr::Instance()->onCapture) && frames < 100) {
            FrameLoop::Step(kFrame);
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        state.counters["frames"] = frames;
    }
    PictureWorker::SetInline(false);
    CloseStudio();
}

void FramesWhileEncoding(benchmark::State& state) {
    DataFolder data;
    PicturesFolder pictures;
    OpenStudio();
    PictureWorker::SetInline(false);
    CaptureCanvas* screen = OpenCameraFull();
    double longest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        screen->OnClickedCapture();
        while (screen->IsTaking() || CaptureMgr::Instance()->onCapture) {
            auto f0 = Clock::now();
            FrameLoop::Step(kFrame);
            Finish();
            const double ms = Ms(Clock::now() - f0);
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["max_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = frames ? total / frames : 0;
    state.counters["frames"] = frames;
    // The same screen redrawn whole each frame with nothing encoded, for
    // comparison on this machine now (the flash frames redraw it whole).
    double redrawLongest = 0;
    for (int i = 0; i < frames; ++i) {
        auto f0 = Clock::now();
        RenderSystem::Invalidate();
        FrameLoop::Step(kFrame);
        Finish();
        redrawLongest = std::max(redrawLongest, Ms(Clock::now() - f0));
    }
    state.counters["max_redraw_frame_ms"] = redrawLongest;
    CloseStudio();
}

// Resident memory now and the peak since the last reset, in MB.
double ResidentMB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A 4,000 × 3,000 photo with detail everywhere (noise over gradients), as
// PNG or JPEG, written once per run.
std::filesystem::path Photo(const std::filesystem::path& dir, bool jpeg) {
    const std::filesystem::path file = dir / (jpeg ? "photo.jpg" : "photo.png");
    if (std::filesystem::exists(file))
        return file;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4000, 3000, 24, SDL_PIXELFORMAT_RGB24);
    std::mt19937 noise(7);
    for (int y = 0; y < 3000; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 4000; ++x) {
            const int n = int(noise() % 40);
            row[x * 3] = uint8_t((x * 255 / 4000 + n) % 256);
            row[x * 3 + 1] = uint8_t((y * 255 / 3000 + n) % 256);
            row[x * 3 + 2] = uint8_t((x + y) % 256);
        }
    }
    if (jpeg)
        IMG_SaveJPG(s, file.c_str(), 90);
    else
        IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
}

void PhotoLoad(benchmark::State& state) {
    DataFolder data;
    static PicturesFolder folder;
    const bool jpeg = state.range(0) == 1;
    const std::filesystem::path file = Photo(folder.dir, jpeg);
    RenderDevice::EnsureHeadless(kWidth, kHeight);
    Paired paired;
    double peakAbove = 0;
    int w = 0, h = 0;
    for (auto _ : state) {
        paired.Frame(
            state,
            [&] {
                SDL_Surface* s = IMG_Load(file.c_str());
                benchmark::DoNotOptimize(s);
                SDL_FreeSurface(s);
            },
            [&] {
                const double before = ResidentMB("VmRSS:");
                ResetPeak();
                engine::PhotoLoadResult r = engine::PhotoFile::Load(file, 1242, 2208);
                peakAbove = std::max(peakAbove, ResidentMB("VmHWM:") - before);
                w = r.pixels.width();
                h = r.pixels.height();
            });
    }
    paired.Report(state);
    state.counters["peak_MB_above"] = peakAbove;
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / (1 << 20);
    state.counters["out_w"] = w;
    state.counters["out_h"] = h;
}

} // namespace

BENCHMARK(CaptureRead)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureEncode)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CaptureToGallery)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FramesWhileEncoding)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PhotoLoad)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
