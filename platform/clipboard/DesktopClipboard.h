#pragma once

#include "platform/clipboard/Clipboard.h"

namespace platform {

// The desktop's clipboard through SDL (a run without a window keeps the text
// inside the program, which is what SDL does without a clipboard to talk to).
class DesktopClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;
};

} // namespace platform
