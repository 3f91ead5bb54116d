#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/CallbackResult.h"
#include "ui/PopUpPanelCanvas.h"

#include <memory>

namespace engine {
class Image;
class Button;
class Sprite;
} // namespace engine
class PopUpMgr;

// The popup of PopUpType::watch_ad_for_item: it offers an item for watching
// an ad, with the item's picture (tinted, fitted between 256 and 300
// pixels), a question, no and yes. Yes answers SUCCESS, no and the back key
// NONE, each once and after the popup is hidden; the caller then asks for
// the rewarded ad. A new offer while one is open answers the open one NONE.
class WatchAdForItemPopUpCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(WatchAdForItemPopUpCanvas)
public:
    // Makes the hidden popup in the scene being built and hands it to the
    // scene's popup manager.
    static WatchAdForItemPopUpCanvas* AddTo(PopUpMgr& mgr);

    engine::Ref<engine::Image> thumImg;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    ResultCallback endCallback;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(std::shared_ptr<engine::Sprite> _sprite, engine::Color _color,
                     ResultCallback _eCallback) override;
    void OnClickedYes();
    void OnClickedNo();

    // The picture takes its native size, then is brought into 256..300 on
    // its longer side (square pictures on both), keeping its shape.
    void ResetNativeSize();
    static engine::Vector2 FittedSize(engine::Vector2 native);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    bool OnBack() override;

private:
    void Answer(CallbackResult result);
    bool bound = false;
};
