/*
 * Builds and drives the on-screen side of the desktop ad network: a full-screen ad and a banner
 * strip, on two canvases that outlive scene changes. Install makes both hidden and then registers
 * the canvas as the network's presenter; from there the network opens, counts down and closes the
 * ad and shows or hides the banner. Taps and the back key only report to the network, which
 * decides what happens next. Both views take their content from one table of house ads, and a
 * single live reference keeps a second Install from building everything twice.
 */
#include "ads/HouseAdCanvas.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "ui/LanguageManager.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

#include <iterator>

using namespace engine;

namespace {

// One of our house ads: what it shows and says (texts by key, in the game's
// language when it is shown).
struct HouseAd {
    // Used by the full-screen ad alone; the banner strip keeps its plain colour.
    const char* backgroundSprite;
    // Shown on the full-screen card and, smaller, as the banner's sticker.
    const char* pictureSprite;
    // The card's title and also the banner's whole text, so it has to read well alone.
    const char* titleKey;
    const char* lineKey;
};

// The order here is the order in which the banner turns. HouseAdAt takes the length from the
// array, so a row can be added without touching other code.
constexpr HouseAd kHouseAds[] = {
    {"art/Studio/bg/bg_park", "art/Studio/sticker/sticker_bear_a", "house_ad_studio_title",
     "house_ad_studio_line"},
    {"art/Studio/bg/bg_candy", "art/Studio/sticker/sticker_cupcake_a", "house_ad_dressup_title",
     "house_ad_dressup_line"},
    {"art/Studio/bg/bg_night", "art/Studio/sticker/sticker_balloon_a", "house_ad_colour_title",
     "house_ad_colour_line"},
    {"art/Studio/bg/bg_castle", "art/Custom/wing/wing_04_thum", "house_ad_wings_title",
     "house_ad_wings_line"},
};

// Wraps any index into the table, negative ones too, because % keeps the sign in C++. With four
// ads, 5 gives 1, and -1 gives -1, then 3 after adding n; the last % brings sums of n or more back
// into range.
const HouseAd& HouseAdAt(int index) {
    const int n = static_cast<int>(std::size(kHouseAds));
    return kHouseAds[((index % n) + n) % n];
}

// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kCardPos{0, -40}, kCardSize{1020, 1240};
// Picture, title, line and button are children of the card, so these positions count from the
// card's centre, not the screen's. The button at -500 with half its height, 75, ends at -575,
// inside the card's lower edge at -620.
constexpr Vector2 kPicturePos{0, 200}, kPictureSize{560, 560};
constexpr Vector2 kTitlePos{0, -190}, kTitleSize{900, 150};
constexpr Vector2 kLinePos{0, -330}, kLineSize{860, 150};
constexpr Vector2 kCtaPos{0, -500}, kCtaSize{620, 150};
// The badge and the close button hang on the full-screen root instead, so they count from the
// screen's centre.
constexpr Vector2 kCornerPos{-490, 980}, kCornerSize{170, 80};
constexpr Vector2 kClosePos{500, 980}, kCloseSize{150, 150};
constexpr Color kDim{0.16f, 0.12f, 0.16f, 0.35f};
constexpr Color kPink{0.95f, 0.45f, 0.6f, 1};
constexpr Color kBannerLilac{0.89f, 0.84f, 0.96f, 1};

// A label filled from a translation key whenever it is shown, so it follows
// the game's language (and its font) even when that is chosen after start.
Text* Label(GameObject* parent, const char* name, const char* key, Vector2 pos, Vector2 size,
            int fontSize, Color color) {
    Text* label = UiFactory::MakeText(parent, name, "", pos, size, fontSize, color);
    // Long translations shrink to fit, down to half the size: a 92 title may go to 46.
    label->SetBestFit(true, fontSize / 2, fontSize);
    auto* translate = label->gameObject().AddComponent<TranslateLabel>();
    translate->text = label;
    translate->key = key;
    return label;
}

// Gives a label another key and looks the text up at once, since a label that is already on screen
// would otherwise keep the old words. A missing label, or one without a TranslateLabel, is left as
// it is.
void Retranslate(Text* label, const char* key) {
    if (!label)
        return;
    if (auto* translate = label->gameObject().GetComponent<TranslateLabel>()) {
        translate->key = key;
        translate->Translate();
    }
}

Ref<HouseAdCanvas>& Live() {
    static Ref<HouseAdCanvas> live;
    return live;
}

} // namespace

