/*
 * Checks that cloning an object with a Button leaves code-added onClick listeners behind. Template
 * and copy each raise their own local counter, so a press on one must not change the other's
 * count.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

using namespace engine;

class UiEventTest : public testing_support::EngineTest {};

TEST_F(UiEventTest, AClonedButtonStartsWithoutTheTemplatesListeners) {
    // a template button whose listener counts its own presses
    GameObject* tmpl = GameObject::Create("Template");
    auto* button = tmpl->AddComponent<Button>();
    int templatePresses = 0;
    button->onClick.AddListener([&] { ++templatePresses; });

    GameObject* copy = tmpl->Clone();
    auto* copied = copy->GetComponent<Button>();
    EXPECT_TRUE(copied->onClick.empty());
    int copyPresses = 0;
    copied->onClick.AddListener([&] { ++copyPresses; });
    copied->Press();
    EXPECT_EQ(copyPresses, 1);
    EXPECT_EQ(templatePresses, 0) << "pressing the copy does not act on the template";
    // Pressed last, so the count of 1 also shows that Clone left the template's own listener in
    // place.
    button->Press();
    EXPECT_EQ(templatePresses, 1);
}
