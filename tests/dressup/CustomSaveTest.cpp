#include "CustomSceneFixture.h"

#include "capture/CharCaptureMgr.h"
#include "engine/render/RenderCache.h"

#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "ui/YesOrNoPopUpCanvas.h"

using engine::FrameLoop;

namespace {

using Strings = std::vector<std::string>;

class CustomSaveTest : public CustomSceneTest {
protected:
    // A stand-in studio that records its visits.
    void RegisterStudio() {
        engine::SceneManager::RegisterScene("Studio", 5, [this](engine::Scene&) {
            ++studioVisits;
            engine::GameObject::Create("StudioStandIn");
        });
    }
    bool InStudio() {
        auto* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "Studio";
    }
    int studioVisits = 0;
};

TEST_F(CustomSaveTest, SavingANewDollAddsItWithAThumbnailThenTheInterstitialThenTheStudio) {
    RegisterStudio();
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    OpenEditor(1);
    std::optional<engine::PixelBuffer> picture;
    mgr->saveMgr->capture = [&picture](engine::Camera& camera) {
        auto sprite = CustomSaveMgr::CaptureSprite(camera);
        picture = camera.targetTexture()->ReadPixels();
        return sprite;
    };
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_06");
    screen().selectPaletePanel->colorSelectBtns[2]->OnClickedColor();
    AnswerSave(true);
    // the scene-load cover is up at once
    ASSERT_NE(PopUp(PopUpType::scene_load), nullptr);
    EXPECT_TRUE(PopUp(PopUpType::scene_load)->IsShown());
    FrameLoop::StepFrames(2);

    // the new doll is the list's second, written with its keys and colour
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    ASSERT_EQ(dolls.size(), 2u);
    EXPECT_EQ(dolls[1]->idx, 1);
    EXPECT_EQ(dolls[1]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_06"});
    ASSERT_NE(dolls[1]->charSprite, nullptr);
    EXPECT_EQ(dolls[1]->charSprite->texture()->width(), 512);
    EXPECT_EQ(dolls[1]->charSprite->texture()->height(), 512);
    std::string stored = Stored();
    EXPECT_NE(stored.find("hair_06"), std::string::npos) << stored;
    auto reread = UserCharacterLoader::ParseCharStates(stored, nullptr);
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[1]->GetUserCustomCharacterState(CustomPartsType::hair).color,
              dolls[1]->GetUserCustomCharacterState(CustomPartsType::hair).color);

    // the thumbnail shows the doll: paint in the middle, clear corners
    ASSERT_TRUE(picture.has_value());
    EXPECT_GT(picture->At(256, 200).a, 200);
    EXPECT_EQ(picture->At(4, 4).a, 0);
    EXPECT_EQ(picture->At(507, 507).a, 0);
    picture->SavePng(std::filesystem::path(WENDLE_BINARY_DIR) / "dressup-shots" / "thumbnail.png");

    // the interstitial is asked for with the slot as text; the studio follows its close
    EXPECT_EQ(net->Count("show:interstitial"), 1);
    EXPECT_EQ(ads->adType, AdType::save_custom);
    EXPECT_EQ(ads->logInfo, "1");
    EXPECT_FALSE(InStudio());
    net->Hidden(platform::AdFormat::Interstitial);
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(InStudio());
    EXPECT_EQ(user->curCharSlot, 1);
}

TEST_F(CustomSaveTest, ResavingADollReplacesItInPlaceAndFreesTheOldThumbnail) {
    RegisterStudio();
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    SaveDoll({{CustomPartsType::hair, "hair_03"}});
    SaveDoll({{CustomPartsType::hair, "hair_05"}});
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    // the dolls have pictures from the title; the studio still shows doll 2's
    auto sprite = [] {
        return engine::Sprite::Create(engine::Texture::FromPixels(engine::PixelBuffer(1, 1)),
                                      {0, 0, 1, 1});
    };
    dolls[1]->charSprite = sprite();
    dolls[2]->charSprite = sprite();
    std::weak_ptr<engine::Sprite> oldOne = dolls[1]->charSprite;
    std::shared_ptr<engine::Sprite> heldByStudio = dolls[2]->charSprite;
    UserCharacterState* slot1 = dolls[1].get();

    OpenEditor(1, /*noAds=*/true);
    TapMenu(CustomMenuCategory::top);
    TapItem("top_05");
    AnswerSave(true);
    FrameLoop::StepFrames(3);
    ASSERT_EQ(dolls.size(), 3u);
    EXPECT_EQ(dolls[1].get(), slot1) << "the stored record itself is saved";
    EXPECT_EQ(dolls[1]->idx, 1);
    EXPECT_EQ(dolls[1]->GetUserCustomCharacterState(CustomPartsType::top).keys, Strings{"top_05"});
    EXPECT_EQ(dolls[1]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_03"});
    // the replaced picture is gone; nobody else held it
    EXPECT_TRUE(oldOne.expired());
    // the other dolls are untouched and a picture still shown elsewhere lives
    EXPECT_EQ(dolls[2]->charSprite, heldByStudio);
    EXPECT_EQ(dolls[0]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_02"});
    // no ads: no interstitial, straight to the studio
    EXPECT_EQ(net->Count("show:interstitial"), 0);
    EXPECT_TRUE(InStudio());
}

TEST_F(CustomSaveTest, AnsweringNoKeepsTheStoredDollAndStillLeavesForTheStudio) {
    RegisterStudio();
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    std::string before = Stored();
    OpenEditor(0);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_07");
    AnswerSave(false);
    // the studio is asked for at once (the cover went with the editor)
    FrameLoop::StepFrames(1);
    EXPECT_TRUE(InStudio());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(net->Count("show:interstitial"), 0);
}

TEST_F(CustomSaveTest, TheQuestionHasNoAdLineWhenAdsAreOff) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no ads" : "ads");
        TearDown();
        SetUp();
        OpenEditor(0, noAds);
        Tap("CustomCanvas/SaveBtn");
        auto* question = dynamic_cast<YesOrNoPopUpCanvas*>(PopUp(PopUpType::yes_or_no));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->titleText->text(), "Save this doll?");
        EXPECT_EQ(question->contentsText->text(), noAds ? "" : "An ad may play after saving.");
    }
}

