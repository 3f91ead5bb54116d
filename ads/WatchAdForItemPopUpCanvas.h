#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/CallbackResult.h"

#include <memory>
#include <string_view>

namespace engine {
class Image;
class Button;
class Sprite;
} // namespace engine

// The popup that offers an item for watching an ad: the item's picture
// (tinted, fitted between 256 and 300 pixels), a question, yes and no. Yes
// answers SUCCESS, no answers NONE; the caller then asks for the rewarded ad.
// Drawn on its own kept-alive canvas above the screens (made on first use).
class WatchAdForItemPopUpCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(WatchAdForItemPopUpCanvas)
public:
    static constexpr int kSortOrder = 1200;
    static WatchAdForItemPopUpCanvas& Ensure();
    static WatchAdForItemPopUpCanvas* Find();

    engine::Image* thumImg = nullptr;
    ResultCallback endCallback;
    engine::GameObject* panel = nullptr;
    engine::Button* yesBtn = nullptr;
    engine::Button* noBtn = nullptr;

    void ShowUpPanel(std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                     ResultCallback callback);
    void ShowUpPanel(std::string_view spritePath, engine::Color color, ResultCallback callback);
    bool IsShown() const;
    void OnClickedYes();
    void OnClickedNo();

    // The picture takes its native size, then is brought into 256..300 on
    // its longer side (square pictures on both), keeping its shape.
    void ResetNativeSize();
    static engine::Vector2 FittedSize(engine::Vector2 native);

    void OnDestroy() override;

private:
    void Close(CallbackResult result);
    int backListener = 0;
};
