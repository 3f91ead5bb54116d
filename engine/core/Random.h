#pragma once

#include <cstdint>

// The one random generator of the game, seedable (`--seed N`) so runs can be
// repeated. Same results on every platform (own generator, own mapping).
namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max): max is exclusive; min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max]: both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    static uint64_t NextBits();
};

} // namespace engine
