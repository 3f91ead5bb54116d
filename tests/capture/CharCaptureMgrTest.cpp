#include "capture/CharCaptureMgr.h"
#include "../character/DollFixture.h"
#include "engine/render/DecodePool.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace doll_fixture;

namespace {

using P = CustomPartsType;

class CharCaptureMgrTest : public DollTest {
protected:
    void SetUp() override {
        DollTest::SetUp();
        mgr = CharCaptureMgr::Create();
        mgr->InitMgr();
    }

    static std::shared_ptr<UserCharacterState> Doll(int skinTone, const char* hair = "hair_01") {
        auto state = std::make_shared<UserCharacterState>();
        state->GetUserCustomCharacterState(P::skin).keys = {
            CustomLoader::Instance().GetCustomItemDatas(P::skin)[skinTone]->key};
        state->GetUserCustomCharacterState(P::hair).keys = {hair};
        return state;
    }

    static engine::Texture* TextureOf(const UserCharacterState& state) {
        return state.charSprite ? dynamic_cast<engine::Texture*>(state.charSprite->texture())
                                : nullptr;
    }

    // Runs frames until the queue is empty (a capture takes three).
    void RunCaptures(int maxFrames = 400) {
        for (int i = 0; i < maxFrames && (mgr->IsCapturing() || mgr->QueuedCount() > 0); ++i)
            engine::FrameLoop::Step(1.0 / 60);
        EXPECT_FALSE(mgr->IsCapturing());
    }

    // Thumbnails shown side by side at one picture pixel per thumbnail pixel.
    engine::PixelBuffer ShowThumbnails(const std::vector<UserCharacterState*>& states) {
        camera->SetOrthographicSize(5.52f);
        for (size_t i = 0; i < states.size(); ++i) {
            auto* go = engine::GameObject::Create("Thumb" + std::to_string(i));
            go->transform().SetLocalPosition({i == 0 ? -1.5f : 1.5f, 0, 0});
            go->transform().SetLocalScale({0.5f, 0.5f, 1});
            go->AddComponent<engine::SpriteRenderer>()->SetSprite(states[i]->charSprite);
        }
        return Frame();
    }

    CharCaptureMgr* mgr = nullptr;
};

TEST_F(CharCaptureMgrTest, ACapturedDollIsA512SquareTransparentAroundTheDoll) {
    auto state = Doll(0);
    state->GetUserCustomCharacterState(P::coat).keys = {"coat_02"};
    bool done = false;
    mgr->StartCapture(state, [&] { done = true; });
    // the capture is made at the end of the frame it was asked in: dressed,
    // drawn and read back in that one frame
    EXPECT_FALSE(done);
    engine::FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_FALSE(mgr->IsCapturing());
    // the doll and the camera show only while the capture runs
    EXPECT_FALSE(mgr->character->gameObject().activeSelf());
    EXPECT_FALSE(mgr->captureCamera->gameObject().activeSelf());

    ASSERT_NE(state->charSprite, nullptr);
    engine::Texture* texture = TextureOf(*state);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_EQ(state->charSprite->textureRect(), (engine::Rect{0, 0, 512, 512}));
    // corners see-through, the doll's face and body opaque
    for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}, {20, 256}})
        EXPECT_EQ(texture->AlphaAt(x, y), 0) << x << "," << y;
    for (auto [x, y] : {std::pair{256, 150}, {256, 300}, {256, 40}})
        EXPECT_EQ(texture->AlphaAt(x, y), 255) << x << "," << y;

    // the thumbnail drawn on the backdrop: skin-coloured face, backdrop around
    engine::PixelBuffer frame = ShowThumbnails({state.get()});
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "doll_thumbnail.png"));
    // the first thumbnail sits 150 px left of the middle, at half size
    EXPECT_TRUE(NearPixel(frame.At(160 - 120, 552 - 120), engine::Color32::From(kBackdrop)));
}

TEST_F(CharCaptureMgrTest, LongStraightHairFallsOverTheShouldersAndLeavesTheWaistClear) {
    // a new doll keeps its hair undyed white; the long straight style once
    // hung as a full-width slab to the waist and showed as a white board
    // behind the doll wherever its thumbnail was shown
    auto state = Doll(0, "hair_02");
    mgr->StartCapture(state);
    RunCaptures();
    engine::Texture* texture = TextureOf(*state);
    ASSERT_NE(texture, nullptr);
    // beside the waist, outside both arms, the thumbnail is see-through
    for (auto [x, y] : {std::pair{180, 300}, {331, 300}, {172, 280}, {339, 280}})
        EXPECT_EQ(texture->AlphaAt(x, y), 0) << x << "," << y;
    // the hair is still long: it shows beside the cheeks and behind the neck
    for (auto [x, y] : {std::pair{165, 150}, {346, 150}, {230, 240}})
        EXPECT_EQ(texture->AlphaAt(x, y), 255) << x << "," << y;
}

