#pragma once

#include "capture/CaptureEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

// The capture screen over the studio's stage: a frame window (a square or
// the whole screen) over what will be captured, the ratio toggle, the
// capture, share and close buttons. Its controls are hidden while a picture
// is taken and always come back. Reached as CaptureMgr::Instance()->captureCanvas.
class CaptureCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(CaptureCanvas)
public:
    static constexpr float kRatioSeconds = 0.2f;

    // The screen's own rectangle (its size is the canvas size).
    engine::Ref<engine::RectTransform> canvasRectTr;
    // The frame window over what will be captured.
    engine::Ref<engine::RectTransform> maskRectTr;
    RatioType ratioType = RatioType::onebyone;
    engine::Ref<engine::Button> ratioBtn;
    // The ratio button's pictures, by RatioType.
    std::array<std::shared_ptr<engine::Sprite>, 2> ratioSprites;
    // Hidden while the picture is taken.
    std::vector<engine::Ref<engine::GameObject>> hideObjsWithCapture;
    engine::Ref<engine::Button> captureBtn;
    engine::Ref<engine::Button> shareBtn;
    engine::Ref<engine::Button> closeBtn;

    // The captured rectangle in game-area pixels, origin bottom-left.
    engine::Vector2 startPos;
    int photoSizeX = 0;
    int photoSizeY = 0;

    void InitCanvas();
    void OpenCapture();
    void UpdateCanvas();
    void ActiveCanvas(bool _b);

    void OnClickedRatio();
    void OnClickedCapture();
    void OnClickedShare();
    void OnClickedClose();

    // A picture is being taken (its controls are away).
    bool IsTaking() const { return taking; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Take(CaptureType type);
    void ShowRatioSprite();
    void ShowControls(bool show);
    engine::Vector2 CanvasSize() const;

    bool taking = false;
    bool bound = false;
    int backListener = 0;
    std::vector<engine::Ref<engine::GameObject>> hiddenNow;
};
