#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <memory>

namespace engine {
class Image;
}

// The splash: shows for 0.8 s, then fades to black in 0.4 s while "Title"
// loads in the background, and lets "Title" in once its load reached 90 %.
class SplashScene : public engine::Behaviour {
    WENDLE_COMPONENT(SplashScene)
public:
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    engine::Ref<engine::Image> fadeImage;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override { fadeImage = map.Map(fadeImage); }

private:
    engine::Routine Run();
};
