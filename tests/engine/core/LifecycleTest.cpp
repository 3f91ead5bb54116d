/*
 * Pins the order in which behaviours receive their lifecycle calls while objects are created,
 * switched on and off, and destroyed. The fixture's tests attach Probe behaviours that append
 * "tag.Call" entries to one journal, drive frames by hand with FrameLoop::Step, and mostly compare
 * the journal with an exact list. Clearing the journal between steps limits a comparison to what
 * the latest action caused. The last test has no fixture: it forks a process and judges it by its
 * exit status.
 */
#include "engine/core/Lifecycle.h"
#include "Probe.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public testing_support::EngineTest {
protected:
    // Probes keep a pointer to this vector, so it must outlive any call they can still receive.
    std::vector<std::string> journal;
    Probe* Attach(GameObject* g, const std::string& tag) {
        return g->AddComponent<Probe>(&journal, tag);
    }
};

TEST_F(LifecycleTest, FirstFramesRunInOrder) {
    // a parent and a child, created at run time
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Attach(parent, "p");
    Attach(child, "c");
    // Both calls run inside AddComponent, before any frame, so the parent's pair is complete
    // before the child's probe exists.
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));

    // Start runs for both before the first Update of either
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    // The frame goes phase by phase, not object by object, with the parent ahead of the child in
    // each phase.
    EXPECT_THAT(journal, ElementsAre("p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate",
                                     "c.LateUpdate"));

    // the second frame has no Start
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationEndsChildrenFirstAndReactivationDoesNotAwakeAgain) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Attach(parent, "p");
    Attach(child, "c");
    // This frame delivers the pending Start calls, so the lists below hold only what SetActive
    // causes.
    FrameLoop::Step(1.0 / 60);

    journal.clear();
    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "p.OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the child's own switch, which the parent's deactivation leaves on; that is why
    // the child comes back below without a SetActive of its own.
    EXPECT_TRUE(child->activeSelf());

    // an inactive subtree gets no updates
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(journal, IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.OnEnable", "c.OnEnable"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesOnFirstActivation) {
    GameObject* g = GameObject::Create("Sleeper");
    g->SetActive(false);
    Attach(g, "s");
    EXPECT_THAT(journal, IsEmpty());
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(journal, IsEmpty());

    g->SetActive(true);
    // The delayed Awake runs inside SetActive itself; no frame is needed.
    EXPECT_THAT(journal, ElementsAre("s.Awake", "s.OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotEnabled) {
    GameObject* g = GameObject::Create("G");
    // release() leaves a plain pointer that nobody owns until AddComponent takes it over below, so
    // the probe can be configured before it is attached.
    auto* probe = std::make_unique<Probe>(&journal, "d").release();
    // This has to come before attaching, since an enabled behaviour on an active object gets
    // OnEnable inside AddComponent.
    probe->SetEnabled(false);
    g->AddComponent(std::unique_ptr<Component>(probe));
    EXPECT_THAT(journal, ElementsAre("d.Awake"));
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("d.Awake"));

    probe->SetEnabled(true);
    FrameLoop::Step(1.0 / 60);
    // The journal was not cleared, so this is the probe's whole life: one Awake from attaching,
    // and Start only in the first frame after enabling.
    EXPECT_THAT(journal,
                ElementsAre("d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredToTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // A Ref compares equal to nullptr once its object is gone, while the plain pointer b would
    // dangle.
    Ref<GameObject> bRef(b);
    Probe* pa = Attach(a, "a");
    Attach(b, "b");
    FrameLoop::Step(1.0 / 60);

    // a destroys b during its Update: b is not updated again, still exists
    // until the frame ends, and then ends with OnDisable and OnDestroy
    pa->onUpdate = [b](Probe&) { Destroy(b); };
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(bRef, nullptr);
    EXPECT_EQ(FindObject("B"), nullptr);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject* a = GameObject::Create("A");
    Probe* pa = Attach(a, "a");
    FrameLoop::Step(1.0 / 60);
    pa->onUpdate = [this](Probe& self) {
        self.onUpdate = nullptr;
        Attach(GameObject::Create("New"), "n");
    };
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    // The new object wakes in the middle of a's Update but joins neither the Update nor the
    // LateUpdate phase of the running frame.
    EXPECT_THAT(journal, ElementsAre("a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"));
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    // The pending Start comes before a.Update, although a is the older object.
    EXPECT_THAT(journal,
                ElementsAre("n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAParentEndsTheWholeTreeChildrenFirst) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Attach(parent, "p");
    Attach(child, "c");
    Ref<GameObject> childRef(child);
    // Only the parent is queued; the child ends as part of its tree.
    Destroy(parent);
    FrameLoop::Step(1.0 / 60);
    // Destroyed before its first Update: no Start.
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable",
                                     "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
    EXPECT_EQ(childRef, nullptr);
}

TEST_F(LifecycleTest, DestroyInOnDestroyIsProcessedTheSameFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> bRef(b);
    Probe* pa = Attach(a, "a");
    // The request for b arrives while a is already being destroyed, so the frame must go on until
    // the queue is empty rather than handle only what it held at first.
    pa->onDestroy = [b](Probe&) { Destroy(b); };
    Destroy(a);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(bRef, nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* g = GameObject::Create("G");
    Probe* p = Attach(g, "p");
    Ref<Probe> ref(p);
    Destroy(p);
    // This holds before any frame has run, while the component still exists and is merely queued.
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr)
        << "a component queued for destruction is not found";
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(g->Components().empty());
    EXPECT_EQ(Lifecycle::RegisteredCount(), 0);
}

TEST_F(LifecycleTest, ActivatingDuringUpdateCallsOnEnableAtOnce) {
    GameObject* a = GameObject::Create("A");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    Attach(hidden, "h");
    Probe* pa = Attach(a, "a");
    // Gives a its Start now, so that it does not show up in the journal checked below.
    FrameLoop::Step(1.0 / 60);
    pa->onUpdate = [hidden](Probe& self) {
        self.onUpdate = nullptr;
        hidden->SetActive(true);
    };
    journal.clear();
    FrameLoop::Step(1.0 / 60);
    // h wakes inside a's Update, yet its first Start and Update are left for a later frame.
    EXPECT_THAT(journal, ElementsAre("a.Update", "h.Awake", "h.OnEnable", "a.LateUpdate"));
}

TEST(LifecycleAtExitTest, ObjectsStillLoadedWhenTheProgramEndsEndCleanly) {
    // a child process leaves a scene with behaviours and routines loaded and
    // exits without resetting anything: it must end with its own exit code
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto forever = []() -> Routine {
            for (;;)
                co_await NextFrame();
        };
        for (int i = 0; i < 20; ++i) {
            GameObject* g = GameObject::Create("Left");
            // This Probe has no journal, so its calls record nothing; it only serves as the
            // routine's owner.
            g->AddComponent<Probe>()->StartCoroutine(forever());
        }
        FrameLoop::Step(1.0 / 60);
        // std::exit runs static destructors, the stage under test, which _exit would skip.
        std::exit(7);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED is false when a signal ended the child, as a crash in a static destructor would.
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed at exit";
    EXPECT_EQ(WEXITSTATUS(status), 7);
}
