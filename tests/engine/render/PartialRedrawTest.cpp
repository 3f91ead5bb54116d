#include "RenderTestScene.h"
#include "engine/render/FrameCommands.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Both renderers draw only where a frame differs from the last one. Each
// case changes a scene of overlapping sprites (one striped and scaled, one
// turned, one soft-edged, one blown up) and the picture drawn in part must
// be the picture drawn whole. GL clips by its scissor test, so there a part
// may cut any sprite and must come out exactly as drawn whole.
class PartialRedrawTest : public RenderTestScene,
                          public ::testing::WithParamInterface<RendererChoice> {
protected:
    void SetUp() override {
        RenderTestScene::SetUp();
        wasGL = RenderDevice::isGL();
        ASSERT_TRUE(RenderDevice::EnsureHeadless(100, 100, GetParam()));
        ASSERT_EQ(RenderDevice::isGL(), GetParam() == RendererChoice::GL);
        RenderSystem::SetPartialRedraw(true);
        RenderSystem::Invalidate();
        back = AddSprite("Back", {200, 40, 40, 255}, nullptr, 60);
        a = AddSprite("A", {40, 200, 40, 255});
        b = AddSprite("B", {40, 40, 200, 255});
        a->transform().SetLocalPosition({-0.2f, 0.2f, 0});
        b->transform().SetLocalPosition({-0.1f, 0.1f, 0});
        a->SetSortingOrder(1);
        b->SetSortingOrder(2);
        // the scaled one is striped, one pixel a stripe: a pixel read from
        // the wrong column or row shows
        scaled = AddSprite("Scaled", {250, 250, 0, 255});
        PixelBuffer stripes(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                stripes.Set(x, y, (x + y) % 2 ? Color32{250, 250, 0, 255} : Color32{0, 0, 90, 255});
        scaled->SetSprite(Sprite::Create(Texture::FromPixels(stripes, "stripes"), {0, 0, 20, 20}));
        scaled->transform().SetLocalScale({1.37f, 1.61f, 1});
        scaled->transform().SetLocalPosition({0.3f, -0.3f, 0});
        scaled->SetSortingOrder(3);
        turned = AddSprite("Turned", {0, 250, 250, 255});
        turned->transform().SetLocalEulerAngles({0, 0, 30});
        turned->transform().SetLocalPosition({-0.3f, -0.3f, 0});
        turned->SetSortingOrder(4);
        // blown up three times: a smooth ramp, as a panel's stretched middle
        blown = AddSprite("Blown", {0, 0, 0, 255}, nullptr, 8);
        PixelBuffer ramp(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ramp.Set(x, y, Color32{uint8_t(120 + 8 * x), uint8_t(100 + 6 * y), 160, 255});
        blown->SetSprite(Sprite::Create(Texture::FromPixels(ramp, "ramp"), {0, 0, 8, 8}));
        blown->transform().SetLocalScale({3, 3, 1});
        blown->transform().SetLocalPosition({0.1f, 0.3f, 0});
        blown->SetSortingOrder(0);
        soft = AddSprite("Soft", {255, 255, 255, 128});
        soft->transform().SetLocalPosition({0.25f, 0.25f, 0});
        soft->SetSortingOrder(5);
        Frame();
        Frame();
    }
    void TearDown() override {
        RenderSystem::SetPartialRedraw(true);
        RenderDevice::EnsureHeadless(100, 100,
                                     wasGL ? RendererChoice::GL : RendererChoice::Software);
        RenderTestScene::TearDown();
    }
    // The picture after `change`, drawn in part, and the same drawn whole.
    // `mostPixels`: what it may redraw at most.
    void Compare(const std::string& name, const std::function<void()>& change, bool expectPart,
                 long long mostPixels = 100 * 100) {
        change();
        PixelBuffer part = Frame();
        long long redrawn = RenderSystem::lastRedrawnPixels();
        if (expectPart) {
            EXPECT_LT(redrawn, 100 * 100) << name << ": a small change redraws a part";
        }
        EXPECT_LE(redrawn, mostPixels) << name;
        EXPECT_GT(redrawn, 0) << name;
        RenderSystem::SetPartialRedraw(false);
        RenderSystem::Invalidate();
        PixelBuffer whole = Frame();
        RenderSystem::SetPartialRedraw(true);
        ASSERT_EQ(part.width(), whole.width());
        // Equal, but on the software renderer for the blown-up ramp, which
        // may come out a fraction of one of its pixels' steps (8 levels) off
        // where a part's edge cuts it.
        const int tolerance = RenderDevice::isGL() ? 0 : 3;
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                Color32 p = part.At(x, y), q = whole.At(x, y);
                int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                     std::abs(p.a - q.a)});
                if (most > tolerance && differing++ < 3)
                    ADD_FAILURE() << name << ": pixel " << x << "," << y << " is " << int(p.r)
                                  << "," << int(p.g) << "," << int(p.b) << " instead of "
                                  << int(q.r) << "," << int(q.g) << "," << int(q.b);
            }
        EXPECT_EQ(differing, 0) << name;
        // the next frame starts from the picture drawn whole
        RenderSystem::Invalidate();
        Frame();
    }
    bool wasGL = true;
    SpriteRenderer *blown = nullptr, *back = nullptr, *a = nullptr, *b = nullptr, *scaled = nullptr,
                   *turned = nullptr, *soft = nullptr;
};

