#pragma once

#include <functional>
#include <string>

// What every completion callback of the game receives: popups, ads,
// permission requests and captures answer through it. For a yes-or-no
// question SUCCESS means yes and FAIL no.
enum class CallbackResult {
    NONE = 0,
    // A permission the work needed was refused.
    PERMISSION = 1,
    SUCCESS = 2,
    FAIL = 3,
};

// A callback that hears a result; an empty one is skipped.
using ResultCallback = std::function<void(CallbackResult)>;
// A callback that also hears a text (the text-input popup's entry).
using TextResultCallback = std::function<void(CallbackResult, const std::string&)>;

inline const char* CallbackResultName(CallbackResult result) {
    switch (result) {
    case CallbackResult::NONE:
        return "NONE";
    case CallbackResult::PERMISSION:
        return "PERMISSION";
    case CallbackResult::SUCCESS:
        return "SUCCESS";
    case CallbackResult::FAIL:
        return "FAIL";
    }
    return "NONE";
}
