// Random scene surgery from everywhere a game can run code (hooks, routines, tween callbacks, event
// handlers), checked against the lifecycle rules. Fixed seeds: every run does the same thing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Surgeon;

// What a component went through; outlives it.
struct Record {
    // Counted by the component's hooks and compared at the end: a component wakes at most once, is
    // destroyed at most once, and has been disabled as often as enabled.
    int awakes = 0, enables = 0, disables = 0, destroys = 0;
    bool enabled = false;
    bool freed = false;
    bool wasAwakeWhenFreed = false;
    std::vector<std::string> faults;
};

/// Marker interface, so Refs to interfaces take part as well.
class ITagged {
public:
    virtual ~ITagged() = default;
    virtual int Tag() const = 0;
};

// Shared state of one stress run: the objects it knows about and the random operations.
struct Stress {
    explicit Stress(std::uint32_t seed) : rng(seed) {}
    std::mt19937 rng;
    std::vector<std::shared_ptr<Record>> records;
    // Refs and not pointers, because any operation may destroy an object that is still listed; a
    // dead one reads as null.
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<ITagged>> tagged;
    Event<int> broadcast;
    std::vector<EventToken> tokens;
    int depth = 0; // operations run from inside other operations' hooks
    int ops = 0;
    World world{3}; // last: its shutdown still runs hooks that use the members above

    // Gives 0 to n - 1. n must be at least 1, so callers picking from a list check first that it
    // is not empty.
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Tries up to four picks, since a listed object may be gone. It can return null even when live
    // objects remain, so every caller checks.
    SceneObject* AnyObject() {
        for (int tries = 0; tries < 4 && !objects.empty(); ++tries)
            if (SceneObject* o =
                    objects[static_cast<std::size_t>(Roll(static_cast<int>(objects.size())))].Get())
                return o;
        return nullptr;
    }
    Surgeon* AnySurgeon();
    void Operate();
};

Routine Meddle(Stress& s, int waits);

// Each lifecycle hook first checks the order against the record, then updates the record, and only
// then may start another operation. That operation can disable or destroy this very component, so
// its nested hooks must find the record up to date.
class Surgeon : public Component, public ITagged {
public:
    Surgeon(Stress& s, std::shared_ptr<Record> r) : _s(s), _r(std::move(r)) {}
    ~Surgeon() override {
        _r->freed = true;
        _r->wasAwakeWhenFreed = _r->awakes > 0;
        // A component that never woke may be freed without OnDestroy; one that did wake must have
        // had it.
        if (_r->awakes && !_r->destroys) Fault("freed without OnDestroy");
        if (_r->enabled) Fault("freed while enabled");
    }
    int Tag() const override { return 1; }

    void Awake() override {
        if (_r->awakes++) Fault("Awake twice");
        Maybe();
    }
    void OnEnable() override {
        if (!_r->awakes || _r->enabled || _r->destroys) Fault("OnEnable out of order");
        _r->enabled = true;
        ++_r->enables;
        // Subscribed only while enabled. An event that still arrives after OnDisable is caught by
        // Hook as a fault.
        _token = _s.broadcast.Subscribe([this](int) { Hook("event"); });
        Maybe();
    }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override {
        // Disabling has to come before OnDestroy, so a destroy count above zero here means the
        // order was broken.
        if (!_r->enabled || _r->destroys) Fault("OnDisable out of order");
        _r->enabled = false;
        ++_r->disables;
        _s.broadcast.Unsubscribe(_token);
        Maybe();
    }
    void OnDestroy() override {
        if (!_r->awakes || _r->enabled || _r->destroys) Fault("OnDestroy out of order");
        ++_r->destroys;
        Maybe();
    }

private:
    // Shared check for everything that may run only on a live, enabled component: the engine's own
    // view and the record must both agree.
    void Hook(const char* what) {
        if (!IsActiveAndEnabled() || !_r->enabled || _r->destroys)
            Fault(std::string(what) + " while not running");
        Maybe();
    }
    void Maybe() {
        // One hook in four operates again, and only below depth 3. Operations trigger hooks and
        // hooks trigger operations, so without the limit the nesting would have no fixed bound.
        if (_s.depth < 3 && _s.Roll(4) == 0) _s.Operate();
    }
    void Fault(std::string what) { _r->faults.push_back(std::move(what)); }
    Stress& _s;
    std::shared_ptr<Record> _r;
    EventToken _token;
};