TEST_P(PartialRedrawTest, APartDrawnIsThePictureDrawnWhole) {
    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether it redraws only a part on the software renderer; on GL,
        // which never grows a part, the pixels it redraws at most.
        bool small;
        long long mostOnGL;
    };
    // A 20-pixel sprite's old and new places, a pixel of rounding around each.
    constexpr long long kMovedSprite = 2 * 22 * 22;
    constexpr long long kWhole = 100 * 100, kAPart = kWhole - 1;
    const Case cases[] = {
        {"a sprite moves",
         [this] {
             a->transform().SetLocalPosition({-0.25f, 0.3f, 0});
         },
         true, kAPart},
        {"a sprite under another changes colour",
         [this] {
             a->SetColor({1, 0.5f, 0.5f, 1});
         },
         true, kAPart},
        {"two overlapping sprites swap places in the order", [this] { a->SetSortingOrder(7); },
         true, kAPart},
        {"a sprite is hidden", [this] { b->SetEnabled(false); }, true, kAPart},
        {"a sprite next to the scaled one moves into it",
         [this] {
             soft->transform().SetLocalPosition({0.3f, -0.2f, 0});
         },
         false, kMovedSprite},
        {"the turned sprite turns",
         [this] {
             turned->transform().SetLocalEulerAngles({0, 0, 50});
         },
         false, kAPart},
        {"the backdrop changes colour",
         [this] {
             camera->SetBackgroundColor({0.2f, 0.2f, 0.3f, 1});
         },
         false, kWhole},
    };
    const bool gl = GetParam() == RendererChoice::GL;
    for (const Case& c : cases)
        Compare(c.name, c.change, gl ? c.mostOnGL < kWhole : c.small, gl ? c.mostOnGL : kWhole);
}

TEST_P(PartialRedrawTest, NothingDifferentDrawsNothingAndInvalidateDrawsTheWholePicture) {
    // a frame that must draw (something moved and came back) but shows the same
    a->transform().SetLocalPosition({0.4f, 0.4f, 0});
    a->transform().SetLocalPosition({-0.2f, 0.2f, 0});
    Frame();
    EXPECT_EQ(RenderSystem::lastRedrawnPixels(), 0);
    RenderSystem::Invalidate();
    Frame();
    EXPECT_EQ(RenderSystem::lastRedrawnPixels(), 100 * 100);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialRedrawTest,
                         ::testing::Values(RendererChoice::Software, RendererChoice::GL),
                         [](const ::testing::TestParamInfo<RendererChoice>& renderer) {
                             return renderer.param == RendererChoice::GL ? "GL" : "Software";
                         });

} // namespace
