/*
 * Builds a screen for trying ads by hand. A tap on the item leads through the watch-ad popup to a
 * rewarded request, and a second button asks for an interstitial directly. Both write the result
 * to one status line, and the lock on the item is redrawn from the stored ownership, not from the
 * ad's result.
 */
#include "ads/AdTryScene.h"

#include "ads/AdMgr.h"
#include "ads/BannerHeightPanel.h"
#include "ads/WatchAdForItemPopUpCanvas.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopUpContent.h"
#include "ui/PopUpMgr.h"
#include "ui/UiFactory.h"
#include "userdata/UserStudioLoader.h"

using namespace engine;

namespace {

// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kHeaderPos{0, 940}, kHeaderSize{1242, 200};
constexpr Vector2 kItemPos{0, 300}, kItemSize{420, 420};
constexpr Vector2 kLockPos{140, 140}, kLockSize{110, 110};
constexpr Vector2 kStatusPos{0, -60}, kStatusSize{1000, 120};
constexpr Vector2 kIsPos{0, -360}, kIsSize{760, 150};

const char* kSticker = "art/Studio/sticker/sticker_bear_b";

// The button listeners and ad callbacks run long after Build has returned, so they share this
// through a shared_ptr instead of capturing locals.
struct Screen {
    Text* status = nullptr;
    Image* lock = nullptr;
};

// Reads ownership each time, so it is correct after a failed ad as well: the item is still not
// owned and the lock stays. The lock image must have been made first.
void Refresh(Screen& screen) {
    screen.lock->gameObject().SetActive(
        !UserStudioLoader::Instance().CheckOwnItem(std::string_view(AdTryScene::kItemKey)));
}

Button* WordButton(GameObject* parent, const char* name, const char* word, Vector2 pos,
                   Vector2 size) {
    Button* button = UiFactory::MakeButton(parent, name, "art/UI/Frame/button_base", pos, size);
    auto* image = button->gameObject().GetComponent<Image>();
    // With the aspect kept, the picture would not fill the wide button; sliced drawing stretches
    // the middle and spares the corners.
    image->SetPreserveAspect(false);
    image->SetType(ImageType::Sliced);
    image->SetColor({0.95f, 0.45f, 0.6f, 1});
    UiFactory::MakeText(&button->gameObject(), "Text", word, {0, 0}, {size.x - 60, size.y - 30}, 60,
                        Color::White());
    return button;
}

} // namespace

namespace AdTryScene {

void Build(Scene&) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(UiFactory::kBlush);
    Canvas* canvas = UiFactory::MakeCanvas("AdTryCanvas", 0);
    GameObject* root = &canvas->gameObject();
    auto screen = std::make_shared<Screen>();

    Image* header = UiFactory::MakeImage(root, "Header", "art/UI/Frame/panel", kHeaderPos,
                                         kHeaderSize, Color(0.89f, 0.84f, 0.96f, 1));
    header->SetType(ImageType::Sliced);
    header->gameObject().AddComponent<BannerHeightPanel>();
    UiFactory::MakeText(&header->gameObject(), "Title", "Ads", {0, 0}, {900, 150}, 80,
                        UiFactory::kInk);

    Button* item =
        UiFactory::MakeButton(root, "LockedItem", "art/UI/Frame/cell_normal", kItemPos, kItemSize);
    auto* cell = item->gameObject().GetComponent<Image>();
    cell->SetPreserveAspect(false);
    cell->SetType(ImageType::Sliced);
    UiFactory::MakeImage(&item->gameObject(), "Sticker", kSticker, {0, 0}, {320, 320})
        ->SetPreserveAspect(true);
    screen->lock =
        UiFactory::MakeImage(&item->gameObject(), "Lock", "art/UI/Frame/lock", kLockPos, kLockSize);
    screen->lock->SetPreserveAspect(true);
    screen->status = UiFactory::MakeText(root, "Status", "Tap the bear to unlock it", kStatusPos,
                                         kStatusSize, 56, UiFactory::kInk);
    // Needed at the start too, since the item may have been unlocked in an earlier run.
    Refresh(*screen);

    item->onClick.AddListener([screen] {
        // An owned item stops here, so no ad is spent on something the player already has.
        if (UserStudioLoader::Instance().CheckOwnItem(std::string_view(kItemKey))) {
            screen->status->SetText("Already yours");
            return;
        }
        PopUpMgr* popups = PopUpMgr::Instance();
        if (!popups)
            return;
        // Two answers follow each other: the first callback hears whether the player accepted the
        // offer, and only SUCCESS goes on to PlayAd, whose own callback hears how the ad went.
        popups->ShowUpPopup(PopUpType::watch_ad_for_item, Resources::Load<Sprite>(kSticker),
                            Color::White(), [screen](CallbackResult answer) {
                                if (answer != CallbackResult::SUCCESS || !AdMgr::Instance())
                                    return;
                                // The manager is looked up now and not when the button was built,
                                // because the popup is answered at some later time.
                                AdMgr::Instance()->PlayAd(
                                    AdCategory::RV, AdType::add_stuio_item, kItemKey,
                                    [screen](CallbackResult result) {
                                        screen->status->SetText(std::string("Rewarded ad: ") +
                                                                CallbackResultName(result));
                                        // By now the unlock has been stored, since the manager
                                        // runs the reward action before this callback, so the lock
                                        // disappears at once.
                                        Refresh(*screen);
                                    },
                                    [] {
                                        // The item is added first and then saved; the other order
                                        // would write the state without it. With ads turned off
                                        // this runs straight away, with no ad shown.
                                        UserStudioLoader::Instance().AddStudioItem(kItemKey);
                                        UserStudioLoader::Instance().SaveUserStudioItemState();
                                    });
                            });
    });

    Button* interstitial =
        WordButton(root, "InterstitialBtn", "Show an interstitial", kIsPos, kIsSize);
    interstitial->onClick.AddListener([screen] {
        if (!AdMgr::Instance())
            return;
        // No readiness check is made here, so that refusals show up too: a second tap within 100 s
        // of the last full-screen ad reports FAIL, while with ads off the status reports SUCCESS
        // although nothing was shown. The text "0" is stored with the request, but only the
        // rewarded completion event sends it on.
        AdMgr::Instance()->PlayAd(
            AdCategory::IS, AdType::save_custom, "0", [screen](CallbackResult result) {
                screen->status->SetText(std::string("Interstitial: ") + CallbackResultName(result));
            });
    });
    // The popups of every scene, the watch-ad offer and the ad cover among them.
    WatchAdForItemPopUpCanvas::AddTo(*BuildPopUps());
}

} // namespace AdTryScene
