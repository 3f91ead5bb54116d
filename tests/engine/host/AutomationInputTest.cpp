#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/Automation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

#include <fmt/core.h>
#include <sstream>

using namespace engine;

namespace {

// Writes what the pointer, keys and text did in each frame, as a game
// behaviour would see them: "3:down 361,452", "4:up 361,452".
class InputRecorder : public Behaviour {
    WENDLE_COMPONENT(InputRecorder)
public:
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        const long long f = Time::frameCount();
        Vector2 p = Input::pointerPosition();
        if (Input::GetPointerDown())
            Note(fmt::format("{}:down {:.0f},{:.0f}", f, p.x, p.y));
        else if (Input::GetPointer() && !(p == last))
            Note(fmt::format("{}:move {:.0f},{:.0f}", f, p.x, p.y));
        if (Input::GetPointerUp())
            Note(fmt::format("{}:up {:.0f},{:.0f}", f, p.x, p.y));
        if (!Input::inputString().empty())
            Note(fmt::format("{}:text {}", f, Input::inputString()));
        if (Input::compositionString() != composing) {
            composing = Input::compositionString();
            Note(fmt::format("{}:compose {} {} '{}'", f, Input::compositionCursor(),
                             Input::compositionSelected(), composing));
        }
        for (const KeyPress& k : Input::keysPressed())
            Note(k.mods == KMOD_NONE
                     ? fmt::format("{}:key {}", f, static_cast<int>(k.key))
                     : fmt::format("{}:key {} mods {:#x}", f, static_cast<int>(k.key),
                                   static_cast<int>(k.mods)));
        last = p;
    }

private:
    void Note(std::string s) { journal->push_back(std::move(s)); }
    Vector2 last{-1, -1};
    std::string composing;
};

std::shared_ptr<Sprite> Square(int pixels) {
    PixelBuffer p(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            p.Set(x, y, {255, 255, 255, 255});
    return Sprite::Create(Texture::FromPixels(p, "square"), {0, 0, float(pixels), float(pixels)},
                          {0.5f, 0.5f}, 100, {}, "square");
}

} // namespace

// The 621×1104 picture the UI tests use too (one device for the whole run);
// the camera shows 11.04 world units from top to bottom, so a unit is 100
// pixels, and sits half a pixel left so that whole units land on whole
// pixels: world (x, y) → pixel (311 + 100x, 552 − 100y).
// "Target" sits at (0.5, 1) → pixel (361, 452); "Goal" at (-0.5, -1) → (261, 652).
class AutomationInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(RenderDevice::EnsureHeadless(621, 1104));
        Input::SetScreenSize(621, 1104);
        Input::Install();
        Input::Reset();
        SceneManager::RegisterScene("Board", 0, [this](Scene& scene) {
            GameObject* cam = GameObject::CreateIn(scene, "Camera");
            cam->AddComponent<Camera>()->SetOrthographicSize(5.52f);
            cam->transform().SetPosition({-0.005f, 0, 0});
            GameObject* target = GameObject::CreateIn(scene, "Target");
            target->transform().SetPosition({0.5f, 1, 0});
            target->AddComponent<SpriteRenderer>()->SetSprite(Square(20));
            GameObject* goal = GameObject::CreateIn(scene, "Goal");
            goal->transform().SetPosition({-0.5f, -1, 0});
            GameObject* hidden = GameObject::CreateIn(scene, "Offscreen");
            hidden->layer = 5;
            cam->GetComponent<Camera>()->SetCullingMask(~(1u << 5));
            GameObject::CreateIn(scene, "Recorder")->AddComponent<InputRecorder>()->journal =
                &journal;
        });
        SceneManager::LoadScene("Board");
    }

    int Run(const std::string& script) {
        std::ostringstream out;
        err.str("");
        Application::ResetQuit();
        Automation driver(out, err);
        EXPECT_TRUE(driver.LoadText(script, "input.txt")) << err.str();
        journal.clear();
        driver.RunToEnd(10000);
        return driver.ExitCode();
    }

    std::vector<std::string> journal;
    std::ostringstream err;
};

TEST_F(AutomationInputTest, TapPressesAndReleasesAtTheObjectsCentreOnConsecutiveFrames) {
    ASSERT_EQ(Run("tap Target\ntap-at 620 1104\ntap Goal\n"), 0) << err.str();
    // the script starts after frame 1: the tap's press is seen at frame 2
    EXPECT_EQ(journal,
              (std::vector<std::string>{"2:down 361,452", "3:up 361,452", "4:down 310,552",
                                        "5:up 310,552", "6:down 261,652", "7:up 261,652"}));
}

TEST_F(AutomationInputTest, PressHoldsForGameSecondsAndDragsMoveInSteps) {
    ASSERT_EQ(Run("press Target 0.5\n"), 0) << err.str();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "2:down 361,452");
    EXPECT_EQ(journal[1], "32:up 361,452") << "held for 30 frames of 1/60 s";

    // 880 reference pixels up is 440 picture pixels (half scale), in 4 steps
    // (each script starts after one frame of its own)
    ASSERT_EQ(Run("drag Target 0 -880 4\n"), 0) << err.str();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"34:down 361,452", "35:move 361,342", "36:move 361,232",
                                        "37:move 361,122", "38:move 361,12", "39:up 361,12"}));

    ASSERT_EQ(Run("drag-to Target Goal 2\n"), 0) << err.str();
    EXPECT_EQ(journal, (std::vector<std::string>{"41:down 361,452", "42:move 311,552",
                                                 "43:move 261,652", "44:up 261,652"}));
}