// The studio asks for missing thumbnails in its first frame, before anything
// set the capture doll up: the capture still draws a dressed doll.
TEST_F(CharCaptureMgrTest, ACaptureAskedBeforeTheDollIsSetUpSetsItUpItself) {
    CharCaptureMgr::ResetStatics();
    mgr = CharCaptureMgr::Create();
    auto state = Doll(0);
    mgr->StartCapture(state);
    RunCaptures();
    EXPECT_FALSE(LoggedError("before InitChar"));
    EXPECT_TRUE(mgr->character->IsInitialized());
    ASSERT_NE(TextureOf(*state), nullptr);
    EXPECT_EQ(TextureOf(*state)->AlphaAt(256, 150), 255);
}

TEST_F(CharCaptureMgrTest, TwoCapturesAskedInOneFrameBothCompleteWithTheirOwnDoll) {
    auto light = Doll(0, "hair_02");
    auto dark = Doll(6, "hair_07");
    std::vector<std::string> finished;
    mgr->StartCapture(light, [&] { finished.push_back("light"); });
    mgr->StartCapture(dark, [&] { finished.push_back("dark"); });
    EXPECT_EQ(mgr->QueuedCount(), 2);
    RunCaptures();
    EXPECT_EQ(finished, (std::vector<std::string>{"light", "dark"}));
    ASSERT_TRUE(light->charSprite && dark->charSprite);
    EXPECT_NE(light->charSprite->texture(), dark->charSprite->texture());

    // the faces differ by their skin tone: sample the cheek of each thumbnail
    engine::PixelBuffer frame = ShowThumbnails({light.get(), dark.get()});
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "doll_thumbnails_two.png"));
    // thumbnail pixel (256,150) at half size around each thumbnail's centre
    engine::Color32 lightFace = frame.At(160 + 0, 552 - 53);
    engine::Color32 darkFace = frame.At(460 + 0, 552 - 53);
    EXPECT_TRUE(NearPixel(lightFace,
                          engine::Color32::From(ColorLoader::Instance().GetSkinColor(
                              CustomLoader::Instance().GetCustomItemDatas(P::skin)[0]->order)),
                          12));
    EXPECT_TRUE(NearPixel(darkFace,
                          engine::Color32::From(ColorLoader::Instance().GetSkinColor(
                              CustomLoader::Instance().GetCustomItemDatas(P::skin)[6]->order)),
                          12));
}

TEST_F(CharCaptureMgrTest, ManyDollsShareOneTargetAndReplacedThumbnailsAreFreed) {
    std::vector<std::shared_ptr<UserCharacterState>> dolls;
    for (int i = 0; i < 12; ++i)
        dolls.push_back(Doll(i % 10));
    std::weak_ptr<engine::RenderTexture> target = mgr->captureCamera->targetTexture();
    int allDone = 0;
    mgr->CaptureAll(dolls, [&] { ++allDone; });
    RunCaptures();
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(mgr->capturedCount(), 12);
    for (auto& d : dolls)
        EXPECT_NE(d->charSprite, nullptr);
    EXPECT_EQ(target.lock(), mgr->captureCamera->targetTexture());

    // the first doll is saved again: its old picture goes once no copy holds it
    std::weak_ptr<engine::Sprite> oldSprite = dolls[0]->charSprite;
    std::weak_ptr<engine::TextureSource> oldTexture = dolls[0]->charSprite->textureShared();
    UserCharacterState copy;
    copy.SetUserCharacterState(*dolls[0]); // the studio shows a copy
    mgr->StartCapture(dolls[0]);
    RunCaptures();
    EXPECT_FALSE(oldSprite.expired()) << "the copy still shows the old picture";
    copy.charSprite = dolls[0]->charSprite;
    EXPECT_TRUE(oldSprite.expired());
    EXPECT_TRUE(oldTexture.expired());

    // a thumbnail is freed with its doll record
    std::weak_ptr<engine::Sprite> last = dolls.back()->charSprite;
    dolls.pop_back();
    EXPECT_TRUE(last.expired());
}

