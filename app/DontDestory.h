#pragma once

#include "engine/core/GameObject.h"

// A scene object that keeps itself alive across scene loads. The first one
// to wake is the instance; any later one destroys its own object.
class DontDestory : public engine::Behaviour {
    WENDLE_COMPONENT(DontDestory)
public:
    static DontDestory* Instance() { return instance.Get(); }
    void Awake() override;

private:
    static inline engine::Ref<DontDestory> instance;
};
