/*
 * These tests pin down how destruction is spread over a frame: an object reads as dead the moment
 * Object::Destroy returns, its handlers run in that same call, and its memory goes when the frame
 * ends. Recorder components write the handlers that ran into the shared EventList, while Tracked
 * counts live instances, so death and freeing can be told apart. Ref handles show what a holder
 * sees afterwards. EventList and the static members outlive a single test, so tests clear the list
 * or compare against a value taken earlier.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// Counts its live instances, to see when objects are freed.
class Tracked : public Behaviour {
public:
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static inline int alive = 0;
};

// Destroys `target` (or itself) in Update.
class Destroyer : public Behaviour {
public:
    // While this is empty, Update destroys the Destroyer component itself and leaves its
    // GameObject in place. A Ref whose target has died also reads empty, so a second Update after
    // the kill would take that same path.
    Ref<Object> target;
    void Update() override { Object::Destroy(target ? target.Get() : this); }
};

class Singleton : public Behaviour {
public:
    // Being static, it stays in place while engines come and go, which is what
    // StaticRefOutlivesTheEngine relies on.
    static inline Ref<Singleton> Instance;
    void Awake() override { Instance = this; }
};

} // namespace

TEST(Destroy, DeadAtOnceFreedAtEndOfFrame) {
    Engine engine;
    EventList::Clear();
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    a->AddComponent<Tracked>();
    Ref<GameObject> ref = a;
    Ref<Recorder> recorderRef = a->GetComponent<Recorder>();
    EventList::Clear();
    // Taken after A received its Tracked, so the instance under test is already counted and
    // freeing it must give before - 1.
    int before = Tracked::alive;

    struct InFrame : Subsystem {
        Ref<GameObject> target;
        bool sawDead = false;
        int aliveAfter = -1;
        void OnPhase(Phase p, float) override {
            // Interface runs after Start and before Update, so a kill here leaves A.Start in the
            // list but no A.Update. Testing target as well keeps a later frame from using an empty
            // reference.
            if (p == Phase::Interface && target) {
                // The raw pointer is taken first because target reads empty once Destroy returns,
                // yet IsDestroyed must still be called on the object, whose memory lasts until the
                // frame ends.
                GameObject* t = target.Get();
                Object::Destroy(t);
                sawDead = t->IsDestroyed() && !target;
                aliveAfter = Tracked::alive;
            }
        }
    };
    auto& sub = engine.GetSubsystem<InFrame>();
    sub.target = a;
    engine.Step(0.01f);
    EXPECT_TRUE(sub.sawDead);
    EXPECT_EQ(sub.aliveAfter, before) << "still allocated within the frame";
    EXPECT_EQ(Tracked::alive, before - 1) << "freed at the end of the frame";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(recorderRef, nullptr);
    EXPECT_EQ(EventList::Get(), (Events{"A.Start", "A.OnDisable", "A.OnDestroy"})) << "no Update after death";
}

TEST(Destroy, ObjectTakesChildrenAndComponents) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->GetTransform());
    GameObject* grandchild = GameObject::Create("G", &child->GetTransform());
    // Deactivated before the Recorder is added, so G never gets Awake or OnEnable, and its
    // destruction must therefore record neither OnDisable nor OnDestroy.
    grandchild->SetActive(false);
    grandchild->AddComponent<Recorder>(); // never woke: no OnDestroy
    child->AddComponent<Recorder>();
    Ref<GameObject> g = grandchild;
    Ref<Transform> ct = &child->GetTransform();
    EventList::Clear();
    Object::Destroy(parent);
    EXPECT_FALSE(g);
    EXPECT_FALSE(ct);
    EXPECT_EQ(EventList::Get(), (Events{"C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootObjects().empty());
    // Lets the end of a frame free a whole hierarchy that was destroyed between frames.
    engine.Step(0.01f);
}

TEST(Destroy, ComponentAloneLeavesTheObject) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    a->AddComponent<Tracked>();
    // No Step follows until the end of the test, so r still points at allocated memory when it is
    // destroyed a second time below.
    Object::Destroy(r);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(a->GetComponent<Tracked>(), nullptr);
    EXPECT_EQ(a->GetAllComponents().size(), 2u); // Transform and Tracked

    Log::Capture capture;
    // An object cannot lose its Transform this way: the request is refused with an error and the
    // Transform stays alive.
    Object::Destroy(&a->GetTransform());
    EXPECT_FALSE(a->GetTransform().IsDestroyed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Transform"));
    Object::Destroy(nullptr);
    Object::Destroy(r); // already dead: no-op
    engine.Step(0.01f);
}

TEST(Destroy, DuringIterationOthersAndSelf) {
    Engine engine;
    EventList::Clear();
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    GameObject* suicide = GameObject::Create("Suicide");
    victim->AddComponent<Recorder>();
    suicide->AddComponent<Recorder>();
    // Killer comes first in the hierarchy, so its Update runs before Victim's, and Victim gets
    // Start but no Update. Suicide's Recorder was added ahead of its Destroyer, so it records
    // Update first and, surviving, LateUpdate too.
    killer->AddComponent<Destroyer>()->target = Ref<Object>(victim);
    suicide->AddComponent<Destroyer>();
    engine.Step(0.01f);
    EXPECT_EQ(EventList::Get(),
              (Events{"Victim.Awake", "Victim.OnEnable", "Suicide.Awake", "Suicide.OnEnable", "Victim.Start",
                      "Suicide.Start", "Victim.OnDisable", "Victim.OnDestroy", "Suicide.Update",
                      "Suicide.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_NE(GameObject::Find("Suicide"), nullptr) << "only its Destroyer component went";
}

TEST(Destroy, StaticRefOutlivesTheEngine) {
    {
        Engine engine;
        GameObject::Create("S")->AddComponent<Singleton>();
        ASSERT_TRUE(Singleton::Instance);
    }
    EXPECT_FALSE(Singleton::Instance) << "reads empty after the engine is gone";
    {
        // A second engine must not bring the old reference back to life; it fills again only when
        // the new Singleton wakes.
        Engine engine;
        EXPECT_FALSE(Singleton::Instance);
        GameObject::Create("S2")->AddComponent<Singleton>();
        EXPECT_EQ(Singleton::Instance->GetGameObject().GetName(), "S2");
    }
}

TEST(Destroy, EngineShutdownRunsHandlers) {
    EventList::Clear();
    {
        Engine engine;
        GameObject::Create("A")->AddComponent<Recorder>();
        EventList::Clear();
    }
    EXPECT_EQ(EventList::Get(), (Events{"A.OnDisable", "A.OnDestroy"}));
}

TEST(Destroy, WithDelay) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> ref = a;
    // 0.25 and 0.5 are exact in binary, so the clock stands at 0.25 after one step and at exactly
    // 0.5 after the second, with no rounding to move the due frame.
    Object::Destroy(a, 0.5f);
    engine.Step(0.25f);
    EXPECT_TRUE(ref);
    engine.Step(0.25f);
    EXPECT_FALSE(ref);
}