TEST_F(CharCaptureMgrTest, EachDollIsDrawnFromAFreshRecord) {
    auto withCoat = Doll(0);
    withCoat->GetUserCustomCharacterState(P::coat).keys = {"coat_01"};
    withCoat->GetUserCustomCharacterState(P::wing).keys = {"wing_02"};
    // a saved doll holding records of only two part types
    auto sparse = std::make_shared<UserCharacterState>();
    sparse->AddUserCustomCharacterState({P::hair, {"hair_03"}, engine::Color::White()});
    mgr->StartCapture(withCoat);
    mgr->StartCapture(sparse);
    RunCaptures();
    const UserCharacterState& shown = mgr->character->userCharState;
    EXPECT_TRUE(shown.GetUserCharacterCustomItemState(P::coat)->keys.empty());
    EXPECT_TRUE(shown.GetUserCharacterCustomItemState(P::wing)->keys.empty());
    EXPECT_EQ(shown.GetUserCharacterCustomItemState(P::hair)->keys,
              std::vector<std::string>{"hair_03"});
    // the wings of the first doll are not in the second thumbnail
    engine::Texture* first = TextureOf(*withCoat);
    engine::Texture* second = TextureOf(*sparse);
    ASSERT_TRUE(first && second);
    int wingOnly = 0;
    for (int y = 150; y < 360; y += 4)
        for (int x = 100; x < 200; x += 4)
            wingOnly += first->AlphaAt(x, y) > 0 && second->AlphaAt(x, y) == 0;
    EXPECT_GT(wingOnly, 20);
}

TEST_F(CharCaptureMgrTest, NoDollsDeletedDollsAndTheMainPicture) {
    // no saved dolls: nothing is captured and the title goes on at once
    bool done = false;
    mgr->CaptureAll({}, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(mgr->IsCapturing());

    // a doll deleted before its turn is skipped, its callback still runs
    auto kept = Doll(1);
    auto deleted = Doll(2);
    int callbacks = 0;
    mgr->StartCapture(kept, [&] { ++callbacks; });
    mgr->StartCapture(deleted, [&] { ++callbacks; });
    deleted.reset();
    // the main picture never shows the off-screen doll while it is drawn
    engine::PixelBuffer frame = Frame();
    EXPECT_TRUE(NearPixel(frame.At(310, 552), engine::Color32::From(kBackdrop)));
    RunCaptures();
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(mgr->capturedCount(), 1);
    EXPECT_NE(kept->charSprite, nullptr);
    EXPECT_EQ(CharCaptureMgr::Instance(), mgr);
}

} // namespace

namespace {

TEST_F(CharCaptureMgrTest, ThumbnailsMadeWhileTheNextDollsDecodeAheadLackNoLayer) {
    // Dolls that share no picture but the body, captured twice from a cold
    // start: every decode on the calling thread, then with the next dolls'
    // pictures decoding on the worker threads while each is drawn. The
    // thumbnails must be the same pictures.
    auto dolls = [] {
        const char* hairs[] = {"hair_02", "hair_07", "hair_03", "hair_05", "hair_09", "hair_11"};
        std::vector<std::shared_ptr<UserCharacterState>> list;
        for (int i = 0; i < 6; ++i) {
            auto d = Doll(i, hairs[i]);
            if (i % 2)
                d->GetUserCustomCharacterState(P::coat).keys = {"coat_01"};
            if (i % 3 == 0)
                d->GetUserCustomCharacterState(P::wing).keys = {"wing_02"};
            list.push_back(d);
        }
        return list;
    };
    auto captureAll = [&](bool inlineDecodes) {
        engine::DecodePool::SetInline(inlineDecodes);
        // nothing decoded is left over from the run before
        engine::Texture::SetBudgetBytes(1);
        engine::RenderSystem::Invalidate();
        engine::FrameLoop::Step(1.0 / 60);
        engine::Texture::SetBudgetBytes(0);
        auto list = dolls();
        mgr->CaptureAll(list);
        RunCaptures();
        return list;
    };
    auto reference = captureAll(true);
    auto ahead = captureAll(false);
    engine::DecodePool::SetInline(false);
    EXPECT_EQ(engine::Texture::aheadBytes(), 0u) << "every decode asked ahead was drawn";
    // each pair of thumbnails side by side, one picture pixel per thumbnail pixel
    camera->SetOrthographicSize(5.52f);
    auto show = [&](const UserCharacterState& a, const UserCharacterState& b) {
        std::vector<engine::GameObject*> shown;
        for (const UserCharacterState* state : {&a, &b}) {
            auto* go = engine::GameObject::Create("Thumb");
            go->transform().SetLocalPosition({shown.empty() ? -1.5f : 1.5f, 0, 0});
            go->transform().SetLocalScale({0.5f, 0.5f, 1});
            go->AddComponent<engine::SpriteRenderer>()->SetSprite(state->charSprite);
            shown.push_back(go);
        }
        engine::PixelBuffer frame = Frame();
        for (auto* go : shown) {
            go->SetActive(false);
            engine::Destroy(go);
        }
        return frame;
    };
    for (size_t i = 0; i < reference.size(); i += 2) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reference[i]->charSprite && ahead[i]->charSprite);
        const engine::PixelBuffer expected = show(*reference[i], *reference[i + 1]);
        const engine::PixelBuffer shown = show(*ahead[i], *ahead[i + 1]);
        ASSERT_EQ(shown.width(), expected.width());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += !(shown.At(x, y) == expected.At(x, y));
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
