#include "RenderTestScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

#include <fstream>

using namespace engine;

namespace {

using SpriteRendererTest = RenderTestScene;

TEST_F(SpriteRendererTest, TintMultipliesAndAlphaBlendsOverTheBackground) {
    auto* r = AddSprite("White", kWhite);
    r->SetColor({1, 0.5f, 0, 1});
    EXPECT_TRUE(Near(Frame().At(50, 50), {255, 128, 0, 255}));
    // half transparent red over the black background: half red
    r->SetColor({1, 0, 0, 0.5f});
    EXPECT_TRUE(Near(Frame().At(50, 50), {128, 0, 0, 255}));
    // fully transparent: nothing drawn
    r->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(Near(Frame().At(50, 50), kBlack));
}

TEST_F(SpriteRendererTest, PositionScaleRotationAndFlipPlaceThePixels) {
    // a 20 px sprite whose left half is red and right half blue
    PixelBuffer p(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            p.Set(x, y, x < 10 ? kRed : kBlue);
    auto* go = GameObject::Create("Split");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(Texture::FromPixels(p), {0, 0, 20, 20}));
    // moved a quarter unit right and up: centre at pixel (75, 25)
    go->transform().SetLocalPosition({0.25f, 0.25f, 0});
    PixelBuffer f = Frame();
    EXPECT_TRUE(Near(f.At(70, 25), kRed));
    EXPECT_TRUE(Near(f.At(80, 25), kBlue));
    EXPECT_TRUE(Near(f.At(50, 50), kBlack));
    // flipped: the halves swap
    r->SetFlipX(true);
    f = Frame();
    EXPECT_TRUE(Near(f.At(70, 25), kBlue));
    EXPECT_TRUE(Near(f.At(80, 25), kRed));
    // doubled and turned half a turn (through geometry): red is right again
    r->SetFlipX(false);
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({2, 2, 1});
    go->transform().SetLocalEulerAngles({0, 0, 180});
    f = Frame();
    EXPECT_TRUE(Near(f.At(65, 50), kRed));
    EXPECT_TRUE(Near(f.At(35, 50), kBlue));
    EXPECT_TRUE(Near(f.At(50, 25), kBlack));
}

TEST_F(SpriteRendererTest, ATrimmedSpriteKeepsItsPivotFromTheSidecar) {
    // a 10×10 red picture trimmed from a 40×40 canvas at (30, 0): the top
    // right corner, with the pivot at the canvas centre
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets.path() / "art");
    PixelBuffer p(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            p.Set(x, y, kRed);
    ASSERT_TRUE(p.SavePng(assets.path() / "art" / "corner.png"));
    std::ofstream(assets.path() / "art" / "corner.meta.json")
        << R"({"canvas":[40,40],"rect":[30,0,10,10],"pivot":[20,20],"border":[0,0,0,0]})";
    auto roots = Paths::AssetRoots();
    Paths::SetAssetRoots({assets.path()});
    auto sprite = Resources::Load<Sprite>("art/corner");
    Paths::SetAssetRoots(roots);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "art/corner");
    EXPECT_EQ(sprite->canvasSize(), Vector2(40, 40));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));

    auto* r = GameObject::Create("Corner")->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    PixelBuffer f = Frame();
    // the canvas spans 30..70; its top-right 10 px are red, the rest is empty
    EXPECT_TRUE(Near(f.At(65, 35), kRed));
    EXPECT_TRUE(Near(f.At(50, 50), kBlack));
    EXPECT_TRUE(Near(f.At(35, 65), kBlack));
}

TEST_F(SpriteRendererTest, AMissingSpriteIsReportedAndDrawsNothing) {
    auto* r = GameObject::Create("Missing")->AddComponent<SpriteRenderer>();
    r->SetSprite(std::string_view("art/does/not/exist"));
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_TRUE(LoggedError("art/does/not/exist"));
    EXPECT_TRUE(Near(Frame().At(50, 50), kBlack));
}

TEST_F(SpriteRendererTest, AFadeMaterialScalesAlphaByItsProgress) {
    auto* r = AddSprite("Fade", kWhite, nullptr, 100);
    auto fade = Material::Make(Material::kFade);
    fade->SetColor("_Color", Color::Black());
    r->SetMaterial(fade);
    camera->SetBackgroundColor(Color::White());
    fade->SetFloat("_Progress", 0.25f);
    EXPECT_TRUE(Near(Frame().At(50, 50), {191, 191, 191, 255}));
    fade->SetFloat("_Progress", 1);
    EXPECT_TRUE(Near(Frame().At(50, 50), kBlack));
    // a wipe covers the picture from the left up to its progress
    auto wipe = Material::Make(Material::kWipe);
    wipe->SetFloat("_Progress", 0.5f);
    wipe->SetColor("_Color", Color::Black());
    r->SetMaterial(wipe);
    PixelBuffer f = Frame();
    EXPECT_TRUE(Near(f.At(25, 50), kBlack));
    EXPECT_TRUE(Near(f.At(75, 50), kWhite));
}

} // namespace
