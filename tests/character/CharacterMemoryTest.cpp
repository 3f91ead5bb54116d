#include "DollFixture.h"

#include "engine/render/RenderCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/UiFactory.h"

using namespace doll_fixture;

namespace {

using P = CustomPartsType;
using CharacterMemoryTest = DollTest;

TEST_F(CharacterMemoryTest, DollsShareOnePictureAndOneTexturePerArtFile) {
    Character* a = MakeDoll({-3, 0, 0}, 0.5f);
    Character* b = MakeDoll({3, 0, 0}, 0.5f);
    a->SetUserCharacterState(FullyDressed());
    b->SetUserCharacterState(FullyDressed());
    auto layersA = DrawnLayers(*a), layersB = DrawnLayers(*b);
    ASSERT_EQ(layersA.size(), layersB.size());
    for (size_t i = 0; i < layersA.size(); ++i) {
        SCOPED_TRACE(layersA[i].sprite);
        EXPECT_EQ(layersA[i].layer->spriteRdr->sprite(), layersB[i].layer->spriteRdr->sprite());
    }
    // the hair picture is one texture for both dolls, freed when both let go
    std::weak_ptr<engine::TextureSource> hair =
        LayersOf(*a, P::hair)[0].layer->spriteRdr->sprite()->textureShared();
    EXPECT_FALSE(hair.expired());
    Choose(*a, P::hair, "hair_09");
    EXPECT_FALSE(hair.expired()) << "the other doll still wears it";
    Choose(*b, P::hair, "hair_09");
    EXPECT_TRUE(hair.expired());
}

TEST_F(CharacterMemoryTest, AStillDollIsDrawnFromOneCachedPicture) {
    Character* doll = MakeDoll({0, 0, 0}, 0.9f);
    doll->SetUserCharacterState(FullyDressed());
    auto* cache = doll->gameObject().GetComponent<engine::RenderCache>();
    ASSERT_NE(cache, nullptr);
    engine::PixelBuffer direct = Frame(); // the first frame draws the layers
    EXPECT_FALSE(cache->drewFromCache());
    engine::PixelBuffer cached = Frame();
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_EQ(cache->rebuilds(), 1);
    // the frame after the picture was built: about thirty layers, one draw
    cached = Frame();
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_LE(engine::RenderSystem::lastDrawCalls(), 2);
    // the cached picture looks like the layers (edges differ by filtering;
    // the software renderer cannot blend premultiplied pictures, so its soft
    // edges come out a little darker from the cache)
    int differ = 0, samples = 0;
    for (int y = 0; y < direct.height(); y += 7)
        for (int x = 0; x < direct.width(); x += 7, ++samples)
            differ += !NearPixel(direct.At(x, y), cached.At(x, y), 40);
    EXPECT_LT(differ, samples / (engine::RenderDevice::supportsPremultipliedBlend() ? 50 : 12));
    // a tap on an item draws the layers that frame, then caches again
    Choose(*doll, P::hair, "hair_05");
    Frame();
    EXPECT_FALSE(cache->drewFromCache());
    Frame();
    EXPECT_TRUE(cache->drewFromCache());
    EXPECT_EQ(cache->rebuilds(), 2);
    // a frame with nothing changed draws nothing
    uint64_t drawn = engine::RenderSystem::drawnFrames();
    engine::FrameLoop::StepFrames(3);
    EXPECT_EQ(engine::RenderSystem::drawnFrames(), drawn);
}

TEST_F(CharacterMemoryTest, TheDollShowsAboveTheEditorsCanvasPanel) {
    // the editor's way: the doll stands in the world seen by the main camera
    // in the upper part of the picture, the menus are a screen canvas below
    Character* doll = MakeDoll({0, 3.4f, 0}, 0.62f);
    doll->SetUserCharacterState(FullyDressed());
    engine::Canvas* canvas = UiFactory::MakeCanvas("CustomCanvas", 0);
    engine::Image* panel = UiFactory::MakeImage(&canvas->gameObject(), "PartsPanel",
                                                "art/UI/Frame/panel", {0, -790}, {1180, 600});
    panel->SetType(engine::ImageType::Sliced);
    UiFactory::MakeImage(&canvas->gameObject(), "MenuBar", "art/UI/Frame/button_base", {0, -380},
                         {1180, 170}, {0.85f, 0.78f, 0.95f, 1})
        ->SetType(engine::ImageType::Sliced);
    engine::PixelBuffer frame = Frame();
    Frame();
    frame = Frame();
    EXPECT_TRUE(engine::SaveScreenshot(ContactDir() / "doll_in_editor_layout.png"));
    // the doll's face in the upper part, the white panel in the lower part
    EXPECT_NE(frame.At(310, 250), engine::Color32::From(kBackdrop));
    EXPECT_TRUE(NearPixel(frame.At(310, 1000), {255, 255, 255, 255}, 8));
}

} // namespace
