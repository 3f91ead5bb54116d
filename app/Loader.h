#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationPlayer.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace Vantorra::Core {

// The boot screen: plays the maker's logo (beside a partner's when the
// build has one), then fills a loading gauge while the application object
// starts and the next scene loads underneath, and goes away once the gauge
// is full. It stays on top across the load of the next scene.
class Loader : public engine::Behaviour {
    WENDLE_COMPONENT(Loader)
public:
    struct LogoInfo {
        engine::Ref<engine::AnimationPlayer> _animator;
        engine::Ref<engine::Image> _mainLogo;
        std::vector<engine::Ref<engine::Image>> _subLogos;
    };
    struct LogoVantorraOnly {
        engine::Ref<engine::CanvasGroup> _canvasGroup;
        LogoInfo _vantorra;
    };
    struct LogoWithPartner {
        engine::Ref<engine::CanvasGroup> _canvasGroup;
        LogoInfo _vantorra;
        LogoInfo _partner;
    };

    static inline int NextSceneIdx = 1;
    static bool IsDone() { return _isDone; }
    // Raised once when the boot screen ends; listeners are dropped after.
    static void AddOnLoadComplete(std::function<void()> listener);
    static void ResetStatics();
    // What the boot screen waits for before the next scene (the application
    // object's start); tests put their own condition here.
    static void SetReadyCheck(std::function<bool()> check);

    engine::Ref<engine::RectTransform> _loadingGauge;
    engine::Ref<engine::GameObject> _bar;
    engine::Ref<engine::Image> _loadingMessage;
    std::vector<std::shared_ptr<engine::Sprite>> _loadingMessageSprites;
    LogoVantorraOnly _logoVantorraOnly;
    LogoWithPartner _logoWithParnter;

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The gauge's share of the way from its start size to its end size.
    static float GaugeProgress(float timer);

private:
    engine::Routine Run();
    engine::Routine Loading(engine::CanvasGroup* group,
                            std::vector<engine::AnimationPlayer*> logos);
    void UpdateGauge(float timer);
    static inline bool _isDone = false;
    bool holdsBanner = false;
    engine::Vector2 startSize, endSize;
};

} // namespace Vantorra::Core
