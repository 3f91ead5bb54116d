#include "engine/render/RenderCache.h"
#include "RenderTestScene.h"
#include "engine/core/FrameLoop.h"

using namespace engine;

namespace {

class RenderCacheTest : public RenderTestScene {
protected:
    // A "doll": three overlapping layers under one cached root.
    void MakeDoll() {
        doll = GameObject::Create("Doll");
        cache = doll->AddComponent<RenderCache>();
        body = AddSprite("Body", kRed, doll, 40);
        auto* top = AddSprite("Top", kBlue, doll, 20);
        top->SetSortingOrder(1);
        top->gameObject().transform().SetLocalPosition({0.1f, 0, 0});
        auto* hat = AddSprite("Hat", kGreen, doll, 10);
        hat->SetSortingOrder(2);
        hat->gameObject().transform().SetLocalPosition({0, 0.15f, 0});
    }
    GameObject* doll = nullptr;
    RenderCache* cache = nullptr;
    SpriteRenderer* body = nullptr;
};

TEST_F(RenderCacheTest, AStillSubtreeIsDrawnFromOnePictureThatLooksTheSame) {
    MakeDoll();
    PixelBuffer direct = Frame(); // first frame: layers drawn directly
    EXPECT_FALSE(cache->drewFromCache());
    RenderSystem::Invalidate();
    PixelBuffer cached = Frame(); // still: the picture is built and used
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_EQ(cache->rebuilds(), 1);
    for (auto [x, y] : {std::pair{50, 50}, {45, 50}, {65, 50}, {50, 35}, {50, 68}, {5, 5}})
        EXPECT_TRUE(Near(cached.At(x, y), direct.At(x, y))) << x << "," << y;
}

TEST_F(RenderCacheTest, MovingTheRootMovesThePictureWithoutRebuilding) {
    MakeDoll();
    Frame();
    RenderSystem::Invalidate();
    Frame();
    ASSERT_EQ(cache->rebuilds(), 1);
    doll->transform().SetLocalPosition({0.2f, 0, 0});
    PixelBuffer f = Frame();
    EXPECT_EQ(cache->rebuilds(), 1);
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_TRUE(Near(f.At(70, 50), kBlue)); // the top moved with the doll
    EXPECT_TRUE(Near(f.At(35, 50), kBlack));
}

TEST_F(RenderCacheTest, AChangeInsideDrawsDirectlyThenCachesAgain) {
    MakeDoll();
    Frame();
    RenderSystem::Invalidate();
    Frame();
    // the player swaps the body colour: that frame draws the layers themselves
    body->SetColor({0, 0, 0, 1});
    PixelBuffer f = Frame();
    EXPECT_FALSE(cache->drewFromCache());
    EXPECT_TRUE(Near(f.At(35, 50), kBlack));
    // once still again the picture is rebuilt with the change
    RenderSystem::Invalidate();
    f = Frame();
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_EQ(cache->rebuilds(), 2);
    EXPECT_TRUE(Near(f.At(35, 50), kBlack));
    EXPECT_TRUE(Near(f.At(62, 50), kBlue));
}

TEST_F(RenderCacheTest, AnIdleFrameDrawsNothing) {
    auto* r = AddSprite("Still", kWhite);
    r->SetColor({1, 0, 0, 1});
    Frame();
    uint64_t drawn = RenderSystem::drawnFrames();
    FrameLoop::StepFrames(5);
    EXPECT_EQ(RenderSystem::drawnFrames(), drawn);
    // the picture is still there
    EXPECT_TRUE(Near(ReadScreenPixels()->At(50, 50), kRed));
    r->SetColor({0, 1, 0, 1});
    EXPECT_TRUE(Near(Frame().At(50, 50), kGreen));
    EXPECT_EQ(RenderSystem::drawnFrames(), drawn + 1);
}

} // namespace
