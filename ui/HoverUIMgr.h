#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Tells the game that a finger is on a tracked control (a scroll list), so
// dress-up items and studio objects ignore the tap that ends a scroll. The
// newest manager is the instance. One shared flag for every tracked control.
class HoverUIMgr : public engine::Behaviour {
    WENDLE_COMPONENT(HoverUIMgr)
public:
    static HoverUIMgr* Instance() { return instance.Get(); }
    bool hovered = false;

    void Awake() override;
    static void ResetStatics() { instance.Reset(); }

private:
    static inline engine::Ref<HoverUIMgr> instance;
};
