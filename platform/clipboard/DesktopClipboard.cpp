/*
 * Reads and writes the system clipboard's text through SDL, and gives Clipboard its shared
 * instance. A failed write is logged and returned as false; a failed read comes back as none,
 * without a log line.
 */
#include "platform/clipboard/DesktopClipboard.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>
#include <SDL_stdinc.h>

namespace platform {
namespace {
ServiceSlot<Clipboard>& Slot() {
    static ServiceSlot<Clipboard> slot;
    return slot;
}
} // namespace

Clipboard& Clipboard::Instance() {
    return Slot().GetOr<DesktopClipboard>();
}
void Clipboard::SetInstance(std::unique_ptr<Clipboard> clipboard) {
    Slot().Set(std::move(clipboard));
}

bool DesktopClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Error("[DesktopClipboard.SetText] the clipboard cannot be written: {}",
                           SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> DesktopClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return std::nullopt;
    // SDL allocates this text and the caller must release it with SDL_free, so it is copied first
    // and freed before either return below.
    std::string out(text);
    SDL_free(text);
    // SDL answers an empty text both for an empty clipboard and on failure.
    if (out.empty())
        return std::nullopt;
    return out;
}

} // namespace platform
