#pragma once

#include "engine/core/Scene.h"

// "AdTry": a small screen to try every road of the ads by hand or from a
// script: a locked sticker that a rewarded ad unlocks (through the watch-ad
// popup), an interstitial request, and the result of the last request.
namespace AdTryScene {

inline constexpr const char* kName = "AdTry";
inline constexpr const char* kItemKey = "sticker_bear_b";

void Build(engine::Scene& scene);

} // namespace AdTryScene
