#pragma once

#include <memory>
#include <string>

// The app-rating prompt: on a phone the store's own rating sheet; on the
// desktop, where there is none, our page in the store opens in the browser
// so the player can rate the game there.
namespace platform {

class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    static RatingPrompt& Instance();
    static void SetInstance(std::unique_ptr<RatingPrompt> prompt);

    // Asks the player to rate the game; `storePageUrl` is our page in the
    // store. True when something was shown.
    virtual bool Show(const std::string& storePageUrl) = 0;
};

// Opens the store page through the URL opener.
class DesktopRatingPrompt : public RatingPrompt {
public:
    bool Show(const std::string& storePageUrl) override;
};

} // namespace platform
