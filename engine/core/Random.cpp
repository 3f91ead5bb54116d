/*
 * Keeps one process-wide generator and maps its 64-bit output to ints and floats. It starts from
 * std::random_device until InitState reseeds it. Each draw moves the state on, so repeating a run
 * takes the same seed and the same draws in the same order.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64.
struct Generator {
    uint64_t s[4];
    void Seed(uint64_t seed) {
        for (auto& word : s) {
            // Four mixed steps fill the state, so even seed 0 avoids the all-zero state, which the
            // generator could never leave.
            uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& G() {
    static Generator g = [] {
        Generator gen;
        gen.Seed(std::random_device{}());
        return gen;
    }();
    return g;
}
} // namespace

void Random::InitState(uint64_t seed) {
    G().Seed(seed);
}

uint64_t Random::NextBits() {
    return G().Next();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened before subtracting, as the full int range overflows int. For Range(10, 16) the span
    // is 6, and upper bits of 0x80000000 give 3, so the result is 13.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift: unbiased enough for spans far below 2^32.
    unsigned __int128 m = static_cast<unsigned __int128>(G().Next() >> 32) * span;
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::value() {
    // 24 random bits over [0, 2^24], both ends reachable.
    uint64_t bits = G().Next() >> 40;
    // Dividing by 16777215, the largest 24-bit number, makes 1.0 reachable.
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace engine
