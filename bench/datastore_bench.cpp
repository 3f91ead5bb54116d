// How long one write to the player store takes: a 2 KB value (a few saved
// dolls) and a 200 KB value (a doll list of 100 dolls), each sealed and
// committed before it returns. The engine's plain preference store, which
// commits the same way without sealing, is measured in the same run as the
// baseline.
#include "catalog/LocalLoader.h"
#include "engine/core/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "userdata/UserCharacterLoader.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A data folder of its own for the run.
struct BenchStore {
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wendle-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::Log::SetConsole(false);
        engine::Database::CloseMain();
        engine::Paths::SetDataDir(dir);
        engine::Prefs::Reload();
        LocalLoader::Instance().Reload();
    }
    ~BenchStore() {
        engine::Database::CloseMain();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

BenchStore& Store() {
    static BenchStore store;
    return store;
}

// A doll list of `count` dolls each wearing something on every part type.
std::string DollList(int count) {
    std::vector<std::shared_ptr<UserCharacterState>> dolls;
    for (int i = 0; i < count; ++i) {
        auto doll = std::make_shared<UserCharacterState>();
        doll->idx = i;
        doll->name = "doll number " + std::to_string(i);
        for (int p = 0; p < kCustomPartsTypeCount; ++p) {
            UserCharacterCustomItemState state;
            state.partsType = static_cast<CustomPartsType>(p);
            state.keys = {std::string(EnumName(state.partsType)) + "_item_0" +
                              std::to_string(p % 7),
                          "extra_" + std::to_string(i)};
            state.color = {0.5f, 0.25f, 1.0f, 1.0f};
            doll->AddUserCustomCharacterState(state);
        }
        dolls.push_back(std::move(doll));
    }
    return UserCharacterLoader::WriteCharStates(dolls);
}

std::string ValueOfSize(size_t bytes) {
    std::string text = DollList(static_cast<int>(bytes / 2000) + 1);
    text.resize(bytes);
    return text;
}

void BM_LocalLoaderSetStr(benchmark::State& state) {
    Store();
    std::string value = state.range(0) == 200 ? DollList(100) : ValueOfSize(2 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalLoader::Instance().SetStr("USER_CHARACTER_STATE_IDX", value));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(value.size()));
    state.counters["value_bytes"] = static_cast<double>(value.size());
}

void BM_PrefsSetStringBaseline(benchmark::State& state) {
    Store();
    std::string value = state.range(0) == 200 ? DollList(100) : ValueOfSize(2 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Prefs::SetString("BASELINE", value));
    state.counters["value_bytes"] = static_cast<double>(value.size());
}

} // namespace

BENCHMARK(BM_LocalLoaderSetStr)
    ->Arg(2)
    ->Arg(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSetStringBaseline)
    ->Arg(2)
    ->Arg(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
