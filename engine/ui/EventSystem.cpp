/*
 * Drives the UI each frame: Process lays out the canvases, hands out the back key, key presses and
 * dropped files, then turns the pointer's state into hover, press, drag, click and scroll calls.
 * UpdateLayout runs once more in LateUpdate. State lives in one static EventState reached through
 * E(), including the targets chosen at a press, which later frames keep using. The canvas list,
 * layout branches and last hit are cached against change counters, so a still screen is not walked
 * again. While a blocking screen is up, input outside its root is dropped.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitChanges.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// What the UI looked like when something was last found in it: a still
// frame (nothing moved, changed or was shown or hidden) finds the same again
// without walking the tree.
struct Seen {
    uint64_t transforms = 0, changes = 0, hits = 0;
    int screenWidth = 0, screenHeight = 0;
    // False in a default Seen and true in one from Now(), so the first comparison fails and the
    // first search really runs.
    bool valid = false;
    static Seen Now() {
        return {Transform::GlobalVersion(), RenderChanges::Current(), HitChanges::Current(),
                Input::screenWidth(),       Input::screenHeight(),    true};
    }
    bool operator==(const Seen&) const = default;
};

using Branches = std::unordered_set<const GameObject*>;

struct EventState {
    bool installed = false;
    float threshold = 10;
    // The hit object itself, from which the enter and exit handlers are looked up.
    Ref<GameObject> hovered;
    Ref<GameObject> downTarget;  // handler of pointer down
    Ref<GameObject> clickTarget; // handler of click
    Ref<GameObject> dragTarget;  // handler of drag
    Ref<GameObject> selected;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool pressed = false;
    bool dragging = false;
    // Called from the last added to the first until one returns true.
    std::vector<std::pair<int, std::function<bool()>>> back;
    // One counter numbers back listeners, blocking screens, key and drop listeners alike. It is
    // raised before use, so the first id is 1.
    int nextBackId = 0;
    // An entry whose root is hidden stays in the list but does not block; it counts again once the
    // root is shown.
    struct Blocking {
        int id;
        Ref<GameObject> root;
        std::function<void()> onBack;
    };
    std::vector<Blocking> blocking;
    struct KeyListener {
        int id;
        Ref<GameObject> owner;
        std::function<bool(const KeyPress&)> listener;
    };
    std::vector<KeyListener> keys;
    struct DropListener {
        int id;
        Ref<GameObject> owner;
        std::function<bool(const std::string&)> listener;
    };
    std::vector<DropListener> drops;
    // The drawn canvases in drawing order and the layout branches, as last
    // walked; the object under the pointer, as last searched.
    Seen canvasesSeen, branchesSeen, hitSeen;
    std::vector<Canvas*> canvases;
    Branches branches;
    Vector2 hitAt;
    Ref<GameObject> hitFound;
    // Counts canvas collections and pointer searches, so a test or a profiler can see whether the
    // caches hold.
    uint64_t walks = 0;
};
EventState& E() {
    static EventState state;
    return state;
}

// Only a Behaviour has an enabled state of its own; other components count as usable while their
// object is active.
bool Usable(Component* c) {
    if (c->IsBehaviour())
        return static_cast<Behaviour*>(c)->isActiveAndEnabled();
    return c->gameObject().activeInHierarchy();
}

// The nearest object from `from` up whose component implements T.
template <class T>
GameObject* FindHandler(GameObject* from) {
    // Unusable components are passed over, so the event of a disabled handler goes to the next one
    // further up.
    for (GameObject* g = from; g != nullptr; g = g->parent())
        for (auto& c : g->Components())
            if (dynamic_cast<T*>(c.get()) && Usable(c.get()))
                return g;
    return nullptr;
}

template <class T, class F>
void Send(GameObject* target, F&& call) {
    if (target == nullptr)
        return;
    for (auto& c : target->Components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && Usable(c.get())) {
            // The function returns right after the call: one handler per event, and the component
            // list is not read again after a handler that may have changed it.
            call(*h);
            return;
        }
}

struct CanvasHit {
    Canvas* canvas;
    GameObject* hit;
};

// Walks in drawing order and lets each hit overwrite the last, so what remains is the object drawn
// on top: a panel is found first, then replaced by the button inside it.
void HitTree(GameObject* go, Vector2 screenPx, GameObject*& top) {
    if (!go->activeSelf() || go->IsDestroying())
        return;
    // One group that lets the pointer through takes its whole branch out of the search, whatever
    // groups below it say.
    for (auto* group : go->GetComponents<CanvasGroup>())
        if (!group->blocksRaycasts())
            return;
    auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
        Vector2 local;
        // When the point cannot be mapped, the object's own graphics are not hit and an enabled
        // mask shuts out its children; without a mask the children are still tried.
        bool mapped = rt->ScreenPointToLocal(screenPx, local);
        for (auto* g : go->GetComponents<Graphic>())
            if (mapped && g->enabled() && g->raycastTarget() && g->HitsLocalPoint(local))
                top = go;
        if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled())
            if (!mapped || !rt->ContainsScreenPoint(screenPx))
                return; // children outside the mask cannot be hit
    }
    for (int i = 0; i < go->childCount(); ++i)
        HitTree(go->GetChild(i), screenPx, top);
}

void CollectCanvases(GameObject* go, std::vector<Canvas*>& out) {
    if (!go->activeSelf())
        return;
    // The walk stops at a drawn canvas because nested ones belong to its subtree. A canvas that
    // does not draw is walked through, so an enabled one below it is still found.
    if (auto* c = go->GetComponent<Canvas>(); c && c->drawsNow()) {
        out.push_back(c);
        return;
    }
    for (int i = 0; i < go->childCount(); ++i)
        CollectCanvases(go->GetChild(i), out);
}

// The drawn canvases, walked for again only after a change (a copy: what
// the caller does with them may change the UI).
std::vector<Canvas*> Canvases() {
    EventState& e = E();
    const Seen now = Seen::Now();
    if (e.canvasesSeen == now)
        return e.canvases;
    std::vector<Canvas*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            CollectCanvases(root, out);
    // Camera canvases lie under the overlays; each group by sort order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        // A camera canvas of order 50 still sorts before, and so under, an overlay of order 0. The
        // stable sort keeps equal orders in scene and hierarchy order.
        if (a->isScreenOverlay() != b->isScreenOverlay())
            return !a->isScreenOverlay();
        return a->sortOrder() < b->sortOrder();
    });
    e.canvases = out;
    e.canvasesSeen = now;
    ++e.walks;
    return out;
}

// The objects holding a layout controller and their ancestors: the layout
// passes skip every other branch (most of a screen), which they would
// otherwise search component by component twice a frame. Controllers come
// and go, and objects move, only with a hierarchy change.
const Branches& LayoutBranches() {
    EventState& e = E();
    if (e.branchesSeen.valid && e.branchesSeen.transforms == Transform::GlobalVersion())
        return e.branches;
    e.branches.clear();
    // The climb stops at the first object already in the set, since its ancestors were added with
    // it; parents shared by many controllers are climbed once.
    for (LayoutController* l : LayoutController::Live())
        if (l->IsAttached())
            for (const GameObject* g = &l->gameObject(); g && e.branches.insert(g).second;
                 g = g->parent()) {
            }
    e.branchesSeen = Seen::Now();
    return e.branches;
}

// RaycastTop for the frame's pointer: searched again only when the pointer
// moved or the UI changed since the last search.
GameObject* HitUnderPointer(Vector2 screenPx) {
    EventState& e = E();
    // What is cached is the hit before blocking screens are considered. Process applies those
    // afterwards, so a screen that comes or goes needs no new search.
    if (e.hitSeen == Seen::Now() && e.hitAt == screenPx)
        return e.hitFound.Get();
    GameObject* hit = EventSystem::RaycastTop(screenPx);
    e.hitFound = hit;
    e.hitAt = screenPx;
    e.hitSeen = Seen::Now();
    return hit;
}

void LayoutTree(GameObject* go, const Branches& branches) {
    // An object missing from the set has no controller anywhere below it, because each controller
    // brought its ancestors in.
    if (!go->activeSelf() || !branches.count(go))
        return;
    for (int i = 0; i < go->childCount(); ++i)
        LayoutTree(go->GetChild(i), branches);
    // Sizes bottom-up: a fitter or group needs its children measured first.
    for (auto* l : go->GetComponents<LayoutController>())
        l->CalculateLayout();
}

// The second pass goes top-down: an object is placed by its parent's controllers before its own
// place its children. It must follow LayoutTree, which works out the sizes.
void PlaceTree(GameObject* go, const Branches& branches) {
    if (!go->activeSelf() || !branches.count(go))
        return;
    for (auto* l : go->GetComponents<LayoutController>())
        l->SetLayout();
    for (int i = 0; i < go->childCount(); ++i)
        PlaceTree(go->GetChild(i), branches);
}

// The root counts as inside itself; a null object is inside nothing.
bool IsInside(const GameObject* object, const GameObject* root) {
    for (const GameObject* g = object; g != nullptr; g = g->parent())
        if (g == root)
            return true;
    return false;
}

bool IsUp(const GameObject* root) {
    return root != nullptr && !root->IsDestroying() && root->activeInHierarchy();
}

// The place of the canvas that draws `object` in the drawing order (later is
// on top), or -1 when no drawn canvas holds it.
int DrawRank(const GameObject* object, const std::vector<Canvas*>& canvases) {
    int rank = -1;
    for (const GameObject* g = object; g != nullptr; g = g->parent())
        for (size_t i = 0; i < canvases.size(); ++i)
            if (&canvases[i]->gameObject() == g)
                rank = static_cast<int>(i); // the outermost drawn canvas counts
    return rank;
}

// Returns a pointer into the blocking list, valid until a screen is added or removed.
const EventState::Blocking* TopBlocking() {
    const EventState::Blocking* top = nullptr;
    int count = 0;
    for (const auto& s : E().blocking)
        if (IsUp(s.root.Get())) {
            top = &s;
            ++count;
        }
    // With no screen up, or just one, there is nothing to rank and the canvases need not be
    // fetched.
    if (count < 2)
        return top;
    std::vector<Canvas*> canvases = Canvases();
    // Starts below the -1 of a screen that no drawn canvas holds, so even such a screen can be
    // chosen. Ranks 2, 0, 2 pick the third.
    int topRank = -2;
    top = nullptr;
    for (const auto& s : E().blocking) // registration order: the later wins a tie
        if (IsUp(s.root.Get())) {
            int rank = DrawRank(s.root.Get(), canvases);
            if (rank >= topRank) {
                topRank = rank;
                top = &s;
            }
        }
    return top;
}

// The back key: the topmost blocking screen alone, or the screens' listeners.
void DispatchBack() {
    // A blocking screen uses up the back key even when its onBack is empty; the listeners below
    // are not asked.
    if (const EventState::Blocking* top = TopBlocking()) {
        if (auto onBack = top->onBack) // a copy: the handler may remove itself
            onBack();
        return;
    }
    // A copy, because a listener may add or remove listeners while the loop runs.
    auto listeners = E().back;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (it->second())
            break;
}

void DispatchKeys() {
    if (Input::keysPressed().empty() || E().keys.empty())
        return;
    for (const KeyPress& press : Input::keysPressed()) {
        // Esc and Back are the back key's alone.
        if (press.key == SDLK_ESCAPE || press.key == SDLK_AC_BACK)
            continue;
        // Asked again per key: a key may open or close a screen.
        auto listeners = E().keys;
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            GameObject* owner = it->owner.Get();
            // Tested for each listener just before its turn, as the one before may have hidden
            // this owner or opened a blocking screen.
            if (!IsUp(owner) || !EventSystem::ReachesInput(owner))
                continue;
            // Returning true takes the key; false offers it to the listener added before.
            if (it->listener(press))
                break;
        }
    }
}

// Dropped files: to the listeners input reaches, the last added first.
void DispatchDrops() {
    for (const std::string& path : Input::droppedFiles()) {
        // Each file is offered on its own, so two files dropped together can end up with different
        // listeners.
        auto listeners = E().drops;
        bool taken = false;
        for (auto it = listeners.rbegin(); it != listeners.rend() && !taken; ++it) {
            GameObject* owner = it->owner.Get();
            if (IsUp(owner) && EventSystem::ReachesInput(owner))
                taken = it->listener(path);
        }
        if (!taken)
            Log::Info("[EventSystem.Process] nothing here takes the dropped file {}", path);
    }
}

} // namespace

int EventSystem::AddBlockingScreen(GameObject* root, std::function<void()> onBack) {
    WENDLE_ASSERT(root != nullptr, "a blocking screen needs its root object");
    // The list holds a Ref to the root and not the object itself; a screen that is gone stops
    // blocking through IsUp, though its entry stays until it is removed by id.
    E().blocking.push_back({++E().nextBackId, Ref<GameObject>(root), std::move(onBack)});
    return E().nextBackId;
}

void EventSystem::RemoveBlockingScreen(int id) {
    std::erase_if(E().blocking, [id](const auto& s) { return s.id == id; });
}

GameObject* EventSystem::TopBlockingScreen() {
    const EventState::Blocking* top = TopBlocking();
    return top ? top->root.Get() : nullptr;
}

// With no blocking screen up, input reaches everything, even a null object.
bool EventSystem::ReachesInput(const GameObject* object) {
    GameObject* top = TopBlockingScreen();
    return top == nullptr || IsInside(object, top);
}

int EventSystem::AddKeyListener(GameObject* owner, std::function<bool(const KeyPress&)> listener) {
    WENDLE_ASSERT(owner != nullptr, "a key listener needs the object it belongs to");
    E().keys.push_back({++E().nextBackId, Ref<GameObject>(owner), std::move(listener)});
    return E().nextBackId;
}

void EventSystem::RemoveKeyListener(int id) {
    std::erase_if(E().keys, [id](const auto& k) { return k.id == id; });
}

int EventSystem::AddFileDropListener(GameObject* owner,
                                     std::function<bool(const std::string&)> listener) {
    WENDLE_ASSERT(owner != nullptr, "a file drop listener needs the object it belongs to");
    E().drops.push_back({++E().nextBackId, Ref<GameObject>(owner), std::move(listener)});
    return E().nextBackId;
}

void EventSystem::RemoveFileDropListener(int id) {
    std::erase_if(E().drops, [id](const auto& d) { return d.id == id; });
}

void EventSystem::Install() {
    EventState& e = E();
    // A second call must not add the frame systems again, or each frame would process the input
    // twice.
    if (e.installed)
        return;
    e.installed = true;
    Input::Install();
    FrameLoop::AddSystem(
        FramePhase::Input, [] { Process(); }, 0);
    // Lays out again late in the frame, to take in what other code changed after Process ran.
    FrameLoop::AddSystem(
        FramePhase::LateUpdate, [] { UpdateLayout(); }, 100);
}

void EventSystem::Reset() {
    EventState& e = E();
    // The installed flag outlives the reset because the systems stay in the FrameLoop; clearing it
    // would let Install add them twice. Listeners, selection and caches are dropped and ids start
    // again from 1.
    bool installed = e.installed;
    float threshold = e.threshold;
    e = EventState{};
    e.installed = installed;
    e.threshold = threshold;
}

float EventSystem::dragThreshold() {
    return E().threshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    // A negative threshold becomes 0, and at 0 a drag begins on the first held frame after the
    // press, even without movement.
    E().threshold = std::max(0.0f, pixels);
}

GameObject* EventSystem::RaycastTop(Vector2 screenPx) {
    GameObject* top = nullptr;
    ++E().walks;
    // Canvases come bottom to top, so a hit in a later one replaces an earlier hit. Blocking
    // screens play no part here; callers ask ReachesInput for that.
    for (Canvas* c : Canvases()) {
        GameObject* hit = nullptr;
        HitTree(&c->gameObject(), screenPx, hit);
        if (hit)
            top = hit;
    }
    return top;
}

GameObject* EventSystem::currentSelected() {
    return E().selected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    EventState& e = E();
    if (e.selected.Get() == object)
        return;
    GameObject* old = e.selected.Get();
    // Stored before either call, so a handler that asks for currentSelected in OnDeselect already
    // gets the new object. Null clears the focus and just sends the deselect.
    e.selected = object;
    Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

int EventSystem::AddBackListener(std::function<bool()> listener) {
    E().back.emplace_back(++E().nextBackId, std::move(listener));
    return E().nextBackId;
}
void EventSystem::RemoveBackListener(int id) {
    std::erase_if(E().back, [id](const auto& p) { return p.first == id; });
}

uint64_t EventSystem::treeWalks() {
    return E().walks;
}

void EventSystem::UpdateLayout() {
    const Branches& branches = LayoutBranches();
    for (Canvas* c : Canvases()) {
        // The root gets its size first, since the rectangles below are laid out within it.
        c->UpdateRootRect();
        LayoutTree(&c->gameObject(), branches);
        PlaceTree(&c->gameObject(), branches);
    }
}

void EventSystem::Process() {
    EventState& e = E();
    // Layout comes before the hit search so that the pointer is tested against this frame's
    // rectangles.
    UpdateLayout();
    if (Input::GetBackDown())
        DispatchBack();
    DispatchKeys();
    DispatchDrops();
    Vector2 pos = Input::pointerPosition();
    PointerEventData data;
    data.position = pos;
    // Movement since the previous Process, not since the press; the distance from the press is
    // worked out separately below.
    data.delta = pos - e.lastPosition;
    data.pressPosition = e.pressPosition;
    data.dragging = e.dragging;
    data.pointerPress = e.downTarget.Get();

    // With no pointer about, such as after a finger has lifted, the hit is null and the hovered
    // object gets its exit. The release frame is still searched, as the click test needs what lies
    // under the pointer.
    GameObject* hit = Input::pointerPresent() || Input::GetPointer() || Input::GetPointerUp()
                          ? HitUnderPointer(pos)
                          : nullptr;
    // Under a blocking screen only the screen itself can be touched.
    if (hit != nullptr && !ReachesInput(hit))
        hit = nullptr;
    data.pointerCurrentRaycast = hit;

    // Enter and exit follow the handler under the pointer.
    GameObject* hoverTarget = hit;
    if (hoverTarget != e.hovered.Get()) {
        GameObject* old = e.hovered.Get();
        // Stored before the calls, so the change is already recorded if a handler throws the UI
        // about.
        e.hovered = hoverTarget;
        Send<IPointerExitHandler>(FindHandler<IPointerExitHandler>(old),
                                  [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        Send<IPointerEnterHandler>(FindHandler<IPointerEnterHandler>(hoverTarget),
                                   [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }

    if (Input::GetPointerDown()) {
        e.pressed = true;
        e.dragging = false;
        e.pressPosition = pos;
        data.pressPosition = pos;
        // The press fixes the three targets, which may be different objects: a click handler on a
        // row and a drag handler on the list around it. Later events go to them even when the
        // pointer has moved off.
        e.downTarget = FindHandler<IPointerDownHandler>(hit);
        e.clickTarget = FindHandler<IPointerClickHandler>(hit);
        e.dragTarget = FindHandler<IDragHandler>(hit);
        // An object that handles only clicks still shows up as the pressed one.
        data.pointerPress = e.downTarget.Get() ? e.downTarget.Get() : e.clickTarget.Get();
        // Focus moves to what was pressed (or nowhere).
        SetSelected(FindHandler<ISelectHandler>(hit));
        Send<IPointerDownHandler>(e.downTarget.Get(),
                                  [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else if (e.pressed && Input::GetPointer()) {
        Vector2 moved = pos - e.pressPosition;
        // Measured from the press position, so slow movement adds up: with a threshold of 10, two
        // steps of 6 the same way start the drag on the second.
        if (!e.dragging && e.dragTarget && moved.Length() >= e.threshold) {
            e.dragging = true;
            data.dragging = true;
            Send<IBeginDragHandler>(e.dragTarget.Get(),
                                    [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
        // The frame that begins a drag also sends its movement here; frames in which the pointer
        // rests send nothing.
        if (e.dragging && !(data.delta == Vector2{}))
            Send<IDragHandler>(e.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }

    // A separate test and not an else, so a press and release within one frame are both handled.
    if (Input::GetPointerUp() && e.pressed) {
        e.pressed = false;
        // The handler that got the down gets the up, wherever the pointer is now.
        Send<IPointerUpHandler>(e.downTarget.Get(),
                                [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (e.dragging) {
            // The last movement is delivered before the end, so the drag finishes at the release
            // position.
            if (!(data.delta == Vector2{}))
                Send<IDragHandler>(e.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
            Send<IEndDragHandler>(e.dragTarget.Get(),
                                  [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        } else if (e.clickTarget && FindHandler<IPointerClickHandler>(hit) == e.clickTarget.Get()) {
            // A click needs the release to find the same handler as the press and no drag to have
            // begun. Without a drag handler, a long movement that ends on the same handler still
            // clicks.
            Send<IPointerClickHandler>(e.clickTarget.Get(),
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        e.dragging = false;
        // Cleared so that pointerPress is null in later frames until the next press.
        e.downTarget.Reset();
        e.clickTarget.Reset();
        e.dragTarget.Reset();
    }

    if (!(Input::scrollDelta() == Vector2{})) {
        data.scrollDelta = Input::scrollDelta();
        // Uses the hit after the blocking test, so scrolling outside a blocking screen reaches
        // nobody.
        Send<IScrollHandler>(FindHandler<IScrollHandler>(hit),
                             [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    e.lastPosition = pos;
}

} // namespace engine
