// The title scene: the backdrop, the artwork of the player's language, the
// random doll, the start-up gates (consent, thumbnails, update notice, age
// check) and, once they are through, the start button with the settings,
// social, rating and cross-promotion buttons.
#include "ads/BannerHeightPanel.h"
#include "app/SettingContent.h"
#include "audio/SoundManager.h"
#include "capture/CharCaptureMgr.h"
#include "character/Character.h"
#include "character/CharacterPrefab.h"
#include "consent/CheckAgeContent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "title/CrossPromotionTile.h"
#include "title/InappReview.h"
#include "title/SNSLinkBtn.h"
#include "title/SearchHashTag.h"
#include "title/StudioOpenBtn.h"
#include "title/TitleCharMgr.h"
#include "title/TitleCharRandomPanel.h"
#include "title/TitleImageToLanguageType.h"
#include "title/TitleLayout.h"
#include "title/TitleMgr.h"
#include "title/TitleScene.h"
#include "title/TitleSnsOpenBtn.h"
#include "title/UpdateNoticeCanvas.h"
#include "title/UpdateNoticeMgr.h"
#include "ui/PopUpContent.h"
#include "ui/PopUpLayout.h"
#include "ui/TextDataContainer.h"
#include "ui/TranslateLabel.h"
#include "ui/UiFactory.h"

using namespace engine;
using namespace TitleLayout;

