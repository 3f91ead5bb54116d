// Doll codes: any pasted text is refused or read into a doll whose own code
// reads back to the same doll.
#include "FuzzSupport.h"
#include "userdata/DollCode.h"
#include "userdata/UserCharacterLoader.h"

namespace {

PictureMemory::Catalogue FuzzCatalogue() {
    PictureMemory::Catalogue c;
    c.hasDressUpItem = [](CustomPartsType, std::string_view key) {
        return !key.empty() && key.size() < 16;
    };
    c.isMultiParts = [](CustomPartsType type) { return type == CustomPartsType::over_accessory; };
    c.hasStudioItem = [](StudioObjectType, std::string_view) { return true; };
    return c;
}

std::string Likeness(const UserCharacterState& doll) {
    auto copy = std::make_shared<UserCharacterState>(doll);
    copy->idx = 0;
    return UserCharacterLoader::WriteCharStates({copy});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const PictureMemory::Catalogue catalogue = FuzzCatalogue();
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
    FUZZ_CHECK(Likeness(*again.contents.doll) == Likeness(*r.contents.doll));
    return 0;
}
