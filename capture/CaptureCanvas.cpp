/*
 * Lets the player frame a picture and takes it: the ratio toggle sizes the frame window and,
 * through UpdateCanvas, the photo rectangle that Take hands to CaptureMgr. InitCanvas binds the
 * buttons and leaves the screen inactive until OpenCapture shows it. The flag taking spans one
 * picture, from the tap until the controls are back, and turns ratio, capture, share, close and
 * back presses into no-ops meanwhile. ShowControls notes in hiddenNow what it switched off, so
 * that just those objects are switched on again.
 */
#include "capture/CaptureCanvas.h"

#include "ads/AdMgr.h"
#include "audio/SoundManager.h"
#include "capture/CaptureMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopUpMgr.h"

using namespace engine;

namespace {
void Click() {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySFX("click");
}
} // namespace

void CaptureCanvas::InitCanvas() {
    ratioType = RatioType::onebyone;
    ShowRatioSprite();
    // The listeners are added once, however often InitCanvas runs; a second set would flip the
    // ratio twice per tap.
    if (!bound) {
        bound = true;
        if (ratioBtn)
            ratioBtn->onClick.AddListener([this] { OnClickedRatio(); });
        if (captureBtn)
            captureBtn->onClick.AddListener([this] { OnClickedCapture(); });
        if (shareBtn)
            shareBtn->onClick.AddListener([this] { OnClickedShare(); });
        if (closeBtn)
            closeBtn->onClick.AddListener([this] { OnClickedClose(); });
    }
    ActiveCanvas(false);
}

Vector2 CaptureCanvas::CanvasSize() const {
    if (canvasRectTr) {
        Vector2 size = canvasRectTr->size();
        if (size.x > 0 && size.y > 0)
            return size;
    }
    // Stands in while the rectangle has no size yet; Take divides by the height, so a zero must
    // not get out.
    return {1242, 2208};
}

void CaptureCanvas::OpenCapture() {
    ActiveCanvas(true);
    ShowControls(true);
    ratioType = RatioType::onebyone;
    ShowRatioSprite();
    if (maskRectTr) {
        // A ratio tween still running from the last visit would overwrite the square set below.
        Tweens::Kill(&maskRectTr->gameObject(), "sizeDelta");
        const Vector2 size = CanvasSize();
        maskRectTr->SetSizeDelta({size.x, size.x});
    }
    UpdateCanvas();
}

void CaptureCanvas::UpdateCanvas() {
    const Rect area = CaptureMgr::GameArea();
    const int W = static_cast<int>(area.width), H = static_cast<int>(area.height);
    if (ratioType == RatioType::full) {
        photoSizeX = W;
        photoSizeY = H;
    } else {
        photoSizeX = photoSizeY = std::min(W, H);
    }
    // Centres the rectangle vertically in whole numbers: in an area of 621 × 1104 the square is
    // 621 a side and y is 552 - 310 = 242; for the full ratio y is 0.
    startPos = {0, static_cast<float>(H / 2 - photoSizeY / 2)};
}

void CaptureCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}

void CaptureCanvas::OnEnable() {
    // The banner stays out of the pictures while the screen is up.
    AdMgr::HoldBanner(true);
    if (backListener == 0)
        backListener = EventSystem::AddBackListener([this] {
            // While a picture is being taken the press is answered with true but closes nothing.
            if (!taking)
                OnClickedClose();
            return true;
        });
}

void CaptureCanvas::OnDisable() {
    if (backListener != 0)
        EventSystem::RemoveBackListener(backListener);
    backListener = 0;
    AdMgr::HoldBanner(false);
    // A picture cut short (the scene closing) leaves nothing hidden.
    ShowControls(true);
    taking = false;
}

void CaptureCanvas::ShowRatioSprite() {
    if (!ratioBtn)
        return;
    if (auto* image = ratioBtn->gameObject().GetComponent<Image>())
        if (auto& sprite = ratioSprites[static_cast<size_t>(ratioType)])
            image->SetSprite(sprite);
}

