#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask.h"

#include <functional>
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

// Writes down the pointer coming onto it and leaving it.
class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
    WENDLE_COMPONENT(HoverRecorder)
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override {
        log->push_back(gameObject().name + ":enter");
    }
    void OnPointerExit(PointerEventData&) override { log->push_back(gameObject().name + ":exit"); }
};

TEST_F(EventSystemTest, AStillPointerOnAStillScreenSearchesNothingYetSeesEveryChange) {
    Panel("Back", {0, 0}, {800, 800}, Color::White());
    auto* clip = Panel("Clip", {0, 0}, {300, 300}, Color::White());
    clip->SetRaycastTarget(false);
    // the mask, off for now, would hide everything of Front under the pointer
    auto* mask = clip->gameObject().AddComponent<RectMask>();
    mask->SetEnabled(false);
    Image* front = Panel("Front", {200, 0}, {200, 200}, Color::White(), &clip->gameObject());
    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    front->gameObject().AddComponent<HoverRecorder>()->log = &events;
    Image* cover = Panel("Cover", {200, 0}, {100, 100}, Color::White());
    cover->gameObject().SetActive(false);
    const Vector2 at = Screen({240, 0});
    Input::InjectPointerMove(at);
    FrameLoop::StepFrames(2);
    ASSERT_EQ(events, std::vector<std::string>{"Front:enter"});

    // the player holds the mouse still over a screen where nothing happens
    uint64_t walks = EventSystem::treeWalks();
    FrameLoop::StepFrames(60);
    EXPECT_EQ(EventSystem::treeWalks(), walks) << "still frames walk the UI tree";
    EXPECT_EQ(events, std::vector<std::string>{"Front:enter"});

    // each change takes Front from under the still pointer, and back
    struct Case {
        const char* name;
        std::function<void(bool)> take;
    };
    const Case cases[] = {
        {"it stops catching the pointer", [&](bool on) { front->SetRaycastTarget(!on); }},
        {"its group lets the pointer through", [&](bool on) { group->SetBlocksRaycasts(!on); }},
        {"its graphic is switched off", [&](bool on) { front->SetEnabled(!on); }},
        {"it moves away",
         [&](bool on) {
             front->rectTransform().SetAnchoredPosition(on ? Vector2{-200, 0} : Vector2{200, 0});
         }},
        {"a panel is shown over it", [&](bool on) { cover->gameObject().SetActive(on); }},
        {"its parent's mask is switched on", [&](bool on) { mask->SetEnabled(on); }},
        {"its canvas is switched off", [&](bool on) { canvas->SetEnabled(!on); }},
    };
    for (const Case& c : cases) {
        events.clear();
        c.take(true);
        FrameLoop::Step(1.0 / 60);
        EXPECT_EQ(events, std::vector<std::string>{"Front:exit"}) << c.name;
        c.take(false);
        FrameLoop::Step(1.0 / 60);
        EXPECT_EQ(events, (std::vector<std::string>{"Front:exit", "Front:enter"})) << c.name;
    }
    // a pointer that moves is looked under again, and found on Front still
    events.clear();
    walks = EventSystem::treeWalks();
    Input::InjectPointerMove(at + Vector2{2, 0});
    FrameLoop::Step(1.0 / 60);
    EXPECT_GT(EventSystem::treeWalks(), walks);
    EXPECT_TRUE(events.empty());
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

namespace {

// Two blocking screens on canvases of their own (a popup at 100, a cover
// at 120) over a screen with a button, a key listener and a back listener;
// each screen holds a button of its own and answers the back key.
class BlockingScreenTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        if (HasFatalFailure())
            return;
        Button* under =
            Panel("Under", {0, 0}, {300, 300}, Color::White())->gameObject().AddComponent<Button>();
        under->onClick.AddListener([this] { heard.push_back("screen:tap"); });
        EventSystem::AddBackListener([this] {
            heard.push_back("screen:back");
            return true;
        });
        EventSystem::AddKeyListener(canvasObject, [this](const KeyPress& k) {
            heard.push_back(k.key == SDLK_DELETE ? "screen:delete" : "screen:key");
            return true;
        });
        popup = MakeScreen("Popup", 100, {0, 600});
        cover = MakeScreen("Cover", 120, {0, -600});
    }
    // A hidden canvas whose button lies away from the screen's button: a
    // tap on the screen's button is swallowed by the routing alone, with no
    // backdrop catching it.
    GameObject* MakeScreen(const char* name, int sortOrder, Vector2 buttonAt) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<Canvas>()->SetSortOrder(sortOrder);
        std::string who = name;
        Button* own = Panel("Own", buttonAt, {200, 200}, Color::White(), root)
                          ->gameObject()
                          .AddComponent<Button>();
        own->onClick.AddListener([this, who] { heard.push_back(who + ":tap"); });
        EventSystem::AddBlockingScreen(root, [this, who] { heard.push_back(who + ":back"); });
        EventSystem::AddKeyListener(&own->gameObject(), [this, who](const KeyPress&) {
            heard.push_back(who + ":key");
            return true;
        });
        root->SetActive(false);
        return root;
    }
    void Press(SDL_Keycode key, SDL_Keymod mods = KMOD_NONE) {
        Input::InjectKey(key, mods);
        FrameLoop::Step(1.0 / 60);
    }
    std::vector<std::string> heard;
    GameObject* popup = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(BlockingScreenTest, OnlyTheTopmostBlockingScreenHearsTapsKeysAndBack) {
    struct Case {
        const char* name;
        bool popupUp, coverUp;
        std::vector<std::string> heard; // tap under, Esc, Ctrl+Z, Delete
    };
    const Case cases[] = {
        {"nothing up", false, false, {"screen:tap", "screen:back", "screen:key", "screen:delete"}},
        {"the popup", true, false, {"Popup:back", "Popup:key", "Popup:key"}},
        {"the cover", false, true, {"Cover:back", "Cover:key", "Cover:key"}},
        {"the cover over the popup", true, true, {"Cover:back", "Cover:key", "Cover:key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup->SetActive(c.popupUp);
        cover->SetActive(c.coverUp);
        heard.clear();
        Tap(Screen({0, 0}));
        Press(SDLK_ESCAPE);
        Press(SDLK_z, KMOD_LCTRL);
        Press(SDLK_DELETE);
        EXPECT_EQ(heard, c.heard);
        GameObject* top = c.coverUp ? cover : c.popupUp ? popup : nullptr;
        EXPECT_EQ(EventSystem::TopBlockingScreen(), top);
        EXPECT_EQ(EventSystem::ReachesInput(canvasObject), top == nullptr);
    }
    // under the cover, the popup's own button is out of reach too
    heard.clear();
    Tap(Screen({0, 600}));
    Tap(Screen({0, -600}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Cover:tap"}));
}

TEST_F(BlockingScreenTest, OfTwoScreensDrawnAtOneLevelTheOneDrawnLaterIsOnTop) {
    GameObject* other = MakeScreen("Other", 120, {300, -600});
    cover->SetActive(true);
    other->SetActive(true);
    // drawn at one level, the later canvas is on top, for taps and keys alike
    EXPECT_EQ(EventSystem::TopBlockingScreen(), other);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"Other:back"}));
    // a removed screen no longer holds anything
    other->SetActive(false);
    heard.clear();
    Press(SDLK_ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"Cover:back"}));
    Destroy(cover);
    FrameLoop::Step(1.0 / 60);
    heard.clear();
    Press(SDLK_ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen:back"}));
}

} // namespace
