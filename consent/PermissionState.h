#pragma once

namespace Kestro::Content {

// How a consent request ended.
enum class PermissionState {
    PermissionSuccessed = 0,    // the popup was answered
    PermissionJsonNotFound = 1, // no clause list for the region and none for "US"
    PermissionLoadError = 2,    // the clause text cannot be read
    PermissionEnded = 3,        // answers were already stored; no popup
};

} // namespace Kestro::Content