void CaptureCanvas::OnClickedRatio() {
    if (taking)
        return;
    Click();
    ratioType = ratioType == RatioType::full ? RatioType::onebyone : RatioType::full;
    if (maskRectTr) {
        const Vector2 size = CanvasSize();
        // Twice the canvas height pushes the top and bottom rims and dim bands off the screen: on
        // a canvas 2208 high they sit 2208 from the window's centre, while a centred window has
        // the screen's edge at 1104.
        const Vector2 goal = ratioType == RatioType::onebyone ? Vector2{size.x, size.x}
                                                              : Vector2{size.x, 2 * size.y};
        Tweens::Kill(&maskRectTr->gameObject(), "sizeDelta");
        UiTweens::SizeDelta(*maskRectTr, goal, kRatioSeconds)->SetEase(Ease::OutCubic);
    }
    ShowRatioSprite();
    UpdateCanvas();
}

void CaptureCanvas::OnClickedCapture() {
    if (taking)
        return;
    // Raised before the coroutine starts, so a second tap is refused however far Take has got.
    taking = true;
    StartCoroutine(Take(CaptureType::normal));
}

void CaptureCanvas::OnClickedShare() {
    if (taking)
        return;
    taking = true;
    StartCoroutine(Take(CaptureType::share));
}

void CaptureCanvas::OnClickedClose() {
    if (taking)
        return;
    Click();
    ActiveCanvas(false);
    if (CaptureMgr* mgr = CaptureMgr::Instance(); mgr && mgr->activeCoveredScreen)
        mgr->activeCoveredScreen(true);
}

void CaptureCanvas::ShowControls(bool show) {
    if (show) {
        for (auto& o : hiddenNow)
            if (o)
                o->SetActive(true);
        // With the list emptied, showing again does nothing, so OpenCapture, OnDisable and Take
        // may each call it freely.
        hiddenNow.clear();
        return;
    }
    auto hide = [this](const Ref<GameObject>& o) {
        // An object that was already inactive is not noted and so stays hidden afterwards; one
        // that is in both lists is noted once, being inactive the second time.
        if (o && o->activeSelf()) {
            o->SetActive(false);
            hiddenNow.push_back(o);
        }
    };
    for (auto& o : hideObjsWithCapture)
        hide(o);
    for (auto& o : CaptureMgr::KeptOutOfPictures())
        hide(o);
}

Routine CaptureCanvas::Take(CaptureType type) {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySFX("screenshot");
    // The last picture's toast is no part of this one.
    if (PopUpMgr* popups = PopUpMgr::Instance())
        popups->ClosePopUp(PopUpType::toast);
    ShowControls(false);
    // The controls must be gone from a drawn frame before the read, which takes the picture drawn
    // last.
    co_await NextFrame();
    CaptureMgr* mgr = CaptureMgr::Instance();
    // Shared with the callback, which may outlive this coroutine.
    auto answered = std::make_shared<bool>(false);
    if (mgr != nullptr) {
        const Rect area = CaptureMgr::GameArea();
        float y = startPos.y;
        // The window's offset is in canvas units and the photo rectangle in area pixels: 100 units
        // on a canvas 2208 high are 50 pixels in an area 1104 high.
        if (ratioType == RatioType::onebyone && maskRectTr)
            y += maskRectTr->anchoredPosition().y * area.height / CanvasSize().y;
        mgr->CaptureScreenShot(
            [answered](CallbackResult, std::shared_ptr<Texture>) { *answered = true; }, photoSizeX,
            photoSizeY, startPos.x, y, type);
        // A FAIL answer ends the wait too, so the controls come back either way.
        co_await Until([&answered] { return *answered; });
    } else {
        Log::Error("[CaptureCanvas.Take] the scene has no camera manager");
    }
    ShowControls(true);
    co_await NextFrame();
    taking = false;
}

void CaptureCanvas::RemapReferences(const CloneMap& map) {
    canvasRectTr = map.Map(canvasRectTr);
    maskRectTr = map.Map(maskRectTr);
    ratioBtn = map.Map(ratioBtn);
    captureBtn = map.Map(captureBtn);
    shareBtn = map.Map(shareBtn);
    closeBtn = map.Map(closeBtn);
    for (auto& o : hideObjsWithCapture)
        o = map.Map(o);
    // The noted objects are not mapped but dropped, so ShowControls cannot switch on objects noted
    // before the remapping.
    hiddenNow.clear();
}