// Without a registered studio the load fails: the doll is saved, the player
// stays in the editor and can go on, and a second save changes the same slot.
TEST_F(CustomSaveTest, WithoutAStudioThePlayerStaysInTheEditorWithTheDollSaved) {
    OpenEditor(0, /*noAds=*/true);
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_02");
    AnswerSave(true);
    FrameLoop::StepFrames(3);
    EXPECT_TRUE(LoggedError("Studio"));
    ASSERT_EQ(UserCharacterLoader::Instance().GetUserCharacterStates().size(), 1u);
    EXPECT_EQ(CustomMgr::Instance(), mgr);
    FrameLoop::StepSeconds(2.1);
    EXPECT_FALSE(PopUp(PopUpType::scene_load)->IsShown());
    TapItem("hair_03");
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_03"});
    AnswerSave(true);
    FrameLoop::StepFrames(3);
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    ASSERT_EQ(dolls.size(), 1u);
    EXPECT_EQ(dolls[0]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_03"});
}

// A thumbnail that cannot be made must not cost the player the doll.
TEST_F(CustomSaveTest, AFailedThumbnailStillSavesTheDollAndSaysSo) {
    RegisterStudio();
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    auto old = engine::Sprite::Create(engine::Texture::FromPixels(engine::PixelBuffer(1, 1)),
                                      {0, 0, 1, 1});
    UserCharacterLoader::Instance().GetUserCharacterStates()[0]->charSprite = old;
    OpenEditor(0, /*noAds=*/true);
    mgr->saveMgr->capture = [](engine::Camera&) { return std::shared_ptr<engine::Sprite>(); };
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_08");
    FrameLoop::StepFrames(1);
    // hair_08 is locked: dress in a free one instead
    if (auto* offer = dynamic_cast<WatchAdForItemPopUpCanvas*>(PopUp(PopUpType::watch_ad_for_item));
        offer && offer->IsShown())
        offer->OnClickedNo();
    TapItem("hair_09");
    AnswerSave(true);
    FrameLoop::StepFrames(2);
    // the toast is read before the editor goes
    ASSERT_NE(PopUp(PopUpType::toast), nullptr);
    EXPECT_TRUE(PopUp(PopUpType::toast)->IsShown());
    EXPECT_TRUE(LoggedError("thumbnail"));
    EXPECT_FALSE(InStudio());
    FrameLoop::StepSeconds(2.1);
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    EXPECT_EQ(dolls[0]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_09"});
    EXPECT_EQ(dolls[0]->charSprite, old) << "the old picture is kept";
    EXPECT_NE(Stored().find("hair_09"), std::string::npos);
    EXPECT_TRUE(InStudio());
}

// The studio's edit entry sets the slot on the User that outlives scene
// loads; the editor must edit exactly that doll.
TEST_F(CustomSaveTest, EditingSlotTwoFromTheStudioPathSavesSlotTwo) {
    SaveDoll({{CustomPartsType::hair, "hair_02"}});
    SaveDoll({{CustomPartsType::hair, "hair_03"}});
    SaveDoll({{CustomPartsType::hair, "hair_05"}});
    StartApp(0, /*noAds=*/true);
    // the studio: its edit button of doll 2
    engine::SceneManager::RegisterScene("Studio", 5, [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Studio"));
    FrameLoop::StepFrames(2);
    User::Instance()->curCharSlot = 2;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Custom"));
    FrameLoop::StepFrames(3);
    mgr = CustomMgr::Instance();
    ASSERT_EQ(User::Instance(), user) << "the same User survived both loads";
    EXPECT_EQ(Worn(CustomPartsType::hair), Strings{"hair_05"});
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_07");
    AnswerSave(true);
    FrameLoop::StepFrames(3);
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    ASSERT_EQ(dolls.size(), 3u);
    EXPECT_EQ(dolls[0]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_02"});
    EXPECT_EQ(dolls[1]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_03"});
    EXPECT_EQ(dolls[2]->GetUserCustomCharacterState(CustomPartsType::hair).keys,
              Strings{"hair_07"});
}

// The editor's thumbnail comes from its own camera on the doll on screen;
// the title makes the same doll's picture with the capture manager's doll.
// Both must frame it alike, or the studio's list would show a doll smaller
// or shifted depending on which made its picture. While the camera stays
// shown after the save it draws nothing more.
TEST_F(CustomSaveTest, TheSavedThumbnailFramesTheDollAsTheTitlesCaptureDoes) {
    RegisterStudio();
    OpenEditor(0); // the editor stays while the interstitial after the save plays
    TapMenu(CustomMenuCategory::hair);
    TapItem("hair_06");
    TapMenu(CustomMenuCategory::top);
    TapItem("top_03");
    std::optional<engine::PixelBuffer> saved;
    mgr->saveMgr->capture = [&saved](engine::Camera& camera) {
        auto sprite = CustomSaveMgr::CaptureSprite(camera, /*renderFirst=*/false);
        saved = camera.targetTexture()->ReadPixels();
        return sprite;
    };
    AnswerSave(true);
    FrameLoop::StepFrames(3);
    ASSERT_TRUE(saved.has_value());
    auto& dolls = UserCharacterLoader::Instance().GetUserCharacterStates();
    ASSERT_EQ(dolls.size(), 1u);
    ASSERT_NE(dolls[0]->charSprite, nullptr);
    EXPECT_EQ(dolls[0]->charSprite->textureRect(), (engine::Rect{0, 0, 512, 512}));

    CharCaptureMgr* title = CharCaptureMgr::Create();
    title->InitMgr();
    auto copy = std::make_shared<UserCharacterState>();
    copy->SetUserCharacterState(*dolls[0]);
    title->StartCapture(copy);
    for (int i = 0; i < 10 && title->IsCapturing(); ++i)
        FrameLoop::Step(1.0 / 60);
    ASSERT_FALSE(title->IsCapturing());
    auto captured = title->captureCamera->targetTexture()->ReadPixels();
    ASSERT_TRUE(captured.has_value());
    ASSERT_EQ(captured->width(), saved->width());
    int painted = 0, differing = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            int a = saved->At(x, y).a, b = captured->At(x, y).a;
            painted += a > 128;
            differing += std::abs(a - b) > 64;
        }
    EXPECT_GT(painted, 512 * 512 / 10) << "the doll fills the picture";
    EXPECT_LT(differing, painted / 50) << differing << " of " << painted << " pixels differ";

    // the shown camera is drawn by the save only: the doll settles into its
    // cached picture again instead of being redrawn for two cameras a frame
    EXPECT_EQ(net->Count("show:interstitial"), 1);
    EXPECT_FALSE(InStudio());
    engine::Camera& camera = *mgr->saveMgr->captureCamera;
    EXPECT_TRUE(camera.gameObject().activeInHierarchy());
    auto* cache = doll().gameObject().GetComponent<engine::RenderCache>();
    ASSERT_NE(cache, nullptr);
    FrameLoop::StepFrames(30);
    // (A still screen draws nothing, so the doll's picture may still be
    // due: one forced frame lets it settle before it is counted.)
    engine::RenderSystem::Invalidate();
    FrameLoop::StepFrames(30);
    int rebuilds = cache->rebuilds();
    engine::RenderSystem::Invalidate();
    FrameLoop::StepFrames(30);
    EXPECT_EQ(cache->rebuilds(), rebuilds);
    EXPECT_TRUE(cache->drewFromCache());
}

} // namespace
