// A picture's memory: any bytes, as a PNG file or as the chunk's text, are
// either refused or read into a doll or composition that writes back into a
// text reading the same again.
#include "FuzzSupport.h"
#include "PictureFuzzCatalogue.h"
#include "capture/PicturePng.h"
#include "engine/render/PngText.h"
#include "userdata/PictureMemory.h"
#include "userdata/UserCharacterLoader.h"

#include <vector>

namespace {

// Checks one text. A refused reading must carry no doll and no objects. An accepted one is written
// out from its contents and read again: a doll must keep its Likeness, a composition must be
// accepted again with the same number of objects.
void CheckRoundTrip(std::string_view text, const PictureMemory::Catalogue& catalogue) {
    PictureMemory::Reading r = PictureMemory::Read(text, catalogue);
    if (!r.ok()) {
        FUZZ_CHECK(!r.contents.doll && r.contents.objects.empty() && r.contents.dolls.empty());
        return;
    }
    if (r.contents.kind == PictureMemory::Kind::doll) {
        FUZZ_CHECK(r.contents.doll != nullptr);
        PictureMemory::Reading again =
            PictureMemory::Read(PictureMemory::ForDoll(*r.contents.doll), catalogue);
        FUZZ_CHECK(again.ok() && again.contents.doll);
        FUZZ_CHECK(PictureMemory::Likeness(*again.contents.doll) ==
                   PictureMemory::Likeness(*r.contents.doll));
        return;
    }
    // ForComposition takes shared pointers while the reading holds plain objects, so each one is
    // copied into its own allocation first.
    std::vector<std::shared_ptr<UserStudioObjectData>> objects;
    for (const auto& o : r.contents.objects)
        objects.push_back(std::make_shared<UserStudioObjectData>(o));
    const std::string written = PictureMemory::ForComposition(objects, r.contents.dolls);
    PictureMemory::Reading again = PictureMemory::Read(written, catalogue);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.contents.objects.size() == r.contents.objects.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the catalogue's callbacks are built once and not again for each input.
    static const PictureMemory::Catalogue catalogue = PictureFuzzCatalogue();
    engine::PngTextRead chunk =
        engine::ReadPngText({data, size}, PicturePng::kMemoryKeyword, PictureMemory::kMaxTextBytes);
    // Any status other than found must come with empty text, and found text must keep to the limit
    // given to the reader.
    FUZZ_CHECK(chunk.status == engine::PngTextStatus::found || chunk.text.empty());
    FUZZ_CHECK(chunk.text.size() <= PictureMemory::kMaxTextBytes);
    if (chunk.status == engine::PngTextStatus::found)
        CheckRoundTrip(chunk.text, catalogue);
    // The raw bytes also go in as memory text, because random input is seldom a valid PNG and
    // would rarely get this far through a chunk.
    CheckRoundTrip(FuzzText(data, size), catalogue);
    return 0;
}