// Null when no object was found or when the one picked carries no Surgeon.
Surgeon* Stress::AnySurgeon() {
    SceneObject* o = AnyObject();
    return o ? o->GetComponent<Surgeon>() : nullptr;
}

Routine Meddle(Stress& s, int waits) {
    for (int i = 0; i < waits; ++i) {
        // Alternates the two kinds of wait, beginning with the timed one, so operations also run
        // from routines resumed in either way.
        if (i % 2)
            co_await NextFrame{};
        else
            co_await WaitForSeconds{0.02f};
        s.Operate();
    }
}

void Stress::Operate() {
    ++ops;
    // Must be matched by the decrement at the end, so the cases leave by break and never by
    // return; otherwise the depth limit would soon stop all nested operations.
    ++depth;
    // Sixteen equal chances. Creating an object and adding a Surgeon have two labels each and so
    // come up twice as often as the others.
    switch (Roll(16)) {
    case 0:
    case 1: { // a new object, sometimes under another, sometimes built in a scope
        SceneObject* parent = Roll(2) ? AnyObject() : nullptr;
        if (Roll(3) == 0) {
            // The builder keeps its own copy of the record pointer: hooks run by AddComponent may
            // add more records and make the vector move its elements.
            Template t{"built", [this](SceneObject& root) {
                           auto r = records.emplace_back(std::make_shared<Record>());
                           root.AddComponent<Surgeon>(*this, r);
                           auto& kid = root.GetWorld().CreateObject("kid", &root.GetTransform());
                           objects.emplace_back(kid);
                       }};
            objects.emplace_back(world.Instantiate(t, Vec3::Zero, IdentityRotation(),
                                                   parent ? &parent->GetTransform() : nullptr));
        } else {
            objects.emplace_back(world.CreateObject("obj", parent ? &parent->GetTransform() : nullptr));
        }
        break;
    }
    case 2:
    case 3:
        if (SceneObject* o = AnyObject()) {
            auto& c = o->AddComponent<Surgeon>(*this, records.emplace_back(std::make_shared<Record>()));
            tagged.emplace_back(static_cast<ITagged*>(&c));
        }
        break;
    case 4:
        if (SceneObject* o = AnyObject()) o->Destroy();
        break;
    case 5:
        // Destroys the component alone; its object stays and may be given another.
        if (Surgeon* c = AnySurgeon()) world.Destroy(*c);
        break;
    case 6:
        if (SceneObject* o = AnyObject()) o->SetActive(!o->ActiveSelf());
        break;
    case 7:
        if (Surgeon* c = AnySurgeon()) c->SetEnabled(!c->IsEnabled());
        break;
    case 8: { // reparent, never into its own subtree
        SceneObject* o = AnyObject();
        SceneObject* p = Roll(3) ? AnyObject() : nullptr;
        if (o && (!p || !p->GetTransform().IsChildOf(o->GetTransform())))
            o->GetTransform().SetParent(p ? &p->GetTransform() : nullptr, Roll(2) == 0);
        break;
    }
    case 9:
        if (Surgeon* c = AnySurgeon()) {
            // One to four waits. Sometimes the routine is stopped straight after its start, or
            // together with all the others of the component.
            RoutineHandle h = c->StartRoutine(Meddle(*this, 1 + Roll(4)));
            if (Roll(4) == 0) c->StopRoutine(h);
            if (Roll(8) == 0) c->StopAllRoutines();
        }
        break;
    case 10:
        if (SceneObject* o = AnyObject()) {
            // The duration runs from 0 to 0.05 s, so tweens of no length are covered too.
            auto h = Tweens::Move(o->GetTransform(), Vector3(float(Roll(5)), 0, 0), 0.01f * float(Roll(6)));
            h.OnComplete([this] { Operate(); });
            if (Roll(3) == 0) h.SetLoops(2, LoopType::Yoyo);
            if (Roll(6) == 0) Tweens::Kill(o->GetTransform(), Roll(2) == 0);
        }
        break;
    case 11:
        // The event reaches every enabled Surgeon, and their handlers may subscribe, unsubscribe
        // or destroy one another while it is being raised. This operation is already counted in
        // depth, so events are raised only at depths 1 and 2.
        if (depth < 3) broadcast.Raise(ops);
        break;
    case 12:
        if (SceneObject* o = AnyObject(); o && Roll(4) == 0) world.Scenes().KeepAcrossLoads(*o);
        break;
    case 13:
        if (Roll(10) == 0) world.Scenes().LoadScene(Roll(2) ? "A" : "B");
        break;
    case 14: // refs to interfaces read empty once their component is gone
        for (auto& t : tagged)
            if (t && t->Tag() != 1) ADD_FAILURE() << "interface ref reads a wrong object";
        break;
    default:
        if (SceneObject* o = AnyObject()) {
            auto& t = o->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + Vector3(0.1f, 0, 0));
        }
        break;
    }
    --depth;
}

} // namespace

