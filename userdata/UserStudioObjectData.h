#pragma once

#include "catalog/StudioEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <optional>
#include <string>

// One placed object of the studio composition (the background is the one
// record of type `bg`). `addInfo` is the doll's slot number as decimal text
// for a doll, the typed text for a speech bubble, absent otherwise.
struct UserStudioObjectData {
    StudioObjectType type = StudioObjectType::sticker;
    std::string key;
    engine::Vector3 pos;
    engine::Vector3 rot;
    engine::Vector3 scale;
    int32_t siblingIndex = 0;
    std::optional<std::string> addInfo;
};

// Where a stage object is: what the composition records of it.
struct StudioObjectPose {
    engine::Vector3 pos;
    engine::Vector3 rot;
    engine::Vector3 scale{1, 1, 1};
    int32_t siblingIndex = 0;

    // The pose of a stage object's transform (local values: the stage is its parent).
    static StudioObjectPose From(const engine::Transform& t) {
        return {t.localPosition(), t.localEulerAngles(), t.localScale(), t.GetSiblingIndex()};
    }
};

// An ad-unlock record of a studio item.
struct UserStudioItemState {
    std::string key;
    bool own = false;
};
