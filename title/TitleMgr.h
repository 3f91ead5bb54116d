#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// The title screen's manager: the first live one is the instance. It hides
// the start button until the title's gates are passed, then shows it.
class TitleMgr : public engine::Behaviour {
    WENDLE_COMPONENT(TitleMgr)
public:
    static TitleMgr* Instance() { return instance.Get(); }
    engine::Ref<engine::GameObject> startBtnObj;

    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override {
        startBtnObj = map.Map(startBtnObj);
    }
    // Called when the player leaves the title.
    void EndTitle() {}
    static void ResetStatics() { instance.Reset(); }

private:
    // The gates before the start button: consent, then the age check.
    engine::Routine TitleGates();
    static inline engine::Ref<TitleMgr> instance;
};
