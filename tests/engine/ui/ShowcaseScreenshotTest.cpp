/*
 * Draws one scene of world sprites, CJK text, a button and a slider, saves it as a picture and
 * compares a few pixels with the colours that were set. Sprites are placed in world units and seen
 * through a camera, widgets in canvas units under the shared canvas object. The scene is built
 * first, then frames are stepped, and only then are the pixels read. The checked colours are the
 * set ones times 255, so a change of tint, place or size may have to be carried over to the
 * checks.
 */
#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using ShowcaseScreenshotTest = UiTestScene;

// A small scene of sprites behind a canvas of widgets and CJK labels; the
// picture is saved to the build folder to be looked at, and spot-checked.
TEST_F(ShowcaseScreenshotTest, SpritesTextAndWidgetsShowInOnePicture) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographicSize(5.52f);
    cam->SetBackgroundColor({1.0f, 0.84f, 0.88f, 1});
    // three tinted, turned squares of a soft-edged ring
    PixelBuffer ring(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float d = std::hypot(x - 63.5f, y - 63.5f);
            // Opaque within 60 of the centre, clear from 64 on, and between them a ramp of 64 per
            // pixel: a distance of 62 gives 128. Both offsets are odd halves, so no pixel lies at
            // exactly 60, where the ramp would reach 256 and not fit a byte.
            uint8_t a = d < 60 ? 255 : d < 64 ? static_cast<uint8_t>((64 - d) * 64) : 0;
            ring.Set(x, y, {255, 255, 255, a});
        }
    auto tex = Texture::FromPixels(ring, "ring");
    Color tints[3] = {{0.9f, 0.3f, 0.4f, 1}, {0.3f, 0.6f, 0.9f, 0.8f}, {0.4f, 0.8f, 0.4f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto* r = GameObject::Create("Ball")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(tex, {0, 0, 128, 128}, {0.5f, 0.5f}, 64));
        r->SetColor(tints[i]);
        r->SetSortingOrder(i);
        r->gameObject().transform().SetLocalPosition({-1.5f + 1.5f * i, 2.5f - 0.4f * i, 0});
    }

    auto label = [&](const char* s, Vector2 at, int size) {
        auto* go = GameObject::Create("Label", canvasObject);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({1100, 160});
        rt->SetAnchoredPosition(at);
        auto* t = go->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetColor({0.2f, 0.1f, 0.2f, 1});
        t->SetAlignment(TextAnchor::MiddleCenter);
        return t;
    };
    label("옷 입히기 — 着せ替え", {0, 0}, 90);
    label("Dress-up: 안녕하세요 / こんにちは", {0, -150}, 56);
    auto* btn = Panel("StartBtn", {0, -450}, {600, 160}, {0.95f, 0.45f, 0.6f, 1});
    btn->gameObject().AddComponent<Button>();
    auto* btnText = GameObject::Create("Text", &btn->gameObject());
    btnText->AddComponent<RectTransform>()->StretchToParent();
    auto* bt = btnText->AddComponent<Text>();
    bt->SetText("시작 スタート");
    bt->SetFontSize(64);
    bt->SetAlignment(TextAnchor::MiddleCenter);
    auto* track = Panel("Slider", {0, -750}, {900, 40}, {0.8f, 0.8f, 0.8f, 1});
    auto* slider = track->gameObject().AddComponent<Slider>();
    auto* fill = Panel("Fill", {0, 0}, {0, 0}, {0.95f, 0.45f, 0.6f, 1}, &track->gameObject());
    // Anchored to the track's left edge at full height, the fill gets its width from the slider:
    // 0.65 of 900 units is 585. At half scale it ends near column 378, so column 150 shows the
    // fill and column 500 the bare track.
    fill->rectTransform().SetAnchors({0, 0}, {0, 1});
    fill->rectTransform().SetPivot({0, 0.5f});
    slider->SetFillRect(&fill->rectTransform());
    slider->SetValue(0.65f);

    FrameLoop::StepFrames(2);
    auto pixels = ReadScreenPixels();
    ASSERT_TRUE(pixels);
    // Saved before the colour checks, so that a failed check still leaves the picture to look at.
    ASSERT_TRUE(SaveScreenshot(std::filesystem::path(WENDLE_BINARY_DIR) / "showcase.png"));
    // the background, a ball, the button and the slider's fill are where they should be
    EXPECT_TRUE(NearColor(pixels->At(20, 1080), {255, 214, 224, 255}));
    Vector2 ball = cam->WorldToScreenPoint({-1.5f, 2.5f});
    EXPECT_TRUE(NearColor(pixels->At(int(ball.x), int(ball.y)), {230, 77, 102, 255}));
    EXPECT_TRUE(NearColor(pixels->At(160, 777), {242, 115, 153, 255}));
    EXPECT_TRUE(NearColor(pixels->At(150, 927), {242, 115, 153, 255}));
    EXPECT_TRUE(NearColor(pixels->At(500, 927), {204, 204, 204, 255}));
}

} // namespace
