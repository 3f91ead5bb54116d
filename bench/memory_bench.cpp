// Memory of the real program, each figure in its own child process so that
// nothing that ran before in this process (or in an earlier benchmark) is
// counted. Each benchmark starts the game with an automation script and reads
// the child's peak resident memory from the kernel (wait4), and in the same
// run starts a bare SDL process (this benchmark program itself, "--bare")
// that opens the same renderer with the same picture size and draws a frame:
// what SDL and the driver cost on their own.
//
//   EditorBrowsedOneSave   the editor with every menu opened and one doll saved
//                          (/renderer/0 with sound, as a player has it;
//                          /renderer/1 a muted run, --mute)
//   EditorHundredSaves     the same, then the doll saved 99 more times (each
//                          save goes to the studio; its edit button comes
//                          back): the peak should stay flat (per_save_mb,
//                          against one save and the same way back)
//   TitleHundredDolls      the title with 100 saved dolls (made once per run
//                          by 100 short editor runs on one data folder)
//   StartToTitle           not memory: the time from the program's start to
//                          its title, and its slowest frame on the way
//
// WENDLE_GAME=/path/to/wendle measures another build of the game.
//
// Counters: ours_mb (the game's peak), raw_mb (the bare process's), ratio,
// and above_mb (ours − raw) against goal_mb. /0 is OpenGL, /1 software.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 621, kHeight = 1104;
constexpr double kGoalAboveBareMb = 60;
// The title's first start shows this version's update notice once.
const char* const kNow = "2026-12-24T10:00:00";
constexpr double kThumbnailMb = 512.0 * 512 * 4 / (1024 * 1024);
const char* const kMenus[] = {"skin", "hair",  "eye",      "eyebrow", "mouth",    "top",
                              "coat", "pant",  "onepiece", "shoes",   "facedeco", "accessory",
                              "wing", "lumio", "bag",      "mypet",   "noble",    "christmas"};

std::string g_self;

const char* RendererName(int r) {
    return r == 0 ? "gl" : "software";
}

