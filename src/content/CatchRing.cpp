/*
 * Builds a unit's ring as a small tree: a trigger sphere with its listener on one object, and the
 * visible ring with its dashes on a child that carries the rotation player. The parts are
 * collected in a CatchRing, from which Fill passes a UnitCatcher the ones it refers to.
 */
#include "content/CatchRing.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/TriggerListener.h"

#include <cmath>

namespace content {

void CatchRing::Fill(game::UnitCatcher::References& refs) const {
    refs.CatchZone = Listener;
    refs.CatchZoneCollider = Collider;
    refs.CatchZoneModel = Model;
    refs.CatchZoneRotationPlayer = Spin;
}

CatchRing BuildCatchRing(engine::World& w, engine::Transform& unit, const CatchRingLook& look) {
    CatchRing out;
    auto& ring = w.CreateObject("CatchRing", &unit);
    out.Ring = &ring;
    auto& collider = ring.AddComponent<engine::SphereCollider>();
    collider.IsTrigger = true;
    collider.Radius = look.Radius;
    out.Collider = &collider;
    out.Listener = &ring.AddComponent<game::TriggerListener>();
    // The visible part is a child, so lifting or turning it leaves the trigger where it is.
    auto& model = w.CreateObject("RingModel", &ring.GetTransform());
    model.GetTransform().SetLocalPosition({0, look.Lift, 0});
    auto& mesh = model.AddComponent<engine::MeshRenderer>();
    mesh.Mesh = engine::PrimitiveMesh::Ring;
    mesh.Size = {look.Radius * 2.0f, 1.0f, look.Radius * 2.0f};
    mesh.RingInner = look.Inner;
    mesh.SetColor(look.Color);
    for (int i = 0; i < look.Dashes; ++i) {
        auto& dash = w.CreateObject("Dash", &model.GetTransform());
        // Spreads the dashes evenly over a full turn: with 4 of them, i = 1 gives a quarter turn,
        // so x is about 0 and z is 0.95 of the radius.
        const float a = static_cast<float>(i) * 3.14159265f * 2.0f / static_cast<float>(look.Dashes);
        dash.GetTransform().SetLocalPosition(
            {std::cos(a) * look.Radius * 0.95f, 0.01f, std::sin(a) * look.Radius * 0.95f});
        // Turns the dash with its angle, in degrees, so its long side (0.5 along z) stays along
        // the ring.
        dash.GetTransform().SetLocalEulerAngles({0, -a * 57.29578f, 0});
        auto& m = dash.AddComponent<engine::MeshRenderer>();
        m.Mesh = engine::PrimitiveMesh::Box;
        m.Size = {0.18f, 0.02f, 0.5f};
        m.SetColor(engine::Rgb(0xffffff));
    }
    out.Model = &model;
    auto& spin = model.AddComponent<game::RotationEffectPlayer>();
    spin.Setup({0, 360, 0}, 3.0f);
    out.Spin = &spin;
    return out;
}

} // namespace content
