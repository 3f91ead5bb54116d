// The stored doll list: any stored text reads into some dolls without a
// crash, and what is written back reads again to the same text.
#include "FuzzSupport.h"
#include "catalog/StoredList.h"
#include "userdata/UserCharacterLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StoredReadReport report;
    auto dolls = UserCharacterLoader::ParseCharStates(FuzzText(data, size), &report);
    std::string written = UserCharacterLoader::WriteCharStates(dolls);
    StoredReadReport again;
    auto back = UserCharacterLoader::ParseCharStates(written, &again);
    FUZZ_CHECK(!again.HadErrors());
    FUZZ_CHECK(back.size() == dolls.size());
    FUZZ_CHECK(UserCharacterLoader::WriteCharStates(back) == written);
    return 0;
}
