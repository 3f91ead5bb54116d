// The stored ownership list: reads without a crash and round-trips.
#include "FuzzSupport.h"
#include "catalog/StoredList.h"
#include "userdata/UserCustomLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StoredReadReport report;
    auto states = UserCustomLoader::ParseItemStates(FuzzText(data, size), &report);
    std::string written = UserCustomLoader::WriteItemStates(states);
    StoredReadReport again;
    auto back = UserCustomLoader::ParseItemStates(written, &again);
    // The first report may hold errors, since fuzzed text is often bad, but the second reads the
    // writer's own text and must be clear. Comparing the two written texts lets the first read
    // drop bad members.
    FUZZ_CHECK(!again.HadErrors());
    FUZZ_CHECK(UserCustomLoader::WriteItemStates(back) == written);
    return 0;
}