HouseAdCanvas* HouseAdCanvas::Install(platform::DesktopAdNetwork& network) {
    // A second Install reuses the living canvas and only points it at the given network, so there
    // is never a second set of canvases on top of the first.
    if (HouseAdCanvas* live = Live().Get()) {
        live->network = &network;
        network.SetPresenter(live);
        return live;
    }
    Canvas* canvas = UiFactory::MakeCanvas("HouseAdCanvas", kSortOrder);
    GameObject* root = &canvas->gameObject();
    SceneManager::DontDestroyOnLoad(root);
    auto* self = root->AddComponent<HouseAdCanvas>();
    Live() = Ref<HouseAdCanvas>(self);
    self->network = &network;

    // The full-screen ad: its picture swallows every tap that misses its buttons.
    RectTransform* full = UiFactory::MakeFullRect(root, "FullScreenAd");
    self->fullScreen = &full->gameObject();
    self->background =
        UiFactory::MakeImage(self->fullScreen, "Background", "", {0, 0}, {1242, 2208});
    self->background->rectTransform().StretchToParent();
    self->background->SetRaycastTarget(true);
    Image* dim = UiFactory::MakeImage(self->fullScreen, "Dim", "", {0, 0}, {1242, 2208}, kDim);
    dim->rectTransform().StretchToParent();

    self->adBody = UiFactory::MakeButton(self->fullScreen, "AdBody", "art/UI/Frame/popup", kCardPos,
                                         kCardSize);
    auto* card = self->adBody->gameObject().GetComponent<Image>();
    card->SetPreserveAspect(false);
    card->SetType(ImageType::Sliced);
    GameObject* body = &self->adBody->gameObject();
    self->picture = UiFactory::MakeImage(body, "Picture", "", kPicturePos, kPictureSize);
    self->picture->SetPreserveAspect(true);
    self->title = Label(body, "Title", "", kTitlePos, kTitleSize, 92, UiFactory::kInk);
    self->line = Label(body, "Line", "", kLinePos, kLineSize, 50, UiFactory::kPanelLine);
    self->line->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    Image* cta =
        UiFactory::MakeImage(body, "PlayNow", "art/UI/Frame/button_base", kCtaPos, kCtaSize, kPink);
    cta->SetType(ImageType::Sliced);
    // The text box is 560 by 120, which leaves a margin of 30 at the sides and 15 above and below
    // within the button.
    self->playNow = Label(&cta->gameObject(), "Text", "house_ad_play_now", {0, 0},
                          {kCtaSize.x - 60, kCtaSize.y - 30}, 64, Color::White());
    // The network is read from the canvas at the moment of the tap, not captured, so the button
    // follows a later Install with another network.
    self->adBody->onClick.AddListener([self] {
        if (self->network)
            self->network->TapAd();
    });

    Image* corner = UiFactory::MakeImage(self->fullScreen, "AdBadge", "art/UI/Frame/ad_badge",
                                         kCornerPos, kCornerSize);
    corner->SetType(ImageType::Sliced);

    // The ring and the close button share one position and size; SetCountdown shows one of them at
    // a time.
    Image* ring = UiFactory::MakeImage(self->fullScreen, "Countdown", "art/UI/Frame/swatch_ring",
                                       kClosePos, kCloseSize, Color::White());
    self->countdownRing = &ring->gameObject();
    self->countdown =
        Label(self->countdownRing, "Seconds", "", {0, 0}, kCloseSize, 70, Color::White());
    self->closeBtn = UiFactory::MakeButton(self->fullScreen, "CloseBtn", "art/UI/Button/close",
                                           kClosePos, kCloseSize);
    self->closeBtn->onClick.AddListener([self] {
        if (self->network)
            self->network->TapClose();
    });
    self->fullScreen->SetActive(false);

    // The banner strip, on its own canvas under the game's popups.
    Canvas* bannerCanvas = UiFactory::MakeCanvas("HouseBannerCanvas", kBannerSortOrder);
    self->bannerCanvas = &bannerCanvas->gameObject();
    SceneManager::DontDestroyOnLoad(self->bannerCanvas);
    Image* strip = UiFactory::MakeImage(self->bannerCanvas, "Banner", "", {0, 0},
                                        {1242, kBannerHeight}, kBannerLilac);
    RectTransform& stripRect = strip->rectTransform();
    // Anchored along the whole top edge with the pivot on it: a width delta of 0 means as wide as
    // the canvas, and the strip hangs down by its height.
    stripRect.SetAnchors({0, 1}, {1, 1});
    stripRect.SetPivot({0.5f, 1});
    stripRect.SetSizeDelta({0, kBannerHeight});
    stripRect.SetAnchoredPosition({0, 0});
    strip->SetRaycastTarget(true);
    self->banner = &strip->gameObject();
    self->bannerPicture = UiFactory::MakeImage(self->banner, "Sticker", "", {-500, 0}, {130, 130});
    self->bannerPicture->SetPreserveAspect(true);
    self->bannerText = Label(self->banner, "Text", "", {40, 0}, {880, 110}, 60, UiFactory::kInk);
    // Gives the strip its first picture and text now, so it has content before the network first
    // shows it.
    self->ShowBannerAd(0);
    Image* tag =
        UiFactory::MakeImage(self->banner, "AdBadge", "art/UI/Frame/ad_badge", {560, 35}, {90, 50});
    tag->SetType(ImageType::Sliced);
    self->banner->SetActive(false);

    // Registered last: the presenter's methods use the widgets made above without checking most of
    // them for null.
    network.SetPresenter(self);
    return self;
}

