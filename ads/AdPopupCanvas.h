#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Text;
}

// The ad manager's own messages on a kept-alive canvas above the game: the
// blocking "loading the ad" cover (a dimmed screen that swallows taps, with
// a panel) and the 2-second toast of a failure. Made on first use.
class AdPopupCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(AdPopupCanvas)
public:
    static constexpr int kSortOrder = 1500;
    static constexpr float kToastSeconds = 2.0f;
    // The live one, made when there is none.
    static AdPopupCanvas& Ensure();
    static AdPopupCanvas* Find();

    void ShowLoadingCover(const std::string& text);
    void CloseLoadingCover();
    void ShowToast(const std::string& text);
    bool IsCoverShown() const;
    bool IsToastShown() const;

    engine::GameObject* cover = nullptr;
    engine::Text* coverText = nullptr;
    engine::GameObject* toast = nullptr;
    engine::Text* toastText = nullptr;

    void OnDestroy() override;

private:
    engine::Routine HideToastLater();
    engine::RoutineHandle toastTimer;
};
