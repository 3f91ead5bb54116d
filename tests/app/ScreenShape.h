#pragma once

// Checks of a screen on a screen shape, shared by the scene tests: the
// whole 9:16 picture shown with black bars beside it, every shown button
// inside it where a tap reaches it, round art staying round.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/GameTest.h"
#include "ui/UiFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace screen_shape {

using namespace engine;

struct ScreenSize {
    int w, h;
};
inline const ScreenSize kSizes[] = {{621, 1104}, {1242, 2208}, {360, 640},  {800, 600},
                                    {768, 1024}, {1080, 2400}, {2400, 1080}};

inline std::string Name(ScreenSize s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

inline bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

inline Rect Intersection(const Rect& a, const Rect& b) {
    float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    float xm = std::min(a.xMax(), b.xMax()), ym = std::min(a.yMax(), b.yMax());
    return {x, y, std::max(0.0f, xm - x), std::max(0.0f, ym - y)};
}

inline bool IsOrUnder(const GameObject* hit, const GameObject* target) {
    for (const GameObject* g = hit; g != nullptr; g = g->parent())
        if (g == target)
            return true;
    return false;
}

// The bounding box of the pixels of one exact colour.
inline Rect BoxOf(const PixelBuffer& pixels, Color32 colour) {
    int x0 = pixels.width(), y0 = pixels.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (Color32 c = pixels.At(x, y); std::abs(c.r - colour.r) <= 24 &&
                                             std::abs(c.g - colour.g) <= 24 &&
                                             std::abs(c.b - colour.b) <= 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

inline void UseScreen(ScreenSize s) {
    ASSERT_TRUE(RenderDevice::EnsureHeadless(s.w, s.h));
    Input::SetScreenSize(s.w, s.h);
}

// The picture's rectangle: the main camera's viewport in pixels.
inline Rect Stage() {
    Camera* camera = Camera::main();
    EXPECT_NE(camera, nullptr);
    return camera ? camera->pixelRect() : Rect{};
}

// Every shown button (of the `under` object only, when given): inside the picture, and the top-most
// thing under its middle (of the part its scroll view shows), so a tap reaches it.
inline void ExpectButtonsReachable(const Rect& stage, const GameObject* under = nullptr) {
    int checked = 0;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (Selectable* button : root->GetComponentsInChildren<Selectable>()) {
                auto* rt = button->gameObject().GetComponent<RectTransform>();
                if (rt == nullptr || !button->interactable() ||
                    (under && !IsOrUnder(&button->gameObject(), under)))
                    continue;
                Rect shown = rt->ScreenRect();
                for (GameObject* g = button->gameObject().parent(); g; g = g->parent())
                    if (g->GetComponent<RectMask>() != nullptr)
                        shown = Intersection(shown, g->GetComponent<RectTransform>()->ScreenRect());
                if (shown.width < 4 || shown.height < 4)
                    continue; // scrolled away; its scroll view is checked instead
                SCOPED_TRACE(button->gameObject().Path());
                EXPECT_TRUE(Inside(shown, stage)) << "at " << shown.x << "," << shown.y << " "
                                                  << shown.width << "x" << shown.height;
                GameObject* hit = EventSystem::RaycastTop(shown.center());
                EXPECT_TRUE(IsOrUnder(hit, &button->gameObject()))
                    << "a tap at its middle reaches " << (hit ? hit->Path() : "nothing");
                ++checked;
            }
    EXPECT_GT(checked, 0);
}

// Discs of the game's round art, one on an overlay canvas (green) and,
// where the world shows (beside the doll), one drawn by the main camera
// above the doll (blue), measured in a screenshot: round, and the same
// share of the picture's width on every screen.
// `shares` keeps the discs' shares of the picture width from the first
// screen measured, to compare the next ones with.
struct DiscShares {
    float overlay = 0, world = 0;
};
inline void ExpectRoundArtStaysRound(const Rect& stage, bool worldShows, DiscShares& shares) {
    const Vector2 overlayAt{300, -300}, worldAt{-300, 500};
    Canvas* overlay = UiFactory::MakeCanvas("RoundProbe", 5000);
    UiFactory::MakeImage(&overlay->gameObject(), "Disc", "art/UI/Custom/base_round", overlayAt,
                         {500, 500}, Color(0, 1, 0, 1));
    Canvas* world = UiFactory::MakeCanvas("RoundWorldProbe", 5000);
    world->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(Camera::main());
    const auto& layers = SortingLayer::Names();
    if (!layers.empty())
        world->SetSortingLayerName(layers.back());
    UiFactory::MakeImage(&world->gameObject(), "Disc", "art/UI/Custom/base_round", worldAt,
                         {400, 400}, Color(0, 0, 1, 1));
    FrameLoop::StepFrames(2);
    auto shot = ReadScreenPixels();
    ASSERT_TRUE(shot.has_value());
    for (Color32 colour : {Color32{0, 255, 0, 255}, Color32{0, 0, 255, 255}}) {
        if (colour.b && !worldShows)
            continue;
        SCOPED_TRACE(colour.g ? "overlay disc" : "camera disc");
        Rect disc = BoxOf(*shot, colour);
        ASSERT_GT(disc.width, 0);
        EXPECT_NEAR(disc.width / disc.height, 1.0f, 0.03f);
        float share = disc.width / stage.width;
        float& expected = colour.g ? shares.overlay : shares.world;
        if (expected == 0)
            expected = share;
        EXPECT_NEAR(share, expected, 0.01f) << "the disc changes size with the screen";
        float wantX = stage.center().x + (colour.g ? overlayAt : worldAt).x * stage.width / 1242;
        float wantY = stage.center().y - (colour.g ? overlayAt : worldAt).y * stage.width / 1242;
        EXPECT_NEAR(disc.center().y, wantY, 2 + stage.width * 0.005f);
        EXPECT_NEAR(disc.center().x, wantX, 2 + stage.width * 0.005f);
    }
    Destroy(&overlay->gameObject());
    Destroy(&world->gameObject());
    FrameLoop::StepFrames(1);
}
inline void ExpectWholeAndLetterboxed(ScreenSize s, const Rect& stage) {
    // 9:16, as large as the screen allows, in the middle
    EXPECT_NEAR(stage.width / stage.height, 9.0f / 16.0f, 2.0f / stage.height);
    EXPECT_TRUE(std::abs(stage.width - s.w) < 1.5f || std::abs(stage.height - s.h) < 1.5f);
    EXPECT_NEAR(stage.center().x, s.w / 2.0f, 1);
    EXPECT_NEAR(stage.center().y, s.h / 2.0f, 1);
    // every root canvas covers exactly the picture
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->drawsNow()) {
                SCOPED_TRACE(root->name);
                Rect area = canvas->pictureArea();
                EXPECT_NEAR(area.x, stage.x, 0.5f);
                EXPECT_NEAR(area.width, stage.width, 0.5f);
                EXPECT_NEAR(area.height, stage.height, 0.5f);
            }
    // the bars stay black
    auto shot = ReadScreenPixels();
    ASSERT_TRUE(shot.has_value());
    if (stage.x >= 2) {
        EXPECT_TRUE(testing_support::PixelsNear(shot->At(0, s.h / 2), {0, 0, 0, 255}, 2));
        EXPECT_TRUE(testing_support::PixelsNear(shot->At(s.w - 1, s.h / 2), {0, 0, 0, 255}, 2));
    }
    if (stage.y >= 2) {
        EXPECT_TRUE(testing_support::PixelsNear(shot->At(s.w / 2, 0), {0, 0, 0, 255}, 2));
        EXPECT_TRUE(testing_support::PixelsNear(shot->At(s.w / 2, s.h - 1), {0, 0, 0, 255}, 2));
    }
}

} // namespace screen_shape
