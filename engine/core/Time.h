#pragma once

// Frame time, set by the frame loop once per frame. The host decides the
// step (real elapsed time, or a fixed 1/60 s in headless runs and tests).
namespace engine {

class Time {
public:
    // Seconds of game time since the last frame (scaled by timeScale).
    static float deltaTime() { return delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    // Seconds of game time since start.
    static double time() { return gameTime; }
    static double unscaledTime() { return unscaled; }
    // Follows unscaled time: the host's clock, real or fixed.
    static double realtimeSinceStartup() { return unscaled; }
    static long long frameCount() { return frames; }
    static float timeScale() { return scale; }
    static void SetTimeScale(float s) { scale = s < 0 ? 0 : s; }
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int fps) { targetRate = fps; }
    // Longest frame step game time may take (a long stall does not teleport).
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Advances one frame by `seconds` of real (unscaled) time.
    static void Advance(double seconds);
    static void Reset();

private:
    static inline float delta = 0;
    static inline float unscaledDelta = 0;
    static inline double gameTime = 0;
    static inline double unscaled = 0;
    static inline long long frames = 0;
    static inline float scale = 1;
    static inline int targetRate = 60;
};

} // namespace engine
