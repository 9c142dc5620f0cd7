/*
 * Provides the common world, object helpers and trigger log for the physics tests. Helpers create
 * an object, give it a collider and return references for further set-up. Trigger notices arrive
 * while the world runs its frames, and each logging component appends them to the one shared list,
 * which a test then takes and compares in order.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Writes "<object>:enter:<other object>" / "...:exit:..." for every trigger notice it gets.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>& log) : _log(log) {}
    void OnTriggerEnter(Collider& other) override {
        _log.push_back(Name() + ":enter:" + other.Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { _log.push_back(Name() + ":exit:" + other.Name()); }
    std::function<void(Collider&)> onEnter;

private:
    // Refers to the fixture's list and does not own it, so the list must outlive the component.
    std::vector<std::string>& _log;
};

struct PhysicsFixture : ::testing::Test {
    // Declared before the world, so it is destroyed after it and the loggers' references hold
    // throughout. The physics reference comes after the world because it is obtained from it.
    std::vector<std::string> log;
    World world{7};
    PhysicsWorld& physics = PhysicsWorld::Get(world);

    // One fixed step per frame.
    void Step(int n = 1) { world.RunFrames(n, world.GetTime().FixedDeltaTime()); }

    SceneObject& Object(const std::string& name, const Vector3& at, bool logged = true) {
        auto& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        if (logged) o.AddComponent<TriggerLog>(log);
        return o;
    }
    BoxCollider& Box(SceneObject& o, const Vector3& size, bool trigger = false) {
        auto& c = o.AddComponent<BoxCollider>();
        c.Size = size;
        c.IsTrigger = trigger;
        return c;
    }
    SphereCollider& Sphere(SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<SphereCollider>();
        c.Radius = radius;
        c.IsTrigger = trigger;
        return c;
    }
    // Swapping leaves the log empty, so the next call returns just the notices since this one.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

} // namespace physics_test
