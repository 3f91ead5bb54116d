#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// Keeps the game's 9:16 picture on any screen: a fixed render width of 1242
// with the height that keeps the screen's shape, and the main camera's
// viewport narrowed to 9:16 inside it (bars left and right on wide screens,
// above and below on tall ones). Canvases follow the main camera's viewport,
// so the whole interface keeps its shape too. Sits on the main camera.
class CameraResolution : public engine::Behaviour {
    WENDLE_COMPONENT(CameraResolution)
public:
    struct Result {
        int width = 0;
        int height = 0;
        engine::Rect viewport;
    };
    static constexpr int kRenderWidth = 1242;
    static constexpr float kAspect = 0.5625f; // 9:16

    static Result Compute(int screenWidth, int screenHeight);
    // Gives every scene that loads a main camera carrying this component
    // (a plain black one when the scene brought none).
    static void FitEveryScene();

    void Start() override;
    // A desktop window can change its shape at any time: the viewport follows.
    void Update() override;

private:
    void Apply();
    int appliedWidth = 0, appliedHeight = 0;
};