// The bare process: SDL's off-screen driver with its OpenGL renderer (EGL on
// Mesa's CPU rasteriser), or the software renderer on the dummy driver, as
// the game opens them; one target of the picture size, cleared, one texture
// of that size drawn into it, read back.
int BareMain(const char* renderer) {
    bool gl = std::strcmp(renderer, "gl") == 0;
    if (gl)
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, gl ? "offscreen" : "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 3;
    if (gl)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight,
                                     SDL_WINDOW_HIDDEN | (gl ? SDL_WINDOW_OPENGL : 0));
    SDL_Renderer* r =
        w ? SDL_CreateRenderer(w, -1, gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
          : nullptr;
    if (r == nullptr)
        return 4;
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_Texture* picture =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0xff8040c0u);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
    for (int frame = 0; frame < 10; ++frame) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, picture, nullptr, nullptr);
    }
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// Runs a command to its end; its peak resident memory in MB, or a negative
// number when it did not run or failed. `wallMs`, when given, gets its time
// from start to end.
double PeakMb(const std::vector<std::string>& args, const std::string& log,
              double* wallMs = nullptr) {
    auto started = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (FILE* out = std::fopen(log.c_str(), "w")) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return -1;
    if (wallMs)
        *wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -static_cast<double>(WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return usage.ru_maxrss / 1024.0;
}

fs::path WorkDir() {
    static fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("wendle_memory_bench_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string WriteScript(const std::string& name, const std::vector<std::string>& lines) {
    fs::path file = WorkDir() / name;
    std::ofstream out(file);
    for (const std::string& l : lines)
        out << l << '\n';
    return file.string();
}

void Save(std::vector<std::string>& s) {
    s.insert(s.end(), {"tap //CustomCanvas/SaveBtn", "wait-until //YesBtn active 5",
                       "wait-frames 5", "tap //YesBtn", "wait-frames 30"});
}

std::vector<std::string> BrowseEveryMenu() {
    std::vector<std::string> s = {"wait-scene Custom 10",
                                  "wait-until //CustomCanvas/ItemPanel active 5", "wait-frames 5"};
    int shown = 0;
    for (const char* m : kMenus) {
        // Six buttons fit the row; the rest are scrolled in six at a time.
        if (shown > 0 && shown % 6 == 0)
            s.insert(s.end(), {"drag //MenuView -560 0 20", "wait-frames 40"});
        s.push_back(std::string("tap //MenuBtn_") + m);
        s.push_back("wait-frames 10");
        ++shown;
    }
    return s;
}

// The game's command line. Runs have sound as a player's do (headless, the
// sound is mixed silently on the game clock) unless `muted`.
std::vector<std::string> Game(int renderer, const fs::path& data, const std::string& script,
                              std::vector<std::string> extra = {}, bool muted = false) {
    // WENDLE_GAME names another build of the game (to compare two builds).
    const char* game = std::getenv("WENDLE_GAME");
    std::vector<std::string> a = {game ? game : WENDLE_GAME_BINARY,
                                  "--headless",
                                  "--renderer",
                                  RendererName(renderer),
                                  "--data-dir",
                                  data.string(),
                                  "--seed",
                                  "3",
                                  "--ads",
                                  "fill=0",
                                  "--script",
                                  script};
    if (muted)
        a.push_back("--mute");
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

double Bare(int renderer) {
    return PeakMb({g_self, "--bare", RendererName(renderer)},
                  (WorkDir() / (std::string("bare_") + RendererName(renderer) + ".log")).string());
}

// The game started in the editor on a fresh data folder of its own (the
// doll of slot 0) running `script`; its peak in MB, negative on failure.
double EditorPeakMb(int renderer, const std::string& name, const std::string& script,
                    bool muted = false) {
    fs::path data = WorkDir() / (name + "_" + RendererName(renderer));
    fs::remove_all(data);
    return PeakMb(Game(renderer, data, script, {"--scene", "Custom", "--slot", "0"}, muted),
                  data.string() + ".log");
}

void Report(benchmark::State& state, double ours, double raw, double goalAbove) {
    if (ours < 0 || raw < 0) {
        state.SkipWithError("a child process failed; see the logs in the work folder");
        return;
    }
    state.counters["ours_mb"] = ours;
    state.counters["raw_mb"] = raw;
    state.counters["ratio"] = ours / raw;
    state.counters["above_mb"] = ours - raw;
    state.counters["goal_mb"] = goalAbove;
}

void EditorBrowsedOneSave(benchmark::State& state) {
    const int renderer = static_cast<int>(state.range(0));
    std::vector<std::string> s = BrowseEveryMenu();
    Save(s);
    s.push_back("quit");
    std::string script = WriteScript("browse_save.txt", s);
    for (auto _ : state) {
        double raw = Bare(renderer);
        double ours = EditorPeakMb(renderer, "browse", script, state.range(1) != 0);
        Report(state, ours, raw, kGoalAboveBareMb);
    }
}

// A save leaves for the studio: the first time its welcome notice is put
// away for good; then the doll's edit button brings the editor back.
void SaveToStudio(std::vector<std::string>& s, bool first) {
    Save(s);
    s.insert(s.end(), {"wait-scene Studio 10", "wait-until //Doll_0/EditBtn active 10"});
    if (first)
        s.insert(s.end(), {"wait-until //StudioEnterCanvas/ContentBg/NeverSeeBtn active 10",
                           "tap //StudioEnterCanvas/ContentBg/NeverSeeBtn", "wait-frames 20"});
}
void BackToEditor(std::vector<std::string>& s) {
    s.insert(s.end(), {"tap //Doll_0/EditBtn", "wait-scene Custom 10",
                       "wait-until //CustomCanvas/SaveBtn active 10", "wait-frames 5"});
}

void EditorHundredSaves(benchmark::State& state) {
    const int renderer = static_cast<int>(state.range(0));
    std::vector<std::string> one = BrowseEveryMenu();
    SaveToStudio(one, true);
    std::vector<std::string> hundred = one;
    for (int i = 1; i < 100; ++i) {
        BackToEditor(hundred);
        SaveToStudio(hundred, false);
    }
    // Both runs go back to the editor at the end, so they end on the same
    // screens and differ by the saves alone.
    BackToEditor(one);
    BackToEditor(hundred);
    one.push_back("quit");
    hundred.push_back("quit");
    std::string oneScript = WriteScript("save_1.txt", one);
    std::string hundredScript = WriteScript("save_100.txt", hundred);
    for (auto _ : state) {
        double raw = Bare(renderer);
        double first = EditorPeakMb(renderer, "save_1", oneScript);
        double ours = EditorPeakMb(renderer, "save_100", hundredScript);
        Report(state, ours, raw, kGoalAboveBareMb);
        state.counters["one_save_mb"] = first;
        state.counters["per_save_mb"] = (ours - first) / 99;
        state.counters["per_save_goal_mb"] = kThumbnailMb;
    }
}

// One data folder with 100 dolls, made once per run and renderer.
fs::path HundredDolls(int renderer) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(renderer); it != made.end())
        return it->second;
    fs::path data = WorkDir() / ("dolls_" + std::to_string(renderer));
    fs::remove_all(data);
    std::vector<std::string> s = {"wait-scene Custom 10", "wait-frames 5"};
    Save(s);
    s.push_back("quit");
    std::string script = WriteScript("save_slot.txt", s);
    for (int slot = 0; slot < 100; ++slot)
        if (PeakMb(
                Game(renderer, data, script, {"--scene", "Custom", "--slot", std::to_string(slot)}),
                data.string() + "_make.log") < 0)
            return {};
    made[renderer] = data;
    return data;
}

// A first start at the title: the terms agreed, an old enough birth year.
std::vector<std::string> FirstStartToTitle() {
    return {"wait-scene Title 20",
            "wait-until //Permission/Base/Popup active 5",
            "tap //Permission/Base/Popup/ContentBg/AllAgreeBtn",
            "wait-until //UpdateNoticeCanvas active 5",
            "wait-frames 15",
            "tap //UpdateNoticeCanvas/ContentBg/OkBtn",
            "wait-until //CheckAgeCanvas active 5",
            "wait-frames 5",
            "tap //CheckAgeCanvas/ContentBg/UpBtn",
            "wait-frames 20",
            "tap //CheckAgeCanvas/ContentBg/OkBtn",
            "wait-until //AgreeAgeTermCanvas active 5",
            "wait-frames 20",
            "tap //AgreeAgeTermCanvas/ContentBg/YesBtn",
            "wait-until //TitleCanvas/StartBtn active 5"};
}

void TitleHundredDolls(benchmark::State& state) {
    const int renderer = static_cast<int>(state.range(0));
    std::vector<std::string> s = FirstStartToTitle();
    s.insert(s.end(), {"wait-frames 120", "quit"});
    std::string script = WriteScript("title.txt", s);
    fs::path data = HundredDolls(renderer);
    if (data.empty()) {
        state.SkipWithError("the 100 dolls could not be saved");
        return;
    }
    for (auto _ : state) {
        double raw = Bare(renderer);
        double ours =
            PeakMb(Game(renderer, data, script, {"--now", kNow}), WorkDir() / "title.log");
        Report(state, ours, raw, kGoalAboveBareMb + 100 * kThumbnailMb);
    }
}

// The value of `key=` in the automation's last "timing" line of a log.
double TimingValue(const std::string& log, const std::string& key) {
    std::ifstream in(log);
    double value = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("timing ", 0) != 0)
            continue;
        size_t at = line.find(" " + key + "=");
        if (at != std::string::npos)
            value = std::atof(line.c_str() + at + key.size() + 2);
    }
    return value;
}

