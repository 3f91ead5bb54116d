#pragma once

#include <string>

// The start-up reports: the game-analytics client is started, the first
// opening of the app is reported once per installation (to the attribution
// service and as a design event), and the player is tagged with an install
// cohort: "NEW" when they installed this version, "OLD" for an earlier one.
// The once-only markers live in the plain preference store.
namespace Vantorra::Core {

class Analytics {
public:
    enum class Custom_Category { Tutorial = 0 };
    enum class Custom_SubCategory { Firstopen = 0 };
    enum class Custom_OutCome { Start = 0 };

    static void Init();
    static void EVENT_FirstOpen();
    static void EVENT_Custom(Custom_Category category, Custom_SubCategory subCategory,
                             Custom_OutCome outcome);

    // The attribution token for the first opening, from the settings asset
    // "Vantorra/AttributionEvents" (empty when none is configured).
    static std::string FirstOpenToken();
};

} // namespace Vantorra::Core
