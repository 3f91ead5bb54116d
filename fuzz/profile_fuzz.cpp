// The profile file: any content either decodes or is refused; a profile
// that reads writes back to text that reads to the same profile.
#include "FuzzSupport.h"
#include "catalog/FileSaveUtil.h"
#include "userdata/core/UserData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view raw = FuzzText(data, size);
    std::string text;
    if (Vantorra::Core::FileSaveUtil::DecodeText(raw, text)) {
        // what decodes encodes back to text that decodes the same
        std::string again;
        FUZZ_CHECK(Vantorra::Core::FileSaveUtil::DecodeText(
            Vantorra::Core::FileSaveUtil::EncodeText(text), again));
        FUZZ_CHECK(again == text);
    }
    for (const std::string& candidate : {text, std::string(raw)}) {
        Vantorra::Core::UserData profile;
        if (!Vantorra::Core::UserData::FromJson(candidate, profile))
            continue;
        std::string json = profile.ToJson();
        Vantorra::Core::UserData back;
        FUZZ_CHECK(Vantorra::Core::UserData::FromJson(json, back));
        FUZZ_CHECK(back.ToJson() == json);
    }
    return 0;
}