TEST(LifecycleStressTest, RandomSurgeryKeepsEveryLifecycleRule) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Lives outside the block so the records can be examined after the world and its
        // components are gone.
        std::vector<std::shared_ptr<Record>> records;
        int ops = 0;
        {
            Stress s(seed);
            for (const char* name : {"A", "B"})
                s.world.Scenes().Register(name, [&s](Scene& scene) {
                    // Runs whenever the scene is loaded, so each later load brings in four new
                    // objects with a Surgeon each.
                    for (int i = 0; i < 4; ++i) {
                        auto& o = scene.CreateObject("scene");
                        s.objects.emplace_back(o);
                        o.AddComponent<Surgeon>(s, s.records.emplace_back(std::make_shared<Record>()));
                    }
                });
            s.world.Scenes().LoadSceneNow("A");
            for (int f = 0; f < 300; ++f) {
                for (int i = 0; i < 8; ++i)
                    s.Operate();
                s.world.Step(1.0f / 60.0f);
                // Dead refs are dropped after each step so that most random picks find a live
                // object.
                std::erase_if(s.objects, [](const Ref<SceneObject>& r) { return !r; });
                std::erase_if(s.tagged, [](const Ref<ITagged>& r) { return !r; });
                // Keeps the run from growing without end: the oldest listed objects are destroyed
                // first, and an entry already dead is simply removed.
                while (s.objects.size() > 60) {
                    if (SceneObject* o = s.objects.front().Get()) o->Destroy();
                    s.objects.erase(s.objects.begin());
                }
            }
            records = s.records;
            ops = s.ops;
        } // the world shuts down here: everything left is disabled and destroyed
        // 300 frames of 8 direct operations already make 2400; those started from hooks, routines
        // and callbacks come on top.
        EXPECT_GT(ops, 2000);
        int freed = 0;
        for (const auto& r : records) {
            for (const auto& f : r->faults)
                ADD_FAILURE() << f;
            EXPECT_TRUE(r->freed);
            // Components that never woke are freed without OnDestroy, so there may be fewer
            // destroys than awakes but never more.
            EXPECT_LE(r->destroys, r->awakes);
            EXPECT_EQ(r->enables, r->disables);
            freed += r->freed;
        }
        EXPECT_GT(freed, 100);
    }
}