namespace {

constexpr Color kBackdrop{1.0f, 0xe5 / 255.0f, 0xec / 255.0f, 1};
// The alpha of 0.8 lets the backdrop show through the floor.
constexpr Color kFloor{0xf3 / 255.0f, 0xc6 / 255.0f, 0xd6 / 255.0f, 0.8f};

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xff8fab gives 255, 143 and 171, so
// about 1.0, 0.56 and 0.67. Bits above the lowest 24 are ignored.
Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

// This build's update notice: the winter update, shown until the start of
// 1 February 2027.
constexpr bool kHaveUpdateNotice = true;
constexpr int kNoticeEndYear = 2027, kNoticeEndMonth = 2, kNoticeEndDay = 1;

// How the title's doll is dressed: every face part always, clothes most of
// the time (a dress now and then, which takes off the top, trousers and
// coat before it), accessories, wings and bags now and then, and hair dyed
// in a friendly colour. Order matters: the dress comes after what it takes off.
std::vector<RandomCharCustom> DollRules() {
    using P = CustomPartsType;
    // Only the hair rule carries colours, and Dress draws one of these eight each time; a part
    // with an empty list keeps its item's own look.
    std::vector<Color> hair = {Hex(0x6b4a3a), Hex(0x2b2d42), Hex(0xf2c879), Hex(0xb5838d),
                               Hex(0xff8fab), Hex(0xa2d2ff), Hex(0xcdb4db), Hex(0xd9895b)};
    // Each rule reads: part type, own pictures, chance in percent, colours. No pictures means the
    // item comes from the catalog, and a chance of 0 means always worn. A rule's place in the list
    // also enters the keys of its made-up items: facedeco is rule 5, so its first picture becomes
    // "title_5_0".
    return {
        {P::skin, {}, 0, {}},
        {P::hair, {}, 0, hair},
        {P::eye, {}, 0, {}},
        {P::eyebrow, {}, 0, {}},
        {P::mouth, {}, 0, {}},
        {P::facedeco,
         {"art/Title/deco/face_hearts", "art/Title/deco/face_stars", "art/Title/deco/face_blush"},
         35,
         {}},
        {P::top, {}, 90, {}},
        {P::pant, {}, 85, {}},
        {P::coat, {}, 25, {}},
        {P::onepiece, {}, 30, {}},
        {P::shoes, {}, 95, {}},
        {P::on_body_accessory, {}, 25, {}},
        {P::over_accessory, {}, 30, {}},
        {P::wing, {}, 12, {}},
        {P::bag, {}, 20, {}},
    };
}

// The world behind the doll: the camera's colour, the backdrop picture and
// a soft floor, drawn behind the doll's sorting layer.
Camera* MakeBackdrop() {
    GameObject* main = GameObject::Create("Main Camera");
    auto* camera = main->AddComponent<Camera>();
    // 11.04 units is half of the 2208 pixel height at 100 pixels a unit, which makes the doll's
    // world units line up with the canvas's reference pixels.
    camera->SetOrthographicSize(kCameraHalfHeight);
    camera->SetBackgroundColor(kBackdrop);
    Canvas* canvas = UiFactory::MakeCanvas("TitleBackdropCanvas", -100);
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingLayerName("Default");
    GameObject* root = &canvas->gameObject();
    Image* background =
        UiFactory::MakeImage(root, "Background", "art/Studio/bg/bg_candy", {0, 0}, {1242, 2208});
    // Replaces the fixed 1242 x 2208 size, so the picture also fills screens of another shape.
    background->rectTransform().StretchToParent();
    UiFactory::MakeImage(root, "Floor", "art/UI/Custom/base_round", kFloorPos, kFloorSize, kFloor);
    return camera;
}

// Makes the doll and the manager that dresses it. The panel is an empty rectangle of no size that
// only carries the components; the doll is placed separately, in world units.
TitleCharMgr* MakeRandomDoll(GameObject* canvasRoot) {
    RectTransform* panel = UiFactory::MakeRect(canvasRoot, "TitleCharRandomPanel", {0, 0}, {0, 0});
    panel->gameObject().AddComponent<TitleCharRandomPanel>();
    CharacterPrefabSettings settings;
    settings.name = "TitleCharacter";
    Character* doll = CharacterPrefab::Create(nullptr, settings);
    // 0.45 units up is 45 reference pixels above the centre of the picture.
    doll->transform().SetLocalPosition({kDollPosition.x, kDollPosition.y, 0});
    doll->transform().SetLocalScale({kDollScale, kDollScale, 1});
    auto* mgr = panel->gameObject().AddComponent<TitleCharMgr>();
    // The doll and its rules have to be in place before the manager's Start runs: InitMgr gives up
    // for good when it finds no doll.
    mgr->character = doll;
    mgr->randomCharCustoms = DollRules();
    return mgr;
}

// Makes a button with its caption but without a click handler, which the caller adds. The caption
// is a child of the button, so it hides along with it. Its centre lies 92 below the button's and
// it is 52 high, so it covers 66 to 118 below that centre.
Button* SmallButton(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vector2 pos, const std::string& captionKey) {
    Button* button = UiFactory::MakeButton(parent, name, sprite, pos, kSmallBtnSize);
    UiFactory::MakeCaption(&button->gameObject(), captionKey, {0, -kCaptionGap}, kCaptionSize,
                           kCaptionFont);
    return button;
}

// The social button that unfolds into the two tag searches, the rating
// button, our news page and the tile of another of our games.
void MakeLinks(GameObject* group) {
    // Sits on the group and not on the social button, which is hidden once it has been tapped.
    auto* search = group->AddComponent<SearchHashTag>();
    Button* sns = SmallButton(group, "SnsBtn", "art/Title/Button/sns", kSnsPos, "title_tags");
    // The two tag buttons have no captions. At 140 wide and centred on x -540 and -390, they leave
    // a gap of 10 between them around the place of the social button.
    Button* photo = UiFactory::MakeButton(group, "PhotoTagBtn", "art/Title/Button/photo", kPhotoPos,
                                          kSmallBtnSize);
    Button* blog = UiFactory::MakeButton(group, "MicroBlogTagBtn", "art/Title/Button/microblog",
                                         kMicroBlogPos, kSmallBtnSize);
    // Both stay hidden until TitleSnsOpenBtn::OnClick shows them.
    photo->gameObject().SetActive(false);
    blog->gameObject().SetActive(false);
    // The click handlers keep a Ref and test it, so a tap does nothing more than play the sound if
    // the component is gone.
    Ref<SearchHashTag> searchRef(search);
    photo->onClick.AddListener([searchRef] {
        SoundManager::Instance()->PlaySFX("click");
        if (searchRef)
            searchRef->OpenInstagram();
    });
    blog->onClick.AddListener([searchRef] {
        SoundManager::Instance()->PlaySFX("click");
        if (searchRef)
            searchRef->OpenTwitter();
    });
    // Adds its own click listener in Start, which is why none is added to the social button here.
    // It sits on the very button that it hides.
    auto* unfold = sns->gameObject().AddComponent<TitleSnsOpenBtn>();
    unfold->SNSButon = &sns->gameObject();
    unfold->InstaButon = &photo->gameObject();
    unfold->TwitterButon = &blog->gameObject();

    Button* rate = SmallButton(group, "RateBtn", "art/Title/Button/rate", kRatePos, "title_rate");
    rate->onClick.AddListener([] {
        SoundManager::Instance()->PlaySFX("click");
        Vantorra::Core::InappReview::Show();
    });

    Button* official =
        SmallButton(group, "OfficialBtn", "art/Title/Button/news", kOfficialPos, "title_news");
    // The page is given by name, not by address, and the component is left to deal with the tap.
    official->gameObject().AddComponent<SNSLinkBtn>()->pageName = "sns_official";

    Button* tile = UiFactory::MakeButton(group, "CrossPromotionTile", "art/Title/promo_pets",
                                         kPromoPos, kPromoSize);
    // Half of the tile's 220 plus 34 puts the caption's centre 144 below the tile's. The caption
    // is 52 high, so it begins 8 below the tile's lower edge.
    UiFactory::MakeCaption(&tile->gameObject(), "title_more_games", {0, -kPromoSize.y / 2 - 34},
                           kCaptionSize, kCaptionFont);
    auto* promo = tile->gameObject().AddComponent<CrossPromotionTile>();
    promo->picture = tile->gameObject().GetComponent<Image>();
    // Each entry pairs a picture with the name of its promotion, and the two must stay matched.
    // The first entry's picture is the one the tile is built with.
    promo->promotions = {{"art/Title/promo_pets", "cross_promotion_pets"},
                         {"art/Title/promo_cakes", "cross_promotion_cakes"},
                         {"art/Title/promo_garden", "cross_promotion_garden"},
                         {"art/Title/promo_knit", "cross_promotion_knit"}};
}

// Makes one text of the notice. The object is named after its text key, and bold selects the font
// family while font is the size.
Text* NoticeLabel(GameObject* parent, const std::string& key, Vector2 pos, Vector2 size, int font,
                  bool bold) {
    Text* label = UiFactory::MakeCaption(parent, key, pos, size, font, 26);
    label->gameObject().name = key;
    label->SetFont(TextDataContainer::FontFamily(bold));
    return label;
}

// Builds the notice hidden, with its picture, texts and OK button, and returns the manager that
// TitleMgr asks whether a notice is due. The notice's sorting order of 100 puts it above the title
// canvas, which has 0.
UpdateNoticeMgr* MakeUpdateNotice(GameObject* titleRoot) {
    GameObject* root = PopUpLayout::MakeCanvasObject("UpdateNoticeCanvas", kNoticeSortOrder);
    root->SetActive(false);
    auto* canvas = root->AddComponent<UpdateNoticeCanvas>();
    Image* blocker = PopUpLayout::MakeBlocker(root);
    RectTransform* panel = PopUpLayout::MakePanel(root, {0, 0}, kNoticePanel);
    GameObject* p = &panel->gameObject();
    NoticeLabel(p, "update_notice_title", kNoticeTitlePos, kNoticeTitleSize, kNoticeTitleFont,
                true);
    UiFactory::MakeImage(p, "Picture", "art/Title/update_notice", kNoticePicturePos,
                         kNoticePictureSize)
        ->SetPreserveAspect(true);
    NoticeLabel(p, "update_notice_body", kNoticeBodyPos, kNoticeBodySize, kNoticeBodyFont, false);
    Image* ok =
        UiFactory::MakeImage(p, "OkBtn", "art/UI/Frame/button_base", kNoticeOkPos, kNoticeOkSize);
    ok->SetType(ImageType::Sliced);
    // This button is put together by hand from a plain image, so the image has to be told to take
    // taps and is then named as the button's target graphic.
    ok->SetRaycastTarget(true);
    auto* okButton = ok->gameObject().AddComponent<Button>();
    okButton->SetTargetGraphic(ok);
    NoticeLabel(&ok->gameObject(), "update_notice_ok", {0, 6}, {420, 110}, 50, true);
    // Must be set before the canvas's Awake runs, since Awake adds no listener when okBtn is empty
    // and the OK button would then do nothing.
    canvas->okBtn = okButton;
    PopUpLayout::SetUpPanelCanvas(*canvas, blocker, panel);

    // The manager goes on the title's own object because the notice's object is switched off until
    // it is opened.
    auto* mgr = titleRoot->AddComponent<UpdateNoticeMgr>();
    mgr->updateNoticeCanvas = canvas;
    mgr->haveUpdateNotice = kHaveUpdateNotice;
    mgr->year = kNoticeEndYear;
    mgr->month = kNoticeEndMonth;
    mgr->day = kNoticeEndDay;
    return mgr;
}

} // namespace

