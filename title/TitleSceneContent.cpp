// The title scene: background, the title artwork of the player's language,
// and the start button that leads into the studio.
#include "ads/BannerHeightPanel.h"
#include "app/SettingContent.h"
#include "consent/CheckAgeContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "title/StudioOpenBtn.h"
#include "title/TitleImageToLanguageType.h"
#include "title/TitleMgr.h"
#include "title/TitleScene.h"
#include "ui/PopUpContent.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;

namespace {
// Layout, in reference pixels from the centre (y up).
constexpr Vector2 kArtworkPos{0, 640}, kArtworkSize{1034, 511};
constexpr Vector2 kStartPos{0, -620}, kStartSize{300, 300};
constexpr Vector2 kStartLabelPos{0, -820}, kStartLabelSize{600, 90};
constexpr int kStartLabelFont = 56;
constexpr Vector2 kSettingPos{515, 975}, kSettingSize{140, 140};
} // namespace

void BuildTitleScene(Scene&) {
    Canvas* canvas = UiFactory::MakeCanvas("TitleCanvas", 0);
    GameObject* root = &canvas->gameObject();
    auto* mgr = root->AddComponent<TitleMgr>();

    Image* background =
        UiFactory::MakeImage(root, "Background", "art/Studio/bg/bg_candy", {0, 0}, {1242, 2208});
    background->rectTransform().StretchToParent();

    Image* artwork =
        UiFactory::MakeImage(root, "TitleArtwork", "art/Title/title_US", kArtworkPos, kArtworkSize);
    artwork->SetPreserveAspect(true);
    auto* language = artwork->gameObject().AddComponent<TitleImageToLanguageType>();
    language->TargetSprite = artwork;
    language->KR_Sprite = "art/Title/title_KR";
    language->US_Sprite = "art/Title/title_US";
    language->JP_Sprite = "art/Title/title_JP";

    RectTransform* start = UiFactory::MakeRect(root, "StartBtn", {0, 0}, {1242, 2208});
    start->StretchToParent();
    Button* studio = UiFactory::MakeButton(&start->gameObject(), "StudioOpenBtn",
                                           "art/UI/Button/start", kStartPos, kStartSize);
    studio->gameObject().AddComponent<StudioOpenBtn>();
    Text* label = UiFactory::MakeText(&start->gameObject(), "Label", "Start", kStartLabelPos,
                                      kStartLabelSize, kStartLabelFont, UiFactory::kInk);
    auto* translate = label->gameObject().AddComponent<TranslateLabel>();
    translate->text = label;
    translate->key = "word_start";
    mgr->startBtnObj = &start->gameObject();
    start->gameObject().SetActive(false);

    // Top right, below the ad banner while it shows; it comes with the start
    // button, once the gates are through.
    MakeSettingOpenBtn(&start->gameObject(), "SettingBtn", kSettingPos, kSettingSize)
        ->gameObject()
        .AddComponent<BannerHeightPanel>();

    // The title's popups, its settings screen and its age check (the
    // consent popup is made by its own manager when asked).
    BuildPopUps();
    BuildSettingScreen();
    BuildCheckAge();
}
