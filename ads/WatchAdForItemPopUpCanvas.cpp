/*
 * Builds and runs the popup that asks whether the player will watch an ad for an item. AddTo makes
 * it hidden and hands it to the popup manager; ShowUpPanel stores the caller's callback, fits the
 * item's picture and pops the panel in. Yes, no and the back key all end in Answer, which hides
 * the popup and then calls that callback. The popup plays no ad itself: it only reports the
 * choice.
 */
#include "ads/WatchAdForItemPopUpCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopUpLayout.h"
#include "ui/PopUpMgr.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

#include <algorithm>

using namespace engine;

namespace {

// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kPanelSize{1000, 1240};
constexpr Vector2 kTitlePos{0, 480}, kTitleSize{860, 130};
constexpr Vector2 kFramePos{0, 150}, kFrameSize{420, 420};
constexpr Vector2 kBadgePos{150, 320}, kBadgeSize{120, 70};
constexpr Vector2 kContentsPos{0, -170}, kContentsSize{840, 170};
constexpr float kButtonsY = -390;
// Limits for the longer side of the picture, which sits in a frame of 420.
constexpr float kMin = 256, kMax = 300;

Text* Translated(Text* text, const char* key) {
    text->gameObject().AddComponent<TranslateLabel>()->key = key;
    return text;
}

} // namespace

// Scales by the longer side and keeps the shape: 100 by 50 is raised to 256 by 128, 600 by 300 is
// cut to 300 by 150, and 280 by 140 stays. An empty size gives a 256 square, which also keeps the
// division below from meeting zero.
Vector2 WatchAdForItemPopUpCanvas::FittedSize(Vector2 native) {
    float w = native.x, h = native.y;
    if (w <= 0 || h <= 0)
        return {kMin, kMin};
    float longer = std::max(w, h);
    float target = std::clamp(longer, kMin, kMax);
    float factor = target / longer;
    // A square takes the target directly, so rounding in the factor cannot leave it slightly off.
    if (w == h)
        return {target, target};
    return {w * factor, h * factor};
}

WatchAdForItemPopUpCanvas* WatchAdForItemPopUpCanvas::AddTo(PopUpMgr& mgr) {
    GameObject* root =
        PopUpLayout::MakeCanvasObject("WatchAdForItemPopUpCanvas", PopUpLayout::kPopUpSortOrder);
    // Made inactive before the component is added: Awake binds the buttons, and those are only set
    // further down.
    root->SetActive(false);
    auto* self = root->AddComponent<WatchAdForItemPopUpCanvas>();
    self->type = PopUpType::watch_ad_for_item;
    Image* blocker = PopUpLayout::MakeBlocker(root);
    RectTransform* panel = PopUpLayout::MakePanel(root, {0, 0}, kPanelSize);
    GameObject* p = &panel->gameObject();
    Translated(PopUpLayout::MakeTitle(p, kTitlePos, kTitleSize), "popup_watch_ad_title");
    Image* frame =
        UiFactory::MakeImage(p, "Frame", "art/UI/Frame/cell_locked", kFramePos, kFrameSize);
    frame->SetType(ImageType::Sliced);
    self->thumImg = UiFactory::MakeImage(&frame->gameObject(), "ThumImg", "", {0, 0}, {256, 256});
    Image* badge =
        UiFactory::MakeImage(p, "AdBadge", "art/UI/Frame/ad_badge", kBadgePos, kBadgeSize);
    badge->SetType(ImageType::Sliced);
    Text* contents = PopUpLayout::MakeBody(p, kContentsPos, kContentsSize);
    contents->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    Translated(contents, "popup_watch_ad_contents");
    PopUpLayout::YesNoButtons answers = PopUpLayout::MakeYesNoButtons(p, kButtonsY);
    self->yesBtn = answers.yes;
    self->noBtn = answers.no;
    PopUpLayout::SetUpPanelCanvas(*self, blocker, panel);
    mgr.popUpCanvases.push_back(self);
    return self;
}

void WatchAdForItemPopUpCanvas::Awake() {
    // A second Awake must not add the listeners again, or one tap would call the handler twice.
    if (bound)
        return;
    bound = true;
    if (yesBtn)
        yesBtn->onClick.AddListener([this] { OnClickedYes(); });
    if (noBtn)
        noBtn->onClick.AddListener([this] { OnClickedNo(); });
}

// A cloned popup must point at its own picture and buttons, not the source's. Clearing the flag
// lets the copy's Awake bind its own buttons.
void WatchAdForItemPopUpCanvas::RemapReferences(const CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    thumImg = map.Map(thumImg);
    yesBtn = map.Map(yesBtn);
    noBtn = map.Map(noBtn);
    bound = false;
}

void WatchAdForItemPopUpCanvas::ShowUpPanel(std::shared_ptr<Sprite> _sprite, Color _color,
                                            ResultCallback _eCallback) {
    // An offer still open hears NONE before the popup shows the new item.
    if (IsShown()) {
        // The callback is taken out and the member cleared before the call, so a callback that
        // comes back into this popup cannot be answered twice.
        ResultCallback open = std::move(endCallback);
        endCallback = nullptr;
        if (open)
            open(CallbackResult::NONE);
    }
    endCallback = std::move(_eCallback);
    if (thumImg) {
        thumImg->SetSprite(std::move(_sprite));
        thumImg->SetColor(_color);
        // Fitting comes after the sprite is set, because it starts from the native size of that
        // picture.
        ResetNativeSize();
    }
    ShowAndPopIn();
}

void WatchAdForItemPopUpCanvas::ResetNativeSize() {
    thumImg->SetNativeSize();
    RectTransform& rect = thumImg->rectTransform();
    // SetNativeSize has just written the picture's own size into the rect, so this reads that size
    // and not the fitted one of the last item.
    rect.SetSizeDelta(FittedSize(rect.sizeDelta()));
}

void WatchAdForItemPopUpCanvas::OnClickedYes() {
    Answer(CallbackResult::SUCCESS);
}

void WatchAdForItemPopUpCanvas::OnClickedNo() {
    Answer(CallbackResult::NONE);
}

// The back key counts as no, so the caller has one refusal to handle.
bool WatchAdForItemPopUpCanvas::OnBack() {
    OnClickedNo();
    return true;
}

void WatchAdForItemPopUpCanvas::Answer(CallbackResult result) {
    // Answered already (two taps in one frame): nothing more.
    if (!IsShown())
        return;
    PlayClick();
    // Hidden before the caller hears: it may ask for the ad, or open this
    // popup again for another item.
    ResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    // The callback is already in a local, so a new offer made from inside it can store its own
    // without being overwritten here.
    ActiveCanvas(false);
    if (callback)
        callback(result);
}
