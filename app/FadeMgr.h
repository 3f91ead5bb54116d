#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
} // namespace engine

// A timed loading screen: shows one of up to ten pictures at random, waits
// three seconds and opens the studio.
class FadeMgr : public engine::Behaviour {
    WENDLE_COMPONENT(FadeMgr)
public:
    engine::Ref<engine::Image> loadingImg;
    std::vector<std::shared_ptr<engine::Sprite>> randomFadeImage;
    float nowTime = 0;
    float waitngTime = 3;

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { loadingImg = map.Map(loadingImg); }
};
