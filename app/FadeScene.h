#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

// The animated transition: the "fade" scene is added on top of the open
// scenes, its overlay closes over the screen, the old scene is swapped for
// the new one underneath, and the overlay opens again and unloads itself.
// The overlay's look is driven by three material parameters. One transition
// at a time: a change asked for while one runs is ignored (logged), so a
// double tap never opens two editors.
class FadeScene : public engine::Behaviour {
    WENDLE_COMPONENT(FadeScene)
public:
    static inline std::string targetName;
    static inline int beforeScene = -1; // handle of the scene to close

    // The overlay's material; FadeOverlay draws from it.
    std::shared_ptr<engine::Material> fadeMaterial;

    // The one entry point. False (and logged) while a transition runs.
    static bool ChangeScene(engine::Scene* originScene, const std::string& sceneName);
    static bool IsTransitionRunning() { return running; }
    static void ResetForTests() { running = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Runs the transition again on this overlay.
    void ToScene();

    static constexpr float kTweenSeconds = 0.25f;
    // Open (scene visible) and covered (scene hidden) parameter values.
    static constexpr float kOpenX = 0.2f, kOpenY = 0.5f, kOpenOffX = 0.31f, kOpenOffY = 0.26f;
    // Current values, for the overlay and tests.
    float xRatio() const { return fadeMaterial->GetFloat("_SubTexXRatio"); }
    float yRatio() const { return fadeMaterial->GetFloat("_SubTexYRatio"); }
    engine::Vector2 offset() const { return Offset(); }
    static constexpr float kCoverX = 3.39f, kCoverY = 15.59f, kCoverOffX = -1.17f,
                           kCoverOffY = -6.3f;

private:
    engine::Routine Transition();
    engine::Routine TweenTo(float x, float y, float offX, float offY);
    void SetOpen();
    engine::Vector2 Offset() const;
    float offsetX = kOpenOffX;
    static inline bool running = false;
    bool started = false;
};
