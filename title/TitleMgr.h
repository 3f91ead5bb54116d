#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <memory>

class CharCaptureMgr;
class UpdateNoticeMgr;
class UserCharacterState;

// The title screen's manager: the first live one is the instance. It plays
// the title's music and runs the start-up gates in their fixed order:
// consent, a thumbnail for every saved doll, the update notice (when this
// version has one due), the age check. Only then does the start button
// (and with it the way into the studio) appear.
class TitleMgr : public engine::Behaviour {
    WENDLE_COMPONENT(TitleMgr)
public:
    // Game seconds a doll's thumbnail may take before the title gives up on
    // it, shows a placeholder picture and goes on.
    static constexpr float kCaptureTimeoutSeconds = 2.0f;
    // The picture of a doll whose thumbnail could not be made.
    static constexpr const char* kPlaceholderSprite = "art/Title/thumbnail_placeholder";

    static TitleMgr* Instance() { return instance.Get(); }
    engine::Ref<engine::GameObject> startBtnObj;
    engine::Ref<CharCaptureMgr> charCaptureMgr;
    engine::Ref<UpdateNoticeMgr> updateNoticeMgr;
    // Every saved doll has its thumbnail (or its placeholder).
    bool readyChar = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // Called when the player leaves the title.
    void EndTitle() {}
    // Whether every gate is through (the start button shows from then on).
    bool GatesPassed() const { return gatesPassed; }
    // Dolls whose thumbnail could not be made this visit.
    int placeholderCount() const { return placeholders; }
    static void ResetStatics() { instance.Reset(); }

private:
    engine::Routine TitleGates();
    engine::Routine CaptureThumbnails();
    void GivePlaceholder(UserCharacterState& doll, const char* why);
    bool gatesPassed = false;
    int placeholders = 0;
    int backListener = 0;
    static inline engine::Ref<TitleMgr> instance;
};
