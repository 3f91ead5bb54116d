#pragma once

// Asks the player to rate the game: the event "prompt_ratings" is reported
// and the platform's rating prompt shows our store page.
namespace Vantorra::Core {

class InappReview {
public:
    // The build setting naming our store page.
    static constexpr const char* kStorePage = "store_page";
    static void Show();
};

} // namespace Vantorra::Core
