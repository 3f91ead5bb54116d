#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the desktop house-ad network behaves, so a person can try every road
// of the game's ads: "fill=0.8,latency=1.5,fail=1" on the command line.
namespace platform {

struct DesktopAdSettings {
    float fill = 1.0f;      // share of loads that get an ad, 0..1
    float latency = 1.0f;   // seconds a load takes, 0..60
    bool fail = false;      // every load fails
    bool offline = false;   // the device has no connection
    float countdown = 5.0f; // seconds of a rewarded ad before its reward and close button, 0..60

    // Seconds before an interstitial can be closed.
    float InterstitialCountdown() const { return countdown < 2.0f ? countdown : 2.0f; }
};

// Reads "key=value" pairs separated by commas (blanks around them are
// allowed; empty text gives the defaults). Keys: fill, latency, fail,
// offline, countdown; flags take 0, 1, true or false. None, with a sentence
// in `error` naming the bad part, for an unknown key, a repeated key, a value
// that is not a number or out of range.
std::optional<DesktopAdSettings> ParseDesktopAdSettings(std::string_view text, std::string& error);

} // namespace platform
