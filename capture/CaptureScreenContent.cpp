// The capture screen: the frame window over the stage with the dimmed rest,
// the ratio toggle, the capture, share and close buttons; the flash; the
// camera manager.
#include "capture/CaptureScreenContent.h"

#include "capture/CaptureCanvas.h"
#include "capture/CaptureLayout.h"
#include "capture/CaptureMgr.h"
#include "capture/CaptureOpenBtn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiFactory.h"

using namespace engine;
using namespace CaptureLayout;

namespace {

// A band stuck to one edge of the window, reaching away from it.
Image* EdgeBand(GameObject* window, const std::string& name, Vector2 anchor, Vector2 pivot,
                float thickness, Color colour) {
    // Size and position are placeholders here; the anchors, pivot and size delta set below decide
    // both.
    Image* band = UiFactory::MakeImage(window, name, "", {0, 0}, {0, 0}, colour);
    RectTransform& r = band->rectTransform();
    // An anchor with y other than 0.5 names the top or bottom edge: {0.5, 1} becomes a band
    // anchored from {0, 1} to {1, 1}, and {0, 0.5} one from {0, 0} to {0, 1}.
    const bool horizontal = anchor.y != 0.5f;
    if (horizontal)
        r.SetAnchors({0, anchor.y}, {1, anchor.y});
    else
        r.SetAnchors({anchor.x, 0}, {anchor.x, 1});
    // The pivot picks the side the band grows to: on the top edge, pivot y 0 grows up and out of
    // the window, y 1 down into it.
    r.SetPivot(pivot);
    r.SetAnchoredPosition({0, 0});
    // Zero along the stretched axis means exactly as long as the window, so the bands follow while
    // the ratio tween resizes it.
    r.SetSizeDelta(horizontal ? Vector2{0, thickness} : Vector2{thickness, 0});
    band->SetRaycastTarget(false);
    return band;
}

Button* SideButton(GameObject* parent, const char* name, const char* sprite, Vector2 pos,
                   Vector2 size, const char* captionKey) {
    Button* b = UiFactory::MakeButton(parent, name, sprite, pos, size);
    if (auto* image = b->gameObject().GetComponent<Image>())
        image->SetPreserveAspect(true);
    // The caption hangs on the parent and not on the button, so its place is worked out in the
    // parent's space: a button at {-400, -880} gets its caption at {-400, -1005}. A null key
    // leaves it out.
    if (captionKey != nullptr)
        UiFactory::MakeCaption(parent, captionKey, pos + kCaptionOffset, kCaptionSize, kCaptionFont)
            ->SetColor(Color::White());
    return b;
}

} // namespace

Button* MakeCaptureOpenBtn(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
    Button* b = UiFactory::MakeButton(parent, name, "art/UI/Button/capture", position, size);
    // The component finds the button on this same object in its Start, so no listener is added
    // here.
    b->gameObject().AddComponent<CaptureOpenBtn>();
    return b;
}

// Wires the manager and the canvas to each other's parts before returning; the manager's Start
// relies on this when it calls InitCanvas and hides the flash.
CaptureMgr* BuildCaptureScreen() {
    GameObject* holder = GameObject::Create("CaptureMgr");
    auto* mgr = holder->AddComponent<CaptureMgr>();

    Canvas* canvas = UiFactory::MakeCanvas("CaptureCanvas", kScreenSortOrder);
    GameObject* root = &canvas->gameObject();
    auto* screen = root->AddComponent<CaptureCanvas>();
    screen->canvasRectTr = &canvas->rectTransform();
    // Taps stay on this screen: the stage under it is only looked at.
    Image* blocker = UiFactory::MakeImage(root, "Blocker", "", {0, 0}, {0, 0}, Color(0, 0, 0, 0));
    // Being fully transparent, the blocker leaves no trace in a picture, so it can stay active and
    // keep catching taps while the controls are hidden.
    blocker->rectTransform().StretchToParent();
    blocker->SetRaycastTarget(true);

    // The starting square matches the reference width; OpenCapture resizes it to the canvas's real
    // width.
    RectTransform* window = UiFactory::MakeRect(root, "Mask", {0, 0}, {1242, 1242});
    GameObject* w = &window->gameObject();
    // There are bands above and below only, since the window keeps the full canvas width in both
    // ratios. The square leaves (2208 - 1242) / 2 = 483 on each side, so 2208 covers it amply.
    EdgeBand(w, "DimTop", {0.5f, 1}, {0.5f, 0}, 2208, kDim);
    EdgeBand(w, "DimBottom", {0.5f, 0}, {0.5f, 1}, 2208, kDim);
    EdgeBand(w, "RimTop", {0.5f, 1}, {0.5f, 1}, kRimWidth, Color::White());
    EdgeBand(w, "RimBottom", {0.5f, 0}, {0.5f, 0}, kRimWidth, Color::White());
    EdgeBand(w, "RimLeft", {0, 0.5f}, {0, 0.5f}, kRimWidth, Color::White());
    EdgeBand(w, "RimRight", {1, 0.5f}, {1, 0.5f}, kRimWidth, Color::White());
    screen->maskRectTr = window;

    GameObject* controls = &UiFactory::MakeFullRect(root, "Controls")->gameObject();
    screen->closeBtn = SideButton(controls, "CloseBtn", "art/UI/Button/close", kCloseBtnPos,
                                  kCloseBtnSize, nullptr);
    screen->ratioBtn = SideButton(controls, "RatioBtn", "art/UI/Button/ratio_onebyone",
                                  kRatioBtnPos, kSideBtnSize, "word_capture_ratio");
    screen->captureBtn = SideButton(controls, "CaptureBtn", "art/UI/Button/capture", kCaptureBtnPos,
                                    kCaptureBtnSize, "word_capture_save");
    screen->shareBtn = SideButton(controls, "ShareBtn", "art/UI/Button/share", kShareBtnPos,
                                  kSideBtnSize, "word_capture_share");
    // The order must follow RatioType, whose value is the index: the square first, the whole
    // screen second.
    screen->ratioSprites = {Resources::Load<Sprite>("art/UI/Button/ratio_onebyone"),
                            Resources::Load<Sprite>("art/UI/Button/ratio_threebyfour")};
    // The bands are children of the window, so hiding these two objects clears the dimming, rims,
    // buttons and captions from the picture.
    screen->hideObjsWithCapture = {w, controls};
    mgr->captureCanvas = screen;

    // The flash has a canvas of its own, sorted above the capture screen, so hiding the controls
    // does not touch it.
    Canvas* flashCanvas = UiFactory::MakeCanvas("CaptureEffectCanvas", kFlashSortOrder);
    Image* flash = UiFactory::MakeImage(&flashCanvas->gameObject(), "Flash", "", {0, 0}, {0, 0},
                                        Color::White());
    flash->rectTransform().StretchToParent();
    // The flash must not swallow taps during the moment it is shown.
    flash->SetRaycastTarget(false);
    mgr->captureEffectPanel = &flash->gameObject();
    return mgr;
}
