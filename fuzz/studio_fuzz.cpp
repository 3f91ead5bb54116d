// The stored studio composition and unlocks: read without a crash, and what
// is written back reads again to the same text (floats included).
#include "FuzzSupport.h"
#include "catalog/StoredList.h"
#include "userdata/UserStudioLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = FuzzText(data, size);
    StoredReadReport report;
    auto objects = UserStudioLoader::ParseObjectDatas(text, &report);
    std::string written = UserStudioLoader::WriteObjectDatas(objects);
    StoredReadReport again;
    auto back = UserStudioLoader::ParseObjectDatas(written, &again);
    FUZZ_CHECK(!again.HadErrors());
    FUZZ_CHECK(UserStudioLoader::WriteObjectDatas(back) == written);

    auto unlocks = UserStudioLoader::ParseItemStates(text, &report);
    std::string unlocksText = UserStudioLoader::WriteItemStates(unlocks);
    FUZZ_CHECK(UserStudioLoader::WriteItemStates(
                   UserStudioLoader::ParseItemStates(unlocksText, &again)) == unlocksText);
    return 0;
}