void BuildTitleScene(Scene&) {
    // The doll's sorting layer is set up before MakeRandomDoll creates the character.
    CharacterPrefab::EnsureSortingLayer();
    MakeBackdrop();

    Canvas* canvas = UiFactory::MakeCanvas("TitleCanvas", 0);
    GameObject* root = &canvas->gameObject();
    // Its references are filled in further down and must all be set before its Start. A missing
    // one raises no error there: without updateNoticeMgr the notice gate passes at once, and
    // without startBtnObj the way into the studio stays hidden.
    auto* mgr = root->AddComponent<TitleMgr>();

    Image* artwork =
        UiFactory::MakeImage(root, "TitleArtwork", "art/Title/title_US", kArtworkPos, kArtworkSize);
    // Fits the artwork of any language into the 900 x 445 box without distortion.
    artwork->SetPreserveAspect(true);
    auto* language = artwork->gameObject().AddComponent<TitleImageToLanguageType>();
    language->TargetSprite = artwork;
    language->KR_Sprite = "art/Title/title_KR";
    language->US_Sprite = "art/Title/title_US";
    language->JP_Sprite = "art/Title/title_JP";

    MakeRandomDoll(root);

    // Everything that leads on shows once the gates are through.
    RectTransform* start = UiFactory::MakeRect(root, "StartBtn", {0, 0}, {1242, 2208});
    start->StretchToParent();
    // In spite of its name, StartBtn is a screen-wide parent for the start button, the settings
    // button and the links, so one SetActive in TitleGates reveals them together.
    GameObject* group = &start->gameObject();
    Button* studio =
        UiFactory::MakeButton(group, "StudioOpenBtn", "art/UI/Button/start", kStartPos, kStartSize);
    studio->gameObject().AddComponent<StudioOpenBtn>();
    Text* label = UiFactory::MakeText(group, "Label", "Start", kStartLabelPos, kStartLabelSize,
                                      kStartLabelFont, UiFactory::kInk);
    label->SetFont(TextDataContainer::FontFamily(true));
    auto* translate = label->gameObject().AddComponent<TranslateLabel>();
    translate->text = label;
    translate->key = "word_start";
    mgr->startBtnObj = group;
    // TitleMgr::Start hides the group as well; doing it here covers the time before that runs.
    group->SetActive(false);

    // Top right, below the ad banner while it shows.
    MakeSettingOpenBtn(group, "SettingBtn", kSettingPos, kSettingSize)
        ->gameObject()
        .AddComponent<BannerHeightPanel>();
    MakeLinks(group);

    // Without a capture manager every saved doll would get a placeholder picture.
    mgr->charCaptureMgr = CharCaptureMgr::Create();
    mgr->updateNoticeMgr = MakeUpdateNotice(root);

    // The title's popups, its settings screen and its age check (the
    // consent popup is made by its own manager when asked).
    BuildPopUps();
    BuildSettingScreen();
    // TitleGates counts the age gate as passed when it finds no CheckAgeMgr, so the check has to
    // be built before the gates get that far.
    BuildCheckAge();
}
