#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes down every event it hears, in order.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    WENDLE_COMPONENT(Recorder)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject().name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject().name + ":up"); }
    void OnPointerClick(PointerEventData&) override {
        log->push_back(gameObject().name + ":click");
    }
    void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject().name + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(gameObject().name + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(gameObject().name + ":end"); }
};

class EventSystemTest : public UiTestScene {
protected:
    Recorder* Record(Image* image) {
        auto* r = image->gameObject().AddComponent<Recorder>();
        r->log = &events;
        return r;
    }
    std::vector<std::string> events;
};

TEST_F(EventSystemTest, TheTopMostTargetWinsAndGetsDownUpClickInOrder) {
    Record(Panel("Back", {0, 0}, {400, 400}, Color::White()));
    Record(Panel("Front", {100, 0}, {200, 200}, Color::White()));
    // where they overlap the later sibling (drawn on top) wins
    Tap(Screen({100, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    // outside the front one the back one gets it
    events.clear();
    Tap(Screen({-150, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));
}

TEST_F(EventSystemTest, ABlockingPanelSwallowsWhatLiesUnderIt) {
    auto* button =
        Panel("Button", {0, 0}, {300, 300}, Color::White())->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // a full-screen panel with no handlers goes on top: the button hears nothing
    auto* blocker = Panel("Blocker", {0, 0}, {1242, 2208}, {0, 0, 0, 0.5f});
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // a panel that does not catch the pointer lets it through
    blocker->SetRaycastTarget(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ADragBeginsOnlyPastTheThresholdAndCancelsTheClick) {
    Record(Panel("Card", {0, 0}, {600, 600}, Color::White()));
    Vector2 start = Screen({0, 0});
    // a small wobble under the threshold is still a click
    Input::InjectPointerDown(start);
    Input::InjectPointerMove(start + Vector2{EventSystem::dragThreshold() - 2, 0});
    Input::InjectPointerUp(start + Vector2{EventSystem::dragThreshold() - 2, 0});
    FrameLoop::StepFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"Card:down", "Card:up", "Card:click"}));
    // a real move drags: begin, drag, up, end, and no click
    events.clear();
    Input::InjectPointerDown(start);
    FrameLoop::Step(1.0 / 60);
    Input::InjectPointerMove(start + Vector2{30, 0});
    FrameLoop::Step(1.0 / 60);
    Input::InjectPointerMove(start + Vector2{60, 0});
    FrameLoop::Step(1.0 / 60);
    Input::InjectPointerUp(start + Vector2{60, 0});
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"Card:down", "Card:begin", "Card:drag", "Card:drag",
                                                "Card:up", "Card:end"}));
}

TEST_F(EventSystemTest, ADisabledButtonAndAnInactiveOneDoNotClick) {
    auto* button =
        Panel("Button", {0, 0}, {300, 300}, Color::White())->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    Tap(Screen({0, 0}));
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EscapeIsABackEventForTheLatestListener) {
    std::vector<std::string> heard;
    EventSystem::AddBackListener([&] {
        heard.push_back("menu");
        return true;
    });
    int popup = EventSystem::AddBackListener([&] {
        heard.push_back("popup");
        return true;
    });
    Input::InjectKey("Escape");
    FrameLoop::Step(1.0 / 60);
    EventSystem::RemoveBackListener(popup);
    Input::InjectBack();
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "menu"}));
}

} // namespace