// Start-up: the real program started on a data folder whose first start is
// done, from its start to the title's start button (the boot's logo and
// waits run on the fixed frame clock, so only their frames' work counts),
// against the bare SDL process (video, renderer, one frame) in the same run.
// Counters: ours_ms (the wall clock to the title, by the program's own
// `timing`), raw_ms (the bare process, start to end), ratio, above_ms, and
// longest_frame_ms (the slowest frame on the way, goal one frame).
void StartToTitle(benchmark::State& state) {
    const int renderer = static_cast<int>(state.range(0));
    fs::path data = WorkDir() / ("start_" + std::to_string(renderer));
    fs::remove_all(data);
    std::vector<std::string> first = FirstStartToTitle();
    first.push_back("quit");
    if (PeakMb(Game(renderer, data, WriteScript("first_start.txt", first), {"--now", kNow}),
               data.string() + "_first.log") < 0) {
        state.SkipWithError("the first start did not reach the title");
        return;
    }
    std::string script = WriteScript(
        "to_title.txt",
        {"wait-scene Title 20", "wait-until //TitleCanvas/StartBtn active 10", "timing", "quit"});
    double oursTotal = 0, rawTotal = 0, longest = 0;
    int runs = 0;
    for (auto _ : state) {
        double rawMs = 0;
        if (PeakMb({g_self, "--bare", RendererName(renderer)}, (WorkDir() / "bare.log").string(),
                   &rawMs) < 0) {
            state.SkipWithError("the bare process failed");
            return;
        }
        std::string log = data.string() + "_title.log";
        if (PeakMb(Game(renderer, data, script, {"--now", kNow}), log) < 0) {
            state.SkipWithError("the game did not reach the title; see the log");
            return;
        }
        double ours = TimingValue(log, "wall_ms");
        oursTotal += ours;
        rawTotal += rawMs;
        longest = std::max(longest, TimingValue(log, "longest_frame_ms"));
        ++runs;
        state.SetIterationTime(ours / 1000);
    }
    state.counters["ours_ms"] = oursTotal / runs;
    state.counters["raw_ms"] = rawTotal / runs;
    state.counters["ratio"] = rawTotal > 0 ? oursTotal / rawTotal : 0;
    state.counters["above_ms"] = (oursTotal - rawTotal) / runs;
    state.counters["goal_above_ms"] = 500;
    state.counters["longest_frame_ms"] = longest;
}

void Renderers(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(EditorBrowsedOneSave)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EditorHundredSaves)->Apply(Renderers);
BENCHMARK(TitleHundredDolls)->Apply(Renderers);
BENCHMARK(StartToTitle)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0)
        return BareMain(argv[2]);
    g_self = fs::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(WorkDir(), ec);
    return 0;
}
