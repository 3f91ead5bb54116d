/*
 * Exercises the object tree: lookup by path and type, cloning, reparenting, sibling order and
 * references to destroyed objects. Each test builds a small tree with GameObject::Create and reads
 * it back through other calls. For the clone test, Pointer holds a reference that cloning has to
 * redirect, and Probe logs its lifecycle calls into the fixture's journal so their order can be
 * compared. Destruction takes effect only when FrameLoop steps, which the last test relies on.
 */
#include "Probe.h"
#include "engine/core/FrameLoop.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;

namespace {
// Points at another object of its own template, as a button points at its label.
class Pointer : public Behaviour {
    WENDLE_COMPONENT(Pointer)
public:
    Ref<GameObject> target;
    int value = 0;
    // Redirects the copied target after cloning: an object inside the cloned tree maps to its
    // copy, one outside comes back unchanged. Without this, the copied cell would still point at
    // the template's label.
    void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
};
} // namespace

class GameObjectTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(GameObjectTest, FindsObjectsByPathAndComponentsByType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("Menu", canvas);
    GameObject* save = GameObject::Create("SaveBtn", menu);
    save->AddComponent<Pointer>();

    EXPECT_EQ(FindObject("Canvas/Menu/SaveBtn"), save);
    EXPECT_EQ(canvas->Find("Menu/SaveBtn"), save);
    EXPECT_EQ(save->Path(), "Canvas/Menu/SaveBtn");
    EXPECT_EQ(FindObject("Canvas/Nope"), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Pointer>(), save->GetComponent<Pointer>());
    // The search upwards starts at the object itself, so save finds its own component.
    EXPECT_EQ(save->GetComponentInParent<Pointer>(), save->GetComponent<Pointer>());
    EXPECT_EQ(FindObjectOfType<Pointer>(), save->GetComponent<Pointer>());

    // inactive objects are skipped unless asked for
    menu->SetActive(false);
    // Only menu's own flag was cleared, yet save is skipped too, because an inactive parent makes
    // its whole branch inactive.
    EXPECT_EQ(FindObject("Canvas/Menu/SaveBtn"), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Pointer>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Pointer>(true), save->GetComponent<Pointer>());
    EXPECT_EQ(canvas->GetComponentsInChildren<Pointer>(true).size(), 1u);
}

TEST_F(GameObjectTest, CloneCopiesComponentsChildrenAndRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = GameObject::Create("Cell");
    GameObject* label = GameObject::Create("Label", tmpl);
    label->transform().SetLocalPosition({3, 4, 0});
    auto* p = tmpl->AddComponent<Pointer>();
    p->target = label;
    p->value = 7;
    auto* q = label->AddComponent<Pointer>();
    q->target = outside;
    label->AddComponent<Probe>(&journal, "label");
    tmpl->SetActive(false);
    // Drops whatever the template's own probe logged, so the later checks see only what the copy
    // does.
    journal.clear();

    GameObject* copy = tmpl->Clone();
    EXPECT_NE(copy, tmpl);
    EXPECT_EQ(copy->name, "Cell");
    EXPECT_FALSE(copy->activeSelf());
    GameObject* copyLabel = copy->Find("Label");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_NE(copyLabel, label);
    EXPECT_EQ(copyLabel->transform().localPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(copy->GetComponent<Pointer>()->value, 7);
    EXPECT_EQ(copy->GetComponent<Pointer>()->target.Get(), copyLabel)
        << "inner reference follows the copy";
    EXPECT_EQ(copyLabel->GetComponent<Pointer>()->target.Get(), outside)
        << "outer reference is kept";
    EXPECT_TRUE(journal.empty()) << "an inactive copy does not wake";

    // Activating the copy's root also wakes the probe on its child, with Awake before OnEnable.
    copy->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("label.Awake", "label.OnEnable"));
    EXPECT_TRUE(label->GetComponent<Probe>() != copyLabel->GetComponent<Probe>());
}

TEST_F(GameObjectTest, ReparentingKeepsOrResetsTheWorldPosition) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("B");
    b->transform().SetLocalPosition({14, 6, 0});

    b->SetParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 14, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 6, 1e-4);
    // World x 14 lies 4 from the parent's 10, and the parent's scale of 2 halves that to 2; the
    // child's scale of 1 becomes 0.5 in the same way.
    EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);
    EXPECT_NEAR(b->transform().localScale().x, 0.5, 1e-4);

    GameObject* c = GameObject::Create("C");
    c->transform().SetLocalPosition({1, 1, 0});
    c->SetParent(a, false);
    EXPECT_EQ(c->transform().localPosition(), Vector3(1, 1, 0));
    EXPECT_NEAR(c->transform().position().x, 12, 1e-4);

    // rotation: a child one unit along x of a parent turned 90 degrees sits on y
    a->transform().SetLocalEulerAngles({0, 0, 90});
    // The scale goes back to 1 so the child's offset stays one unit; at 2 its world y would be 2,
    // not 1.
    a->transform().SetLocalScale({1, 1, 1});
    c->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(c->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 1, 1e-4);
}

TEST_F(GameObjectTest, SiblingOrderMoves) {
    GameObject* parent = GameObject::Create("P");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n, parent);
    auto names = [&] {
        std::string s;
        for (int i = 0; i < parent->childCount(); ++i)
            s += parent->GetChild(i)->name;
        return s;
    };
    parent->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    parent->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(names(), "abc");
    parent->GetChild(0)->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bac");
    // An index past the end is held to the last place: b leaves bac and lands after c, giving acb.
    parent->GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(names(), "acb");
    EXPECT_EQ(parent->Find("c")->GetSiblingIndex(), 1);
}

TEST_F(GameObjectTest, RefTellsALiveObjectFromADestroyedOne) {
    GameObject* g = GameObject::Create("G");
    Ref<GameObject> ref(g);
    Ref<GameObject> empty;
    EXPECT_TRUE(ref);
    EXPECT_EQ(empty, nullptr);
    Destroy(g);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    EXPECT_TRUE(g->IsDestroying());
    // The step carries out the pending destruction, so from here on only the Ref is asked, never
    // g.
    FrameLoop::Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
}
