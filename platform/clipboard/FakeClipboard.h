#pragma once

#include "platform/clipboard/Clipboard.h"

namespace platform {

// A clipboard for tests: holds one text; `failWrites` makes copying fail.
class FakeClipboard : public Clipboard {
public:
    std::optional<std::string> text;
    bool failWrites = false;
    int writes = 0;

    bool SetText(const std::string& value) override {
        ++writes;
        if (failWrites)
            return false;
        text = value;
        return true;
    }
    std::optional<std::string> GetText() override { return text; }
};

} // namespace platform
