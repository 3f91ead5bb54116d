#pragma once

#include "audio/SoundManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpBaseCanvas.h"
#include "ui/PopUpContent.h"
#include "ui/PopUpMgr.h"
#include "ui/TextDataContainer.h"

#include <optional>

// The game's popups built as a scene builds them, on the 621×1104 headless
// picture, in English from the shipped table. The sound manager has no
// clips, so every "click" shows up as one logged warning.
class PopUpTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        engine::RenderSystem::Invalidate();
        LanguageManager::SetLanguageOverride(LanguageType::english);
        SoundManager::Create({});
        mgr = BuildPopUps();
        engine::FrameLoop::StepFrames(1);
    }
    void TearDown() override { HeadlessUiTest::TearDown(); }

    PopUpBaseCanvas* PopUp(PopUpType type) { return mgr->GetPopUpBaseCanvas(type); }
    int Clicks() const { return CountLogged(engine::LogType::Warning, "no sound named 'click'"); }

    // A press and release at a picture pixel, a frame each.
    static void TapAt(engine::Vector2 screen) {
        engine::Input::InjectPointerDown(screen);
        engine::FrameLoop::Step(1.0 / 60);
        engine::Input::InjectPointerUp(screen);
        engine::FrameLoop::Step(1.0 / 60);
    }
    // Taps the middle of a named object under a popup canvas.
    void TapObject(PopUpType type, const char* path) {
        engine::GameObject* target = PopUp(type)->gameObject().Find(path);
        ASSERT_NE(target, nullptr) << path;
        engine::Rect r = target->GetComponent<engine::RectTransform>()->ScreenRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    static void PressBack() {
        engine::Input::InjectBack();
        engine::FrameLoop::Step(1.0 / 60);
    }

    PopUpMgr* mgr = nullptr;
};
