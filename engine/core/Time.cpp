/*
 * Steps the game and unscaled clocks together.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double seconds) {
    if (seconds < 0)
        seconds = 0;
    unscaledDelta = static_cast<float>(seconds);
    unscaled += seconds;
    // Capped before scaling: 2 seconds at scale 0.5 move game time by about 0.167, unscaled time
    // by 2.
    double step = std::min<double>(seconds, maximumDeltaTime) * scale;
    delta = static_cast<float>(step);
    gameTime += step;
    ++frames;
}

void Time::Reset() {
    delta = unscaledDelta = 0;
    gameTime = unscaled = 0;
    frames = 0;
    scale = 1;
    targetRate = 60;
}

} // namespace engine
