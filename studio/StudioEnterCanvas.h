#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

// The notice shown over the studio when it opens: how to place, drag and
// delete. It stays away for good once closed ("isClose") or once the player
// asks never to see it again ("isNeverSee"), both stored flags. While it is
// up it blocks the studio (taps and keys); the back key closes it.
class StudioEnterCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(StudioEnterCanvas)
public:
    static constexpr const char* kIsCloseKey = "isClose";
    static constexpr const char* kIsNeverSeeKey = "isNeverSee";

    void InitCanvas();
    void ActiveCanvas(bool _b);
    bool IsShown() const;
    // Stores the flag and hides the notice (the buttons' and back's action).
    void CloseWith(const char* flag);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopBlocking();
    int blockingScreen = 0;
};

// The notice's close button.
class EnterPanel_CloseCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(EnterPanel_CloseCanvas)
public:
    engine::Ref<StudioEnterCanvas> enterCanvas;
    void OnClick();
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

// The notice's "don't show again" button.
class EnterPanel_NeverSee : public engine::Behaviour {
    WENDLE_COMPONENT(EnterPanel_NeverSee)
public:
    engine::Ref<StudioEnterCanvas> enterCanvas;
    void OnClick();
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