void HouseAdCanvas::OnDestroy() {
    // An ad may still be open when the canvas goes. Its input block must go too, because the
    // back-key callback holds this object.
    if (blockingScreen) {
        EventSystem::RemoveBlockingScreen(blockingScreen);
        blockingScreen = 0;
    }
    // A canvas that is not the live one must not empty the slot or detach the network's presenter,
    // which belong to the live one.
    if (Live().Get() != this)
        return;
    Live() = nullptr;
    if (network && network->presenter() == this)
        network->SetPresenter(nullptr);
}

void HouseAdCanvas::OpenFullScreen(platform::AdFormat, int creative) {
    const HouseAd& ad = HouseAdAt(creative);
    // Pictures and texts are set before the root is activated, so the previous ad is not seen
    // first. The button's key never changes, but it is looked up again in case the language did.
    background->SetSprite(ad.backgroundSprite);
    picture->SetSprite(ad.pictureSprite);
    Retranslate(title, ad.titleKey);
    Retranslate(line, ad.lineKey);
    Retranslate(playNow, "house_ad_play_now");
    fullScreen->SetActive(true);
    // The ad holds the player's input until it closes, as a real one does.
    if (!blockingScreen) {
        // The returned number is the handle for removing the block, and 0 means none is held. The
        // check above keeps a second open without a close from adding a block whose handle would
        // be lost.
        blockingScreen = EventSystem::AddBlockingScreen(fullScreen, [this] {
            if (network)
                network->PressBack();
        });
    }
}

// Swaps the ring for the close button when time is up: 3 shows the ring with "3", while 0 or less
// hides it and lets the player close.
void HouseAdCanvas::SetCountdown(int secondsLeft) {
    bool closable = secondsLeft <= 0;
    countdown->SetText(std::to_string(secondsLeft));
    countdownRing->SetActive(!closable);
    closeBtn->gameObject().SetActive(closable);
}

// May be called with no ad open: the block is removed only if one is held, and the handle is
// cleared so OnDestroy does not remove it again.
void HouseAdCanvas::CloseFullScreen() {
    fullScreen->SetActive(false);
    if (blockingScreen) {
        EventSystem::RemoveBlockingScreen(blockingScreen);
        blockingScreen = 0;
    }
}

// Going from hidden to shown restarts the current ad with its full time. Showing a strip that is
// already up leaves its timer running.
void HouseAdCanvas::SetBannerShown(bool shown, Color) {
    // A clear background asks for no colour of its own: the strip keeps its lilac.
    if (shown && !banner->activeSelf())
        ShowBannerAd(bannerAd);
    banner->SetActive(shown);
}

void HouseAdCanvas::ShowBannerAd(int index) {
    // Kept unwrapped, as HouseAdAt wraps it at each lookup; Update can simply add one.
    bannerAd = index;
    bannerTimer = 0;
    const HouseAd& ad = HouseAdAt(index);
    if (bannerPicture)
        bannerPicture->SetSprite(ad.pictureSprite);
    Retranslate(bannerText, ad.titleKey);
}

void HouseAdCanvas::Update() {
    // The banner turns to the next of our house ads every few seconds of the
    // game's clock.
    if (!banner || !banner->activeInHierarchy())
        return;
    // Unscaled time, so slowing or stopping the game's time scale does not hold the banner.
    bannerTimer += Time::unscaledDeltaTime();
    // ShowBannerAd sets the timer to zero, so time beyond the limit is dropped and one long frame
    // turns the banner by one ad, not several.
    if (bannerTimer >= kBannerSeconds)
        ShowBannerAd(bannerAd + 1);
}