TEST_F(AutomationInputTest, TypeAndKeyArriveInTheNextFrame) {
    // as when an input field has the focus
    Input::SetTextInputActive(true);
    ASSERT_EQ(Run("type 안녕 こんにちは\nkey Return\nkey Escape\n"), 0) << err.str();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"2:text 안녕 こんにちは",
                                        fmt::format("3:key {}", static_cast<int>(SDLK_RETURN)),
                                        fmt::format("4:key {}", static_cast<int>(SDLK_ESCAPE))}));
}

// An IME's composition as a script sends it: the text (spaces and all, or
// one quoted argument) with its cursor and selected length, changed, then
// ended by the committed text or by an empty composition; without a focused
// field it fails like type.
TEST_F(AutomationInputTest, ACompositionArrivesWithItsCursorAndSelection) {
    Input::SetTextInputActive(true);
    ASSERT_EQ(Run("compose 1 0 ㅎ\ncompose 2 3 今日は いい\ntype 今日は\ncompose 0 0 \"に\"\n"
                  "compose 0 0 \"\"\n"),
              0)
        << err.str();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "2:compose 1 0 'ㅎ'", "3:compose 2 3 '今日は いい'", "4:text 今日は",
                           "4:compose 0 0 ''", "5:compose 0 0 'に'", "6:compose 0 0 ''"}));
    Input::SetTextInputActive(false);
    EXPECT_NE(Run("compose 0 0 x\n"), 0);
    EXPECT_NE(err.str().find("no input field has the keyboard focus"), std::string::npos);
    // the cursor and the selection are counts
    std::vector<AutomationCommand> commands;
    int line = 0;
    std::string problem;
    EXPECT_FALSE(AutomationScript::Parse("compose x 0 y\n", commands, line, problem));
    EXPECT_NE(problem.find("compose"), std::string::npos) << problem;
}

TEST_F(AutomationInputTest, KeyChordsCarryTheirModifiers) {
    // a script presses the editing shortcuts a player types
    const struct {
        const char* line;
        SDL_Keycode key;
        int mods;
    } cases[] = {
        {"key ctrl+z", SDLK_z, KMOD_LCTRL},
        {"key Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT},
        {"key shift+ctrl+z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT},
        {"key alt+Left", SDLK_LEFT, KMOD_LALT},
        {"key cmd+y", SDLK_y, KMOD_LGUI},
        // a plus after a modifier is the plus key; a lone name keeps no modifier
        {"key ctrl++", SDLK_PLUS, KMOD_LCTRL},
        {"key Delete", SDLK_DELETE, KMOD_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(Run(std::string(c.line) + "\n"), 0) << err.str();
        ASSERT_EQ(journal.size(), 1u);
        std::string want = c.mods == KMOD_NONE
                               ? fmt::format(":key {}", static_cast<int>(c.key))
                               : fmt::format(":key {} mods {:#x}", static_cast<int>(c.key), c.mods);
        EXPECT_NE(journal[0].find(want), std::string::npos) << journal[0];
    }
}

TEST_F(AutomationInputTest, AKeyChordWithAnUnknownPartFails) {
    // a modifier that is not one, or a chord without a key, names the whole chord
    for (const char* line : {"key ctrl+nokey", "key hyper+z", "key ctrl+"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(std::string(line) + "\n"), 1);
        EXPECT_NE(err.str().find(std::string("there is no key named '") + (line + 4) + "'"),
                  std::string::npos)
            << err.str();
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(AutomationInputTest, AnObjectNoCameraShowsCannotBeTapped) {
    EXPECT_EQ(Run("tap Offscreen\n"), 1);
    EXPECT_NE(err.str().find("input.txt:1: tap: Offscreen is not on the screen"), std::string::npos)
        << err.str();
    EXPECT_TRUE(journal.empty());
}

TEST_F(AutomationInputTest, AnObjectOutsideThePictureCannotBeTapped) {
    // four units right of the centre is beyond the 621-pixel-wide picture
    ASSERT_EQ(Run("wait-frames 1\n"), 0);
    FindObject("Goal")->transform().SetPosition({4, 0, 0});
    EXPECT_EQ(Run("tap Goal\n"), 1);
    EXPECT_NE(err.str().find("tap: Goal is outside the picture (its centre is at 711, 552)"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(journal.empty());
}

TEST_F(AutomationInputTest, TreeNamesTheSpriteAnObjectDraws) {
    std::ostringstream out;
    Automation driver(out, err);
    ASSERT_TRUE(driver.LoadText("tree Target\n", "tree.txt"));
    driver.RunToEnd();
    EXPECT_EQ(out.str(), "Target (active) [SpriteRenderer] sprite=square\n");
}
