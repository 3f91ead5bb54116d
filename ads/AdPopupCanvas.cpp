/*
 * Builds one canvas for the ad messages and keeps it across scene changes. Ensure creates the
 * cover and the toast hidden, and the other methods only set their text and switch them on or off.
 * The widget pointers are filled in by Ensure alone, so an instance added in another way has
 * nothing to show.
 */
#include "ads/AdPopupCanvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {

// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kCoverPanelSize{820, 300};
constexpr Vector2 kToastPos{0, -760}, kToastSize{980, 170};
constexpr Color kDim{0.16f, 0.12f, 0.16f, 0.55f};

Ref<AdPopupCanvas>& Live() {
    static Ref<AdPopupCanvas> live;
    return live;
}

} // namespace

AdPopupCanvas* AdPopupCanvas::Find() {
    return Live().Get();
}

AdPopupCanvas& AdPopupCanvas::Ensure() {
    if (AdPopupCanvas* live = Find())
        return *live;
    Canvas* canvas = UiFactory::MakeCanvas("AdPopupCanvas", kSortOrder);
    GameObject* root = &canvas->gameObject();
    SceneManager::DontDestroyOnLoad(root);
    auto* self = root->AddComponent<AdPopupCanvas>();
    Live() = Ref<AdPopupCanvas>(self);

    Image* dim = UiFactory::MakeImage(root, "LoadingCover", "", {0, 0}, {1242, 2208}, kDim);
    // Stretching makes the cover follow its parent, whatever size was passed above, so no edge is
    // left open to taps.
    dim->rectTransform().StretchToParent();
    dim->SetRaycastTarget(true); // the cover swallows every tap
    self->cover = &dim->gameObject();
    Image* panel =
        UiFactory::MakeImage(self->cover, "Panel", "art/UI/Frame/popup", {0, 0}, kCoverPanelSize);
    panel->SetType(ImageType::Sliced);
    self->coverText =
        UiFactory::MakeText(&panel->gameObject(), "Text", "", {0, 0},
                            {kCoverPanelSize.x - 80, kCoverPanelSize.y - 60}, 56, UiFactory::kInk);
    self->cover->SetActive(false);

    Image* toast = UiFactory::MakeImage(root, "Toast", "art/UI/Frame/toast", kToastPos, kToastSize);
    toast->SetType(ImageType::Sliced);
    self->toast = &toast->gameObject();
    self->toastText =
        UiFactory::MakeText(self->toast, "Text", "", {0, 0}, {kToastSize.x - 80, kToastSize.y - 40},
                            46, Color::White());
    // A long translation shrinks from 46 down to 24 to fit the box.
    self->toastText->SetBestFit(true, 24, 46);
    self->toast->SetActive(false);
    return *self;
}

void AdPopupCanvas::OnDestroy() {
    // Only the registered canvas clears the slot; after that the next Ensure builds a new one.
    if (Live().Get() == this)
        Live() = nullptr;
}

void AdPopupCanvas::ShowLoadingCover(const std::string& text) {
    coverText->SetText(text);
    cover->SetActive(true);
}

void AdPopupCanvas::CloseLoadingCover() {
    cover->SetActive(false);
}

bool AdPopupCanvas::IsCoverShown() const {
    return cover->activeSelf();
}

bool AdPopupCanvas::IsToastShown() const {
    return toast->activeSelf();
}

void AdPopupCanvas::ShowToast(const std::string& text) {
    toastText->SetText(text);
    toast->SetActive(true);
    // A new toast restarts the time: one shown 1.5 s after another stays until 3.5 s, instead of
    // being hidden at 2 s by the old timer.
    if (toastTimer)
        StopCoroutine(toastTimer);
    toastTimer = StartCoroutine(HideToastLater());
}

Routine AdPopupCanvas::HideToastLater() {
    co_await SecondsRealtime(kToastSeconds);
    // Cleared so that the next ShowToast does not try to stop a finished routine.
    toastTimer = nullptr;
    toast->SetActive(false);
}
