#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine

// The short celebration on an item cell when the item has just been
// unlocked: the reward sound, the thumbnail pops, a ring spreads and sparkles
// fly out and fade. It waits while `hold` says so (a full-screen ad is still
// over the grid), then runs on the game's clock for kSeconds and removes
// itself; a second unlock of the same cell starts it again.
class UnlockCelebration : public engine::Behaviour {
    WENDLE_COMPONENT(UnlockCelebration)
public:
    static constexpr float kSeconds = 0.9f;
    static constexpr int kSparkles = 6;
    static constexpr const char* kObjectName = "Celebration";

    // Starts the celebration over `cell`; `pop`, when given, is the picture
    // that pops.
    static UnlockCelebration* Play(engine::GameObject& cell, engine::RectTransform* pop,
                                   std::function<bool()> hold = {});

    void Update() override;
    void OnDestroy() override;

    float elapsed = 0;
    bool started = false;

private:
    void Show(float t);
    void ShowParts(bool shown);
    std::function<bool()> hold;
    engine::Ref<engine::RectTransform> popped;
    engine::Vector3 poppedScale{1, 1, 1};
    engine::Ref<engine::Image> ring;
    std::vector<engine::Ref<engine::Image>> sparkles;
};
