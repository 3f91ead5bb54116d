#include "ads/WatchAdForItemPopUpCanvas.h"

#include "audio/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LanguageManager.h"
#include "ui/UiFactory.h"

#include <algorithm>

using namespace engine;

namespace {

// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kPanelSize{1000, 1240};
constexpr Vector2 kTitlePos{0, 480}, kTitleSize{860, 130};
constexpr Vector2 kFramePos{0, 130}, kFrameSize{420, 420};
constexpr Vector2 kBadgePos{150, 300}, kBadgeSize{120, 70};
constexpr Vector2 kContentsPos{0, -230}, kContentsSize{840, 200};
constexpr Vector2 kYesPos{-210, -470}, kNoPos{210, -470}, kButtonSize{340, 150};
constexpr Color kDim{0.16f, 0.12f, 0.16f, 0.55f};
constexpr float kMin = 256, kMax = 300;

Ref<WatchAdForItemPopUpCanvas>& Live() {
    static Ref<WatchAdForItemPopUpCanvas> live;
    return live;
}

void Click() {
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlaySFX("click");
}

} // namespace

Vector2 WatchAdForItemPopUpCanvas::FittedSize(Vector2 native) {
    float w = native.x, h = native.y;
    if (w <= 0 || h <= 0)
        return {kMin, kMin};
    float longer = std::max(w, h);
    float target = std::clamp(longer, kMin, kMax);
    float factor = target / longer;
    if (w == h)
        return {target, target};
    return {w * factor, h * factor};
}

WatchAdForItemPopUpCanvas* WatchAdForItemPopUpCanvas::Find() {
    return Live().Get();
}

WatchAdForItemPopUpCanvas& WatchAdForItemPopUpCanvas::Ensure() {
    if (auto* live = Find())
        return *live;
    Canvas* canvas = UiFactory::MakeCanvas("WatchAdForItemPopUpCanvas", kSortOrder);
    GameObject* root = &canvas->gameObject();
    SceneManager::DontDestroyOnLoad(root);
    auto* self = root->AddComponent<WatchAdForItemPopUpCanvas>();
    Live() = Ref<WatchAdForItemPopUpCanvas>(self);

    Image* dim = UiFactory::MakeImage(root, "Dim", "", {0, 0}, {1242, 2208}, kDim);
    dim->rectTransform().StretchToParent();
    dim->SetRaycastTarget(true);
    self->panel = &dim->gameObject();
    Image* box =
        UiFactory::MakeImage(self->panel, "Panel", "art/UI/Frame/popup", {0, 0}, kPanelSize);
    box->SetType(ImageType::Sliced);
    box->SetRaycastTarget(true);
    GameObject* p = &box->gameObject();
    Text* title =
        UiFactory::MakeText(p, "Title", LanguageManager::TranslateLanguage("popup_watch_ad_title"),
                            kTitlePos, kTitleSize, 66, UiFactory::kInk);
    title->SetBestFit(true, 36, 66);
    Image* frame =
        UiFactory::MakeImage(p, "Frame", "art/UI/Frame/cell_locked", kFramePos, kFrameSize);
    frame->SetType(ImageType::Sliced);
    self->thumImg = UiFactory::MakeImage(&frame->gameObject(), "ThumImg", "", {0, 0}, {256, 256});
    Image* badge =
        UiFactory::MakeImage(p, "AdBadge", "art/UI/Frame/ad_badge", kBadgePos, kBadgeSize);
    badge->SetType(ImageType::Sliced);
    Text* contents = UiFactory::MakeText(
        p, "Contents", LanguageManager::TranslateLanguage("popup_watch_ad_contents"), kContentsPos,
        kContentsSize, 50, UiFactory::kPanelLine);
    contents->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    contents->SetBestFit(true, 28, 50);
    self->yesBtn = UiFactory::MakeButton(p, "YesBtn", "art/UI/Button/yes", kYesPos, kButtonSize);
    self->noBtn = UiFactory::MakeButton(p, "NoBtn", "art/UI/Button/no", kNoPos, kButtonSize);
    self->yesBtn->onClick.AddListener([self] { self->OnClickedYes(); });
    self->noBtn->onClick.AddListener([self] { self->OnClickedNo(); });
    self->panel->SetActive(false);
    return *self;
}

void WatchAdForItemPopUpCanvas::OnDestroy() {
    if (backListener)
        EventSystem::RemoveBackListener(backListener);
    backListener = 0;
    if (Live().Get() == this)
        Live() = nullptr;
}

void WatchAdForItemPopUpCanvas::ShowUpPanel(std::shared_ptr<Sprite> sprite, Color color,
                                            ResultCallback callback) {
    // A popup still open answers NONE before it shows the new item.
    if (IsShown())
        Close(CallbackResult::NONE);
    endCallback = std::move(callback);
    thumImg->SetSprite(std::move(sprite));
    thumImg->SetColor(color);
    ResetNativeSize();
    panel->SetActive(true);
    backListener = EventSystem::AddBackListener([this] {
        if (!IsShown())
            return false;
        OnClickedNo();
        return true;
    });
}

void WatchAdForItemPopUpCanvas::ShowUpPanel(std::string_view spritePath, Color color,
                                            ResultCallback callback) {
    thumImg->SetSprite(spritePath);
    ShowUpPanel(thumImg->sprite(), color, std::move(callback));
}

bool WatchAdForItemPopUpCanvas::IsShown() const {
    return panel->activeSelf();
}

void WatchAdForItemPopUpCanvas::ResetNativeSize() {
    thumImg->SetNativeSize();
    RectTransform& rect = thumImg->rectTransform();
    rect.SetSizeDelta(FittedSize(rect.sizeDelta()));
}

void WatchAdForItemPopUpCanvas::OnClickedYes() {
    Click();
    Close(CallbackResult::SUCCESS);
}

void WatchAdForItemPopUpCanvas::OnClickedNo() {
    Click();
    Close(CallbackResult::NONE);
}

void WatchAdForItemPopUpCanvas::Close(CallbackResult result) {
    // Hidden before the caller hears: it may ask for the ad, or open this
    // popup again for another item.
    ResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    panel->SetActive(false);
    if (backListener) {
        EventSystem::RemoveBackListener(backListener);
        backListener = 0;
    }
    if (callback)
        callback(result);
}
