// The boot scene: the application object, and the boot screen with the
// maker's logo (or the maker's and a partner's) and the loading gauge.
#include "app/App.h"
#include "app/DontDestory.h"
#include "app/Loader.h"
#include "app/Scenes.h"
#include "app/TouchMgr.h"
#include "capture/CaptureMgr.h"
#include "engine/tween/AnimationPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFactory.h"
#include "userdata/User.h"

using namespace engine;
using Vantorra::Core::Loader;

namespace {

// Layout of the boot screen, in reference pixels from the centre (y up).
constexpr int kLoaderSortOrder = 900;
constexpr Vector2 kLogoPos{0, 120}, kLogoSize{818, 239};
// Solo and pair logos are never laid out together. In the pair, the maker's logo spans x from
// -464.5 to -55.5 and the partner's from 80 to 440, so a wider picture on either side eats into a
// gap of 135.5.
constexpr Vector2 kPairMakerPos{-260, 120}, kPairMakerSize{409, 120};
constexpr Vector2 kPartnerPos{260, 120}, kPartnerSize{360, 240};
// Measured from the partner's own centre, not the screen's, because its parent is the partner's
// root. The sub logo's top edge is at -160 + 40 = -120, just where the 240 high main picture ends.
constexpr Vector2 kPartnerSubPos{0, -160}, kPartnerSubSize{120, 80};
constexpr Vector2 kBarPos{0, -620}, kBarSize{760, 64};
// Spans y from -765 to -675, which leaves 23 pixels below the bar's lower edge at -652.
constexpr Vector2 kMessagePos{0, -720}, kMessageSize{760, 90};
constexpr Color kBackground = UiFactory::kBlush;

// The logo pops in: grows past its size and settles.
AnimationPlayer* AddLogoAnimation(GameObject* logo) {
    auto* player = logo->AddComponent<AnimationPlayer>();
    AnimationClip clip("Logo");
    clip.Track("", AnimationProperty::Scale, {{0, 0.6f, Ease::OutBack}, {0.6f, 1.0f}});
    // The last key is at 0.6 s, so the logo rests at full size for the remaining 0.4 s of the
    // clip.
    clip.SetLength(1.0f);
    player->AddClip(std::move(clip));
    return player;
}

Loader::LogoInfo MakeLogo(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
    Loader::LogoInfo info;
    RectTransform* root = UiFactory::MakeRect(parent, name, pos, size);
    Image* logo =
        UiFactory::MakeImage(&root->gameObject(), "MainLogo", "art/Logo/wendle_logo", {0, 0}, size);
    logo->SetPreserveAspect(true);
    info._mainLogo = logo;
    // The player sits on the root, one level above the picture, so the clip scales the root and
    // the picture's own layout is left alone.
    info._animator = AddLogoAnimation(&root->gameObject());
    return info;
}

// The touch effect's canvas, above everything and kept for the whole run.
constexpr int kTouchSortOrder = 2000;
constexpr Vector2 kTouchSize{170, 170};

} // namespace

// Builds the ring that marks a tap: a canvas with one picture, its clip, and the TouchMgr that is
// handed both. DontDestory accepts a single instance, so if this is called again while the first
// canvas lives, the new canvas destroys itself when it wakes.
void MakeTouchEffect() {
    Canvas* canvas = UiFactory::MakeCanvas("TouchCanvas", kTouchSortOrder);
    GameObject* root = &canvas->gameObject();
    root->AddComponent<DontDestory>();
    Image* ring = UiFactory::MakeImage(root, "TouchEffect", "art/UI/Frame/swatch_ring", {0, 0},
                                       kTouchSize, Color(1, 1, 1, 0));
    auto* player = ring->gameObject().AddComponent<AnimationPlayer>();
    AnimationClip clip("active");
    // Size and opacity both end at 0.35 s, so the ring has faded out just as it reaches 1.25 times
    // its size. Keep the two end times equal when changing the speed.
    clip.Track("", AnimationProperty::Scale, {{0, 0.4f, Ease::OutQuad}, {0.35f, 1.25f}});
    clip.Track("",
               [](GameObject& g, float a) {
                   if (auto* image = g.GetComponent<Image>())
                       image->SetColor(Color(1, 1, 1, a));
               },
               {{0, 0.9f, Ease::InQuad}, {0.35f, 0}});
    player->AddClip(std::move(clip));
    player->BindTrigger("active", "active");
    auto* touch = root->AddComponent<TouchMgr>();
    touch->touchTr = &ring->gameObject();
    touch->touchAnim = player;
    // The ring follows taps, not what the player composed.
    CaptureMgr::KeepOutOfPictures(&ring->gameObject());
}

