#pragma once

#include <memory>
#include <optional>
#include <string>

// The system clipboard's text (doll codes are copied and pasted through it).
namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    static Clipboard& Instance();
    static void SetInstance(std::unique_ptr<Clipboard> clipboard);

    // True when the text is on the clipboard.
    virtual bool SetText(const std::string& text) = 0;
    // The clipboard's text; none when it holds no text or cannot be read.
    virtual std::optional<std::string> GetText() = 0;
};

} // namespace platform
