#pragma once

#include "engine/core/GameObject.h"
#include "ui/CallbackResult.h"

#include <functional>
#include <string>
#include <vector>

class CheckAgeCanvas;
class AgreeAgeTermCanvas;

// The birth-year gate of the title: until the player has passed it once on
// this device ("CHECK_AGE_STATE" in the player store), StartCheckAge shows
// the age screen and calls back only when an old-enough player agrees to
// the terms. A refused player stays on the age screen; nothing about the
// refusal is stored, so the next start asks again. One per scene: the
// first live one is the instance.
class CheckAgeMgr : public engine::Behaviour {
    WENDLE_COMPONENT(CheckAgeMgr)
public:
    static constexpr const char* CHECK_AGE_STATE = "CHECK_AGE_STATE";
    static CheckAgeMgr* Instance() { return instance.Get(); }

    engine::Ref<CheckAgeCanvas> ageCanvas;
    engine::Ref<AgreeAgeTermCanvas> termCanvas;
    std::vector<std::string> slotStrs;

    void InitMgr();
    // The check; `callback` runs once the player passes (at once when the
    // pass is stored).
    void StartCheckAge(std::function<void()> callback);
    void OpenAgreeTerm(ResultCallback callback);
    // Whether the pass is stored.
    static bool HasPassed();

    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
    static void ResetStatics() { instance.Reset(); }

private:
    bool initialised = false;
    static inline engine::Ref<CheckAgeMgr> instance;
};