// The caller decides how the object outlives the scene. A development start keeps it at once,
// while the boot scene leaves that to the application's start routine.
GameObject* MakeApplicationObject() {
    // The application object also carries the per-run game state.
    GameObject* app = GameObject::Create("App");
    app->AddComponent<Vantorra::Core::App>();
    app->AddComponent<User>();
    return app;
}

void BuildBootScene(Scene&) {
    MakeTouchEffect();
    MakeApplicationObject();

    // Sort order 900 is below the touch canvas's 2000, so the ring still shows over the boot
    // screen.
    Canvas* canvas = UiFactory::MakeCanvas("LoaderCanvas", kLoaderSortOrder);
    GameObject* root = &canvas->gameObject();
    // The background catches every tap while the boot screen shows.
    Image* background =
        UiFactory::MakeImage(root, "Background", "", {0, 0}, {1242, 2208}, kBackground);
    background->rectTransform().StretchToParent();
    background->SetRaycastTarget(true);

    // The Loader is added before its pictures exist and its fields are filled in step by step
    // below. It can rely on all of them only once this function has returned.
    auto* loader = root->AddComponent<Vantorra::Core::Loader>();

    RectTransform* solo = UiFactory::MakeFullRect(root, "LogoVantorraOnly");
    loader->_logoVantorraOnly._canvasGroup = solo->gameObject().AddComponent<CanvasGroup>();
    loader->_logoVantorraOnly._vantorra =
        MakeLogo(&solo->gameObject(), "Vantorra", kLogoPos, kLogoSize);

    RectTransform* pair = UiFactory::MakeFullRect(root, "LogoWithPartner");
    loader->_logoWithParnter._canvasGroup = pair->gameObject().AddComponent<CanvasGroup>();
    loader->_logoWithParnter._vantorra =
        MakeLogo(&pair->gameObject(), "Vantorra", kPairMakerPos, kPairMakerSize);
    // Filled as a local value and handed to the loader at the end of the block. Anything set on it
    // after that assignment would not reach the loader.
    Loader::LogoInfo partner;
    RectTransform* partnerRoot =
        UiFactory::MakeRect(&pair->gameObject(), "Partner", kPartnerPos, kPartnerSize);
    partner._mainLogo =
        UiFactory::MakeImage(&partnerRoot->gameObject(), "MainLogo", "", {0, 0}, kPartnerSize);
    partner._subLogos.push_back(UiFactory::MakeImage(&partnerRoot->gameObject(), "SubLogo", "",
                                                     kPartnerSubPos, kPartnerSubSize));
    partner._animator = AddLogoAnimation(&partnerRoot->gameObject());
    loader->_logoWithParnter._partner = partner;
    // The solo layout stays active and the pair starts hidden, so the maker's logo alone is what
    // shows unless the pair is switched on.
    pair->gameObject().SetActive(false);

    Image* bar = UiFactory::MakeImage(root, "Bar", "art/UI/Frame/gauge_bg", kBarPos, kBarSize);
    bar->SetType(ImageType::Sliced);
    // The fill is 744 by 48 inside the 760 by 64 bar, which leaves a border of 8 pixels on each
    // side.
    Image* gauge = UiFactory::MakeImage(&bar->gameObject(), "Gauge", "art/UI/Frame/gauge_fill",
                                        {0, 0}, {kBarSize.x - 16, kBarSize.y - 16});
    gauge->SetType(ImageType::Sliced);
    RectTransform& gaugeRect = gauge->rectTransform();
    // Anchor and pivot both sit at the middle of the left edge, so a change of width moves only
    // the right end and the gauge fills from left to right.
    gaugeRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    gaugeRect.SetPivot({0, 0.5f});
    // Set after the anchors and pivot, since the position is measured from them. The 8 is the left
    // border.
    gaugeRect.SetAnchoredPosition({8, 0});
    loader->_loadingGauge = &gaugeRect;
    loader->_bar = &bar->gameObject();
    // Hides the gauge too, as it is a child of the bar.
    bar->gameObject().SetActive(false);

    Image* message = UiFactory::MakeImage(root, "LoadingMessage", "", kMessagePos, kMessageSize);
    message->SetPreserveAspect(true);
    message->gameObject().SetActive(false);
    loader->_loadingMessage = message;
}
