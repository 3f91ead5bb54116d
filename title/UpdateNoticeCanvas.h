#pragma once

#include "engine/core/Routine.h"
#include "ui/PopUpPanelCanvas.h"

#include <functional>

namespace engine {
class Button;
}

// The title's one-time update notice: a picture, a few lines about what is
// new, and one button that hands out the gift. The gift routine runs once
// per showing however often the button (or Esc) is pressed; the stored
// callback hears the end of it.
class UpdateNoticeCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(UpdateNoticeCanvas)
public:
    // Seconds the "receiving your gift" cover stays up.
    static constexpr float kRewardSeconds = 1.0f;

    engine::Ref<engine::Button> okBtn;
    std::function<void()> endCallback;
    // Set by the manager: stores the "seen" flag of this version once the
    // gift is given.
    std::function<void()> onRewarded;

    void Awake() override;
    void InitCanvas() override;
    void ActiveCanvs(bool _b) { ActiveCanvas(_b); }
    void OpenCanvas(std::function<void()> callback);
    // The gift: every item normally unlocked by an ad is unlocked.
    void Reward();
    void OnClickedOk();
    bool IsRewarding() const { return rewarding; }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;

private:
    engine::Routine RewardRoutine();
    bool rewarding = false;
};
