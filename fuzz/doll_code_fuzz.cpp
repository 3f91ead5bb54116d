// Doll codes: any pasted text is refused or read into a doll whose own code
// reads back to the same doll.
#include "FuzzSupport.h"
#include "PictureFuzzCatalogue.h"
#include "userdata/DollCode.h"
#include "userdata/UserCharacterLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const PictureMemory::Catalogue catalogue = PictureFuzzCatalogue();
    std::string_view text = FuzzText(data, size);
    DollCode::Decoded decoded = DollCode::Decode(text);
    FUZZ_CHECK(decoded.problem == PictureMemory::Problem::none || decoded.text.empty());
    FUZZ_CHECK(decoded.text.size() <= DollCode::kMaxTextBytes);
    // Any memory text also makes a code that decodes back to that text.
    if (size <= 4096) {
        DollCode::Decoded back = DollCode::Decode(DollCode::FromText(text));
        FUZZ_CHECK(back.problem == PictureMemory::Problem::none && back.text == text);
    }
    PictureMemory::Reading r = DollCode::Read(text, catalogue);
    if (!r.ok()) {
        FUZZ_CHECK(!r.contents.doll);
        return 0;
    }
    FUZZ_CHECK(r.contents.kind == PictureMemory::Kind::doll && r.contents.doll);
    std::string code = DollCode::Make(*r.contents.doll);
    PictureMemory::Reading again = DollCode::Read(code, catalogue);
    FUZZ_CHECK(again.ok() && again.contents.doll);
    FUZZ_CHECK(PictureMemory::Likeness(*again.contents.doll) ==
               PictureMemory::Likeness(*r.contents.doll));
    return 0;
}
