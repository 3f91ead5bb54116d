/*
 * Plays short text scripts against a small menu and checks the exit code, both output streams and
 * the state of the widgets afterwards. SetUp registers and loads the scene; Run then gives a
 * script to a new driver and lets it run to its end. The widgets change through their own
 * listeners and components, not by a test calling them. Nothing reloads the scene between two Run
 * calls, so a second script in the same test starts from what the first left.
 */
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/Automation.h"
#include "engine/input/Input.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"

#include <sstream>

using namespace engine;

namespace {

RectTransform* Place(GameObject* o, Vector2 centre, Vector2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

// The text sits on a stretched child, not on the widget itself, yet expect-text Canvas/SaveBtn
// finds it there. The Text is returned so that SetUp can hand it to the input field.
Text* Label(GameObject* parent, const char* name, const char* text) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->StretchToParent();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetColor(Color::Black());
    return t;
}

} // namespace

// A small menu on a screen canvas: a title, a save button that renames the
// title and opens a popup, a name field, and the popup with its close button.
class AutomationUiTest : public testing_support::HeadlessUiTest {
protected:
    void SetUp() override {
        HeadlessUiTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // tested here before building on it.
        if (HasFatalFailure())
            return;
        Input::Install();
        RenderSystem::Invalidate();
        SceneManager::RegisterScene("Menu", 0, [](Scene& scene) {
            GameObject* canvasObject = GameObject::CreateIn(scene, "Canvas");
            canvasObject->AddComponent<Canvas>()->UpdateRootRect();

            GameObject* title = GameObject::Create("Title", canvasObject);
            Place(title, {0, 800}, {1000, 150});
            Text* titleText = title->AddComponent<Text>();
            titleText->SetText("Wardrobe");

            GameObject* save = GameObject::Create("SaveBtn", canvasObject);
            Place(save, {-300, 0}, {400, 160});
            PixelBuffer pixels(4, 4);
            save->AddComponent<Image>()->SetSprite(
                Sprite::Create(Texture::FromPixels(pixels, "btn"), {0, 0, 4, 4}, {0.5f, 0.5f}, 100,
                               {}, "btn_save"));
            auto* button = save->AddComponent<Button>();
            Label(save, "Label", "Save");

            GameObject* name = GameObject::Create("Name", canvasObject);
            Place(name, {0, -400}, {800, 120});
            name->AddComponent<Image>();
            auto* field = name->AddComponent<InputField>();
            field->SetTextComponent(Label(name, "Text", ""));

            GameObject* popup = GameObject::Create("Popup", canvasObject);
            // SaveBtn spans y -80 to 80 and the popup 250 to 550, so the open popup covers none of
            // the other widgets.
            Place(popup, {0, 400}, {600, 300});
            GameObject* close = GameObject::Create("Close", popup);
            Place(close, {0, 0}, {200, 100});
            close->AddComponent<Image>();
            // Hiding the popup hides Close with it, as its child; Close itself is never switched
            // off.
            close->AddComponent<Button>()->onClick.AddListener(
                [popup] { popup->SetActive(false); });
            popup->SetActive(false);

            // a 1000-wide volume track, 0..10 in whole steps, at 5
            GameObject* volume = GameObject::Create("Volume", canvasObject);
            Place(volume, {0, -700}, {1000, 60});
            volume->AddComponent<Image>();
            auto* slider = volume->AddComponent<Slider>();
            slider->SetRange(0, 10);
            slider->SetWholeNumbers(true);
            slider->SetValue(5, false);

            Ref<Text> titleRef(titleText);
            button->onClick.AddListener([titleRef, popup] {
                if (titleRef)
                    titleRef->SetText("Saved");
                popup->SetActive(true);
            });
        });
        SceneManager::LoadScene("Menu");
    }

    int Run(const std::string& script) {
        out.str("");
        err.str("");
        Application::ResetQuit();
        Automation driver(out, err);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        // The name menu.txt is the prefix the driver puts before line numbers in its errors.
        EXPECT_TRUE(driver.LoadText(script, "menu.txt")) << err.str();
        driver.RunToEnd(10000);
        return driver.ExitCode();
    }

    std::ostringstream out, err;
};

TEST_F(AutomationUiTest, TapsTypingAndTextChecksDriveRealWidgets) {
    // Backspace takes off the x, so the five Hangul and kana characters remain.
    const char* script = R"(expect-text Canvas/Title Wardrobe
expect-text Canvas/SaveBtn Save
# saving renames the title and opens the popup
tap Canvas/SaveBtn
expect-text Canvas/Title Saved
wait-until Canvas/Popup active 1
tap //Close
expect-inactive Canvas/Popup
# the player names the doll in Korean and Japanese, then fixes a typo
tap Canvas/Name
type 미나ちゃんx
key Backspace
expect-text Canvas/Name "미나ちゃん"
)";
    EXPECT_EQ(Run(script), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(AutomationUiTest, ADragPastTheThresholdMovesASlider) {
    // from the middle, 200 reference pixels right is a fifth of the track: two steps
    ASSERT_EQ(Run("drag Canvas/Volume 200 0 5\n"), 0) << err.str();
    auto* slider = FindObject("Canvas/Volume")->GetComponent<Slider>();
    // The track is 1000 wide with ten steps of 100, so 200 to the right takes 5 to 7.
    EXPECT_EQ(slider->value(), 7);
    // then left across the whole track in one frame: the minimum
    ASSERT_EQ(Run("drag Canvas/Volume -1200 0 1\n"), 0) << err.str();
    // 1200 is more than the whole track, so the value stops at the range's lower end.
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(AutomationUiTest, AFailingTextCheckExitsNonZeroNamingTheLine) {
    const char* script = "expect-text Canvas/Title Wardrobe\n"
                         "\n"
                         "# the title never says this\n"
                         "expect-text Canvas/Title \"Good night\"\n"
                         "log unreachable\n";
    EXPECT_EQ(Run(script), 1);
    EXPECT_EQ(err.str(), "menu.txt:4: expect-text: Canvas/Title shows \"Wardrobe\", not \"Good "
                         "night\"\n");
    // An empty output shows that the log command after the failed check did not run.
    EXPECT_EQ(out.str(), "");

    // The popup holds only Close, which has no text either, and that gets its own message instead
    // of a comparison with an empty string.
    EXPECT_EQ(Run("expect-text Canvas/Popup Hello\n"), 1);
    EXPECT_NE(err.str().find("menu.txt:1: expect-text: Canvas/Popup shows no text"),
              std::string::npos)
        << err.str();
}

TEST_F(AutomationUiTest, TheTreeShowsComponentsLabelsAndSprites) {
    ASSERT_EQ(Run("tree Canvas/SaveBtn\ntree //Title\n"), 0) << err.str();
    // Each tree command starts a new unindented root and children go two spaces in; the sprite is
    // shown by its own name, not the texture's name btn.
    EXPECT_EQ(out.str(), "SaveBtn (active) [RectTransform, Image, Button] sprite=btn_save\n"
                         "  Label (active) [RectTransform, Text] \"Save\"\n"
                         "Title (active) [RectTransform, Text] \"Wardrobe\"\n");
}

TEST_F(AutomationUiTest, ATapOnAHiddenWidgetFails) {
    EXPECT_EQ(Run("tap //Close\n"), 1);
    EXPECT_EQ(err.str(), "menu.txt:1: tap: //Close is inactive\n");
}
