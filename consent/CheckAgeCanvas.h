#pragma once

#include "engine/core/Object.h"
#include "ui/PopUpBaseCanvas.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
struct KeyPress;
} // namespace engine
class AgeSlotController;

// The age screen: the year wheel with its up and down buttons, OK and the
// button that shows the terms again. It covers the title and takes every
// tap while the check runs (a blocking screen). While it is the topmost
// the arrow keys turn the wheel and Enter presses OK.
class CheckAgeCanvas : public PopUpBaseCanvas {
    WENDLE_COMPONENT(CheckAgeCanvas)
public:
    engine::Ref<AgeSlotController> slotController;
    int curYear = 0;
    std::function<void()> endCallback;
    engine::Ref<engine::Button> upBtn, downBtn, okBtn, policyBtn;

    void InitCanvas() override;
    void SetData(const std::vector<std::string>& list);
    void StartCheckAge(std::function<void()> action);
    void OnClickedUp();
    void OnClickedDown();
    void OnClickedOk();
    void OnClickedPolicy();
    // Nothing is shown above the age screen (its keys are its own).
    bool IsTopmost() const;
    // A key while the age screen hears keys; whether it used it.
    bool OnKey(const engine::KeyPress& press);

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Refuse();
    int keyListener = 0;
};
