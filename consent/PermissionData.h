#pragma once

#include <string>

namespace Kestro::Content {

// One clause of the consent popup, as the clause text gives it.
struct PermissionData {
    std::string pageUrl; // the document page's address
    int pageIndex = 0;   // the clause id
    std::string text;    // the clause's label
    bool compulsory = false;
};

// One answer: the clause id and whether the player agreed.
struct PermissionResultData {
    int clauseId = 0;
    bool isAgree = false;
    bool operator==(const PermissionResultData&) const = default;
};

} // namespace Kestro::Content
