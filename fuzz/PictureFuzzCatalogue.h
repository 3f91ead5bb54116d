#pragma once

#include "userdata/PictureMemory.h"

// The catalogue the picture-memory and doll-code targets read against: it
// knows every short key, so fuzzed records get past the key checks and on
// into the record readers.
inline PictureMemory::Catalogue PictureFuzzCatalogue() {
    PictureMemory::Catalogue c;
    c.hasDressUpItem = [](CustomPartsType, std::string_view key) {
        return !key.empty() && key.size() < 16;
    };
    c.isMultiParts = [](CustomPartsType type) {
        return type == CustomPartsType::on_body_accessory ||
               type == CustomPartsType::over_accessory;
    };
    c.hasStudioItem = [](StudioObjectType, std::string_view key) { return !key.empty(); };
    return c;
}
