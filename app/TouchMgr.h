#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/AnimationPlayer.h"

// The touch effect: on every press it jumps to the pointer and plays its
// "active" animation, in every scene (it lives on a kept-alive canvas).
class TouchMgr : public engine::Behaviour {
    WENDLE_COMPONENT(TouchMgr)
public:
    engine::Ref<engine::GameObject> touchTr;
    engine::Ref<engine::AnimationPlayer> touchAnim;

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        touchTr = map.Map(touchTr);
        touchAnim = map.Map(touchAnim);
    }
};
