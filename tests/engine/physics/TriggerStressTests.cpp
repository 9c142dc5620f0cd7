// Trigger handlers that tear the scene apart while the physics world delivers its notices. Fixed seeds.
#include "PhysicsFixture.h"

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <random>

namespace physics_test {
namespace {

// Declared ahead because Vandal keeps a reference to it. Notice uses its members, so its body has
// to come after the full definition.
struct TriggerStress;

// Does random damage from its trigger hooks and checks what it is told.
class Vandal : public Component {
public:
    explicit Vandal(TriggerStress& s) : _s(s) {}
    void OnTriggerEnter(Collider& other) override { Notice(other, true); }
    void OnTriggerExit(Collider& other) override { Notice(other, false); }

private:
    void Notice(Collider& other, bool enter);
    TriggerStress& _s;
};

struct TriggerStress : PhysicsFixture {
    std::mt19937 rng{1};
    // A Ref stops giving its object once that object is destroyed, so handlers can destroy
    // anything listed here while the entries stay in place until the test removes them.
    std::vector<Ref<SceneObject>> objects;
    int notices = 0, enters = 0, exits = 0;

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    float Coord() { return std::uniform_real_distribution<float>(-3, 3)(rng); }
    // Returns null for an empty list and also when the picked entry's object is gone, so callers
    // must check.
    SceneObject* Any() {
        if (objects.empty()) return nullptr;
        return objects[static_cast<std::size_t>(Roll(static_cast<int>(objects.size())))].Get();
    }
    // Positions lie on one small square, so overlaps are frequent. Collider kind, trigger flag and
    // layer are rolled separately to mix the kinds of pairs.
    void Spawn() {
        auto& o = world.CreateObject("o");
        o.GetTransform().SetPosition({Coord(), 0, Coord()});
        o.SetLayer(Roll(3));
        o.AddComponent<Vandal>(*this);
        if (Roll(2))
            Sphere(o, 0.3f + 0.1f * float(Roll(5)), Roll(2) == 0);
        else
            Box(o, Vector3(0.5f + 0.2f * float(Roll(4))), Roll(2) == 0);
        if (Roll(4) == 0) { // a child collider: notices also reach the parent through a body
            auto& kid = world.CreateObject("kid", &o.GetTransform());
            Sphere(kid, 0.4f, true);
            kid.AddComponent<Vandal>(*this);
            if (Roll(2)) o.AddComponent<Rigidbody>().IsKinematic = true;
            objects.emplace_back(kid);
        }
        objects.emplace_back(o);
    }
    // Runs both between frames and from inside a trigger notice. The object picked may be the one
    // whose handler is running, or the other one in the pair, and a spawn may grow the list
    // meanwhile, so no reference into the list is kept across calls.
    void Damage() {
        SceneObject* o = Any();
        if (!o) return;
        switch (Roll(9)) {
        case 0:
            o->Destroy();
            break;
        case 1:
            o->SetActive(!o->ActiveSelf());
            break;
        case 2:
            if (auto* c = o->GetComponent<Collider>()) c->SetEnabled(!c->IsEnabled());
            break;
        case 3:
            if (auto* c = o->GetComponent<Collider>()) c->IsTrigger = !c->IsTrigger;
            break;
        case 4:
            o->SetLayer(Roll(3));
            break;
        case 5:
            if (auto* c = o->GetComponent<Collider>()) world.Destroy(*c);
            break;
        case 6:
            Spawn();
            break;
        case 7:
            if (auto* v = o->GetComponent<Vandal>()) v->SetEnabled(!v->IsEnabled());
            break;
        default:
            o->GetTransform().SetPosition({Coord(), 0, Coord()});
            break;
        }
    }
};

void Vandal::Notice(Collider& other, bool enter) {
    ++_s.notices;
    (enter ? _s.enters : _s.exits)++;
    EXPECT_TRUE(IsAwake() && Owner().ActiveInHierarchy()) << "notice to a component of an inactive object";
    EXPECT_TRUE(other.IsAlive() && other.IsRegistered()) << "notice about a collider that left";
    // About one notice in three does damage, so later notices of the same delivery often concern
    // objects that have just changed.
    if (_s.Roll(3) == 0) _s.Damage();
}

} // namespace

TEST_F(TriggerStress, HandlersMayDestroyDisableAndMoveAnything) {
    // With this pair ignored, a change of layer can by itself begin or end a contact.
    physics.Layers().SetLayersCollide(1, 2, false);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        rng.seed(seed);
        for (int i = 0; i < 40; ++i)
            Spawn();
        for (int frame = 0; frame < 200; ++frame) {
            // This damage falls between steps; the step that follows delivers notices, whose
            // handlers add more.
            for (int i = 0; i < 3; ++i)
                Damage();
            Step();
            // Dead entries are dropped before the refill, so the minimum of 20 counts living
            // objects.
            std::erase_if(objects, [](const Ref<SceneObject>& r) { return !r; });
            while (objects.size() < 20)
                Spawn();
            for (const Ref<SceneObject>& r : objects)
                for (Collider* c : r->GetComponents<Collider>())
                    EXPECT_EQ(c->IsRegistered(), c->IsActiveAndEnabled());
        }
        EXPECT_GT(enters, 200);
        EXPECT_GT(exits, 50);
        for (auto& r : objects)
            if (r) r->Destroy();
        // One more step lets the world finish the removals; after it no pair or collider may
        // remain, and the next seed starts from an empty scene.
        Step();
        EXPECT_EQ(physics.TriggerPairCount(), 0u);
        EXPECT_EQ(physics.ColliderCount(), 0u);
    }
}

} // namespace physics_test
