#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"

#include <cstdlib>

// A 621×1104 headless picture with one screen canvas of the 1242×2208
// reference (half scale), the event system and the renderer running.
class UiTestScene : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        if (HasFatalFailure())
            return;
        engine::RenderSystem::Invalidate();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->UpdateRootRect();
    }

    // A coloured rectangle at a reference position (centre, y up from the
    // canvas centre) and size.
    engine::Image* Panel(const char* name, engine::Vector2 centre, engine::Vector2 size,
                         engine::Color color, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        auto* image = go->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    // Picture pixel of a reference point given from the canvas centre, y up.
    static engine::Vector2 Screen(engine::Vector2 ref) {
        return {310.5f + ref.x / 2, 552 - ref.y / 2};
    }

    void Tap(engine::Vector2 screen) {
        engine::Input::InjectPointerDown(screen);
        engine::FrameLoop::Step(1.0 / 60);
        engine::Input::InjectPointerUp(screen);
        engine::FrameLoop::Step(1.0 / 60);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

inline bool NearColor(engine::Color32 a, engine::Color32 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
