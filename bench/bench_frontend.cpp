// Frame time of the desktop front end at 1280 x 720, drawn by the software rasteriser (Mesa llvmpipe) on CI
// machines: the finished zoo of each park as the game's window shows it (every room at its largest size
// and full, every worker hired, the most visitors the spawner allows; the keeper at the cashier desk), a
// toy zoo of 500 primitive objects, and a busy park of 1,500 (four more rooms of animals and a crowd of
// visitors on the paths) with 50 interface elements in view. Run it on two cores, the smallest machine we
// ship for:  taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" bench_frontend
//   bench_frontend [--screenshots DIR] [benchmark flags]
// Prints median, 99th percentile, frames per second and processor time a frame per scene, and where the
// time of a frame goes (each pass finished and timed on its own, so the passes add up to more than a
// pipelined frame). With --screenshots it writes the pictures of the README (frontend-scene.png,
// frontend-interface.png, frontend-busy.png) and of both finished zoos (frontend-finished-Game.png,
// frontend-finished-GameDinosaurs.png) into DIR.
#include "app/FinishedZoo.h"
#include "content/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/Frontend.h"
#include "frontend/Gl.h"
#include "game/BuildingCode/Building.h"
#include "game/MoneyCode/Cashier.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sched.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Running totals of what the helpers below have created. Build sets both to zero and then uses
// them as loop bounds, so a helper that adds an object or element without counting it would change
// how much filler Build adds.
int gObjects = 0;
int gElements = 0;

// Creates one primitive and counts it. The position is local to the parent, so it is a world
// position when no parent is given. The renderer is returned so that callers can go on to its
// transform or material for the few props that need a turn or an unlit look.
MeshRenderer& Prop(World& w, const char* name, PrimitiveMesh mesh, Vector3 pos, Vector3 size, Color color,
                   bool shadow = false, Transform* parent = nullptr) {
    auto& o = w.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(pos);
    auto& r = o.AddComponent<MeshRenderer>();
    r.Mesh = mesh;
    r.Size = size;
    r.SetColor(color);
    r.CastShadow = shadow;
    ++gObjects;
    return r;
}

// Counts as two objects, which the filling loop in Build has to allow for. Only the trunk casts a
// shadow; the crown leaves that setting off.
void Tree(World& w, Vector3 at, float s) {
    Prop(w, "Trunk", PrimitiveMesh::Cylinder, at + Vector3(0, 0.5f * s, 0), Vector3(0.3f, 0.5f, 0.3f) * s,
         Rgb(0xb07a4f), true);
    Prop(w, "Crown", PrimitiveMesh::Sphere, at + Vector3(0, 1.5f * s, 0), Vector3(1.3f) * s, Rgb(0x5cc95a));
}

// Six counted objects: the root and five parts. The parts are placed in the root's own space, so
// the yaw given to the root turns the whole animal. The body capsule is laid down by 90 degrees
// about x, and it is the only part that casts a shadow.
void Animal(World& w, Vector3 at, Color body, float yaw) {
    auto& root = w.CreateObject("Animal");
    root.GetTransform().SetPosition(at);
    root.GetTransform().SetEulerAngles({0, yaw, 0});
    ++gObjects;
    Transform* t = &root.GetTransform();
    Prop(w, "Body", PrimitiveMesh::Capsule, {0, 0.55f, 0}, {0.7f, 0.35f, 0.7f}, body, true, t)
        .GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    Prop(w, "Head", PrimitiveMesh::Sphere, {0, 0.95f, 0.45f}, Vector3(0.5f), body, false, t);
    Prop(w, "Nose", PrimitiveMesh::Sphere, {0, 0.9f, 0.72f}, Vector3(0.16f), Rgb(0x3a2e4a), false, t);
    for (float side : {-1.0f, 1.0f})
        Prop(w, "Ear", PrimitiveMesh::Cone, {0.15f * side, 1.22f, 0.42f}, Vector3(0.16f, 0.2f, 0.16f), body,
             false, t);
}

// A floor, 24 posts and 4 rails, 29 objects in all. The sides are 6 and 5 long, centred on the
// given point.
void Room(World& w, Vector3 at, Color floor, Color wall) {
    Prop(w, "Floor", PrimitiveMesh::Box, at + Vector3(0, 0.05f, 0), {6, 0.1f, 5}, floor);
    for (int i = 0; i < 7; ++i) {
        const float x = -3 + static_cast<float>(i);
        Prop(w, "Post", PrimitiveMesh::Cylinder, at + Vector3(x, 0.45f, -2.5f), {0.14f, 0.45f, 0.14f}, wall);
        Prop(w, "Post", PrimitiveMesh::Cylinder, at + Vector3(x, 0.45f, 2.5f), {0.14f, 0.45f, 0.14f}, wall);
    }
    // These posts run from z = -2 to 2 and leave out the corners at z = -2.5 and 2.5, which the
    // loop above has already filled. Running this loop over the full side would put two posts in
    // the same spot.
    for (int i = 0; i < 5; ++i) {
        const float z = -2 + static_cast<float>(i);
        Prop(w, "Post", PrimitiveMesh::Cylinder, at + Vector3(-3, 0.45f, z), {0.14f, 0.45f, 0.14f}, wall);
        Prop(w, "Post", PrimitiveMesh::Cylinder, at + Vector3(3, 0.45f, z), {0.14f, 0.45f, 0.14f}, wall);
    }
    // The rails are 0.1 longer than the sides they follow, as much as they are thick, so that they
    // meet at the corners without a notch.
    Prop(w, "Rail", PrimitiveMesh::Box, at + Vector3(0, 0.75f, -2.5f), {6.1f, 0.1f, 0.1f}, wall);
    Prop(w, "Rail", PrimitiveMesh::Box, at + Vector3(0, 0.75f, 2.5f), {6.1f, 0.1f, 0.1f}, wall);
    Prop(w, "Rail", PrimitiveMesh::Box, at + Vector3(-3, 0.75f, 0), {0.1f, 0.1f, 5.1f}, wall);
    Prop(w, "Rail", PrimitiveMesh::Box, at + Vector3(3, 0.75f, 0), {0.1f, 0.1f, 5.1f}, wall);
}

// A park visitor: legs, a body, a head and a hat.
void Visitor(World& w, Vector3 at, Color shirt, Color hat, float yaw) {
    // The root is counted along with its five parts, so a visitor is six objects, the same as an
    // animal.
    auto& root = w.CreateObject("Visitor");
    root.GetTransform().SetPosition(at);
    root.GetTransform().SetEulerAngles({0, yaw, 0});
    ++gObjects;
    Transform* t = &root.GetTransform();
    for (float side : {-1.0f, 1.0f})
        Prop(w, "Leg", PrimitiveMesh::Cylinder, {0.12f * side, 0.25f, 0}, {0.14f, 0.25f, 0.14f},
             Rgb(0x4a4a7a), false, t);
    Prop(w, "Body", PrimitiveMesh::Capsule, {0, 0.75f, 0}, {0.5f, 0.3f, 0.4f}, shirt, true, t);
    Prop(w, "Head", PrimitiveMesh::Sphere, {0, 1.25f, 0}, Vector3(0.36f), Rgb(0xffd2a8), false, t);
    Prop(w, "Hat", PrimitiveMesh::Cone, {0, 1.5f, 0}, {0.34f, 0.22f, 0.34f}, hat, false, t);
}

// Creates one interface element with an image, counts it and returns its object, so that further
// labels and captions can be hung below it.
SceneObject& Label(World& w, Transform& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                   const char* sprite, Color color) {
    auto& o = w.CreateObject(name, &parent);
    o.AddComponent<UIRect>().Place(anchor, pos, size);
    auto& img = o.AddComponent<Image>();
    img.Sprite = sprite;
    img.SetColor(color);
    ++gElements;
    return o;
}

// The text takes the whole rectangle of its parent and counts as one element. Callers that want
// margins fetch the UIRect through Owner() and call Stretch again with values, which replaces the
// plain stretch made here.
Text& Caption(World& w, Transform& parent, const char* value, float size,
              HorizontalAlign align = HorizontalAlign::Center) {
    auto& o = w.CreateObject("Text", &parent);
    o.AddComponent<UIRect>().Stretch();
    auto& t = o.AddComponent<Text>();
    t.SetText(value);
    t.FontSize = size;
    t.HAlign = align;
    ++gElements;
    return t;
}

// A buy zone: a ring on the ground and a world-space price label with a radial progress fill.
void BuyZone(World& w, Vector3 at, const char* price, float fill) {
    // The ring lies at 0.03 and the fill at 0.02, both above the ground plane at 0. Distinct
    // heights keep the flat shapes from flickering through each other where they overlap.
    Prop(w, "ZoneRing", PrimitiveMesh::Ring, at + Vector3(0, 0.03f, 0), {2.4f, 1, 2.4f}, Rgb(0xffffff, 0.9f))
        .GetMaterial()
        .Unlit = true;
    Prop(w, "ZoneFill", PrimitiveMesh::Ring, at + Vector3(0, 0.02f, 0), {2.1f, 1, 2.1f}, Rgb(0x7ad1ff, 0.45f))
        .RingInner = 0.0f;
    // The label is not counted itself, but its back, progress ring and price are, so each buy zone
    // takes three from the interface total as well as two from the objects.
    auto& label = w.CreateObject("PriceLabel");
    label.GetTransform().SetPosition(at + Vector3(0, 1.6f, 0));
    auto& canvas = label.AddComponent<Canvas>();
    canvas.Mode = CanvasMode::WorldSpace;
    // At 0.01 the 160 units of the label become 1.6 in the world, narrower than the ground ring of
    // 2.4.
    canvas.WorldUnitsPerUnit = 0.01f;
    label.AddComponent<UIRect>().SizeDelta = {160, 160};
    auto& back = Label(w, label.GetTransform(), "Back", {0.5f, 0.5f}, {0, 0}, {150, 150}, Sprites::Circle,
                       Rgb(0x3a2e4a, 0.55f));
    auto& ring = Label(w, label.GetTransform(), "Progress", {0.5f, 0.5f}, {0, 0}, {160, 160}, Sprites::Ring,
                       Rgb(0x8be35a));
    auto& img = *ring.GetComponent<Image>();
    img.Fill = FillMethod::Radial360;
    img.Origin = FillOrigin::Top;
    img.SetFillAmount(fill);
    img.RingThickness = 0.18f;
    Caption(w, back.GetTransform(), price, 44);
}

// One world with the stick drawn over it. The confetti pointer is set by Build and refers to a
// component that belongs to the world, so it must not be used after the world is gone.
struct Showcase {
    World world{2024};
    Joystick stick;
    ParticleEffect* confetti = nullptr;
};

// A room of the busy park: its fence and eight animals.
void FilledRoom(World& w, Vector3 at, Color floor, Color wall, Color animal) {
    Room(w, at, floor, wall);
    // Two rows of four, 1.4 apart, standing on the floor's top at 0.1. For i = 5 the column is 1,
    // so the animal stands at x = -0.7, z = 1.1 and is turned by 225 degrees.
    for (int i = 0; i < 8; ++i)
        Animal(w, at + Vector3(-2.1f + static_cast<float>(i % 4) * 1.4f, 0.1f, i < 4 ? -1.1f : 1.1f), animal,
               45.0f * static_cast<float>(i));
}

// A rectangle on the ground, with X0 below X1 and Z0 below Z1. Build tests it with strict
// comparisons, so a point on the edge counts as outside.
struct Area {
    float X0, X1, Z0, Z1;
};

// `objects` is 500 for the toy zoo or 1500 for the busy park (rooms and visitors added, trees fill up).
void Build(Showcase& s, int objects = 500) {
    World& w = s.world;
    const bool busy = objects > 500;
    // Every showcase starts its own count. With the totals of an earlier one left in place, the
    // filling loops would find their goal already reached and add nothing.
    gObjects = gElements = 0;
    auto& camObj = w.CreateObject("MainCamera");
    camObj.GetTransform().SetPosition({0, 17, -15});
    camObj.GetTransform().LookAt({0, 0, 1.5f});
    auto& cam = camObj.AddComponent<Camera>();
    cam.FieldOfView = 42;
    cam.BackgroundColor = Rgb(0xa8dcf0);
    auto& sun = w.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({55, -30, 0});
    sun.AddComponent<Light>();

    Prop(w, "Ground", PrimitiveMesh::Plane, {0, 0, 0}, {90, 1, 90}, Rgb(0xa5e08a));
    Prop(w, "Path", PrimitiveMesh::Box, {0, 0.01f, 0}, {3, 0.02f, 40}, Rgb(0xf4e1b8));
    // The crossing path lies 0.002 higher than the first, so their top faces do not share a plane
    // where they cross and flicker there.
    Prop(w, "Path", PrimitiveMesh::Box, {0, 0.012f, 1}, {30, 0.02f, 2.6f}, Rgb(0xf4e1b8));
    Room(w, {-7.5f, 0, 6}, Rgb(0xffe6a8), Rgb(0xff9a6b));
    Room(w, {7.5f, 0, 6}, Rgb(0xd9f2ff), Rgb(0x6bb8ff));
    Room(w, {-7.5f, 0, -4}, Rgb(0xffd6e8), Rgb(0xe26fb5));
    // The cashier desk and its cash pile.
    Prop(w, "Desk", PrimitiveMesh::Box, {7.5f, 0.5f, -3.5f}, {3, 1, 1.2f}, Rgb(0xc98bff), true);
    // Three layers of four notes. A layer is 0.14 above the last and a note 0.12 thick, which
    // leaves a thin gap between them. For i = 7 the note lies in column 3 of layer 1, at x = 8.4
    // and y = 1.24.
    for (int i = 0; i < 12; ++i)
        Prop(w, "Cash", PrimitiveMesh::Box,
             {6.6f + 0.6f * static_cast<float>(i % 4), 1.1f + 0.14f * static_cast<float>(i / 4), -3.5f},
             {0.5f, 0.12f, 0.8f}, Rgb(0x6fd86b));

    const Color animalColours[] = {Rgb(0xffb347), Rgb(0xf7e35a), Rgb(0xbfa2ff), Rgb(0xff8c8c), Rgb(0x8ee5d2)};
    for (int i = 0; i < 6; ++i) {
        Animal(w, {-9.0f + static_cast<float>(i % 3) * 1.6f, 0.1f, 5.0f + static_cast<float>(i / 3) * 1.8f},
               animalColours[0], 30.0f * static_cast<float>(i));
        Animal(w, {6.0f + static_cast<float>(i % 3) * 1.6f, 0.1f, 5.0f + static_cast<float>(i / 3) * 1.8f},
               animalColours[4], -40.0f * static_cast<float>(i));
    }
    for (int i = 0; i < 4; ++i)
        Animal(w, {-8.5f + static_cast<float>(i) * 1.2f, 0.1f, -4.0f + (i % 2 ? 1.0f : -0.8f)},
               animalColours[2], 90.0f * static_cast<float>(i));
    // Wild animals roaming in front.
    for (int i = 0; i < 5; ++i)
        Animal(w, {-3.0f + static_cast<float>(i) * 1.7f, 0, -9.5f + std::sin(static_cast<float>(i)) * 1.2f},
               animalColours[i % 5], 60.0f * static_cast<float>(i));
    // The keeper with his catch ring, and a follower line.
    auto& hero = w.CreateObject("Hero");
    hero.GetTransform().SetPosition({0, 0, -4});
    ++gObjects;
    Prop(w, "HeroBody", PrimitiveMesh::Capsule, {0, 0.9f, 0}, {0.8f, 0.45f, 0.8f}, Rgb(0x3d8bff), true,
         &hero.GetTransform());
    Prop(w, "HeroHead", PrimitiveMesh::Sphere, {0, 1.75f, 0}, Vector3(0.55f), Rgb(0xffd2a8), false,
         &hero.GetTransform());
    Prop(w, "HeroHat", PrimitiveMesh::Cylinder, {0, 2.05f, 0}, {0.6f, 0.08f, 0.6f}, Rgb(0x2e7d32), false,
         &hero.GetTransform());
    Prop(w, "CatchRing", PrimitiveMesh::Ring, {0, 0.04f, 0}, {4, 1, 4}, Rgb(0xffffff, 0.8f), false,
         &hero.GetTransform())
        .GetMaterial()
        .Unlit = true;

    // Ground that the trees and rocks must leave free. It stays empty for the toy zoo, whose own
    // yards are covered by the fixed test in the filling loop.
    std::vector<Area> clear;
    if (busy) {
        const Vector3 rooms[] = {{-7.5f, 0, 15}, {7.5f, 0, 15}, {-16.5f, 0, 6}, {16.5f, 0, 6}};
        const Color floors[] = {Rgb(0xe8f5c8), Rgb(0xffe0c2), Rgb(0xe0e6ff), Rgb(0xfff3b0)};
        const Color walls[] = {Rgb(0x7cc36b), Rgb(0xff9a6b), Rgb(0x8f8fe8), Rgb(0xe8b83a)};
        for (int i = 0; i < 4; ++i) {
            FilledRoom(w, rooms[i], floors[i], walls[i], animalColours[(i + 1) % 5]);
            // The room reaches 3 in x and 2.5 in z from its centre, and 0.6 is added on each side.
            // The first one therefore blocks x from -11.1 to -3.9 and z from 11.9 to 18.1.
            clear.push_back({rooms[i].x - 3.6f, rooms[i].x + 3.6f, rooms[i].z - 3.1f, rooms[i].z + 3.1f});
        }
        // Visitors stroll along both paths.
        const Color shirts[] = {Rgb(0xff6b6b), Rgb(0x4ecdc4), Rgb(0xffe66d), Rgb(0xa78bfa), Rgb(0xf78fb3)};
        const Color hats[] = {Rgb(0x2e7d32), Rgb(0xff9f1c), Rgb(0x3d5afe)};
        // Even visitors walk the long path and odd ones the crossing path, and step is the place
        // in each line, from 0 to 39. Visitor 6 stands at x = -0.55, z = -13.3 and visitor 7 at x
        // = -12.75, z = 1.7, both with step 3.
        for (int i = 0; i < 80; ++i) {
            const float f = static_cast<float>(i);
            const float step = static_cast<float>(i / 2);
            const Vector3 at = i % 2 == 0
                                   ? Vector3(-1.1f + 0.55f * static_cast<float>(i % 5), 0, -16 + step * 0.9f)
                                   : Vector3(-15 + step * 0.75f, 0, 0.2f + 0.5f * static_cast<float>(i % 4));
            Visitor(w, at, shirts[i % 5], hats[i % 3], 37.0f * f);
        }
    }

    BuyZone(w, {-3.5f, 0, -1.5f}, "150", 0.65f);
    BuyZone(w, {3.5f, 0, -1.5f}, "900", 0.0f);

    // Trees and rocks around the site fill the count up to 500 objects.
    std::uint32_t seed = 7;
    // A small generator of its own, started from a fixed seed, so that the same trees stand in the
    // same places on every run and timings stay comparable. The product wraps at 32 bits, which is
    // well defined for an unsigned type. The low 8 bits are dropped because they repeat after
    // short cycles. The first call gives 27733 / 65535, about 0.42, which makes the first x about
    // -3.1.
    const auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    // A tree adds two objects and a rock one, so the loop stops short of the goal and leaves the
    // rest to the coins. For 500 it ends at 494 or 495, and it cannot overshoot.
    while (gObjects < objects - 6) {
        // Each draw moves the generator on, also for a spot that is then rejected. Adding,
        // removing or reordering a draw changes everything placed after it.
        const float x = -20 + next() * 40, z = -12 + next() * 30;
        if (std::abs(x) < 11.5f && z < 10 && z > -11) continue; // keep the yards clear
        if (std::any_of(clear.begin(), clear.end(),
                        [&](const Area& a) { return x > a.X0 && x < a.X1 && z > a.Z0 && z < a.Z1; }))
            continue;
        if (next() < 0.75f)
            Tree(w, {x, 0, z}, 0.8f + next() * 0.6f);
        else
            Prop(w, "Rock", PrimitiveMesh::Sphere, {x, 0.2f, z}, {0.8f, 0.5f, 0.7f}, Rgb(0xc9c2d6), true);
    }
    // Five or six coins bring the count to the exact goal, one object at a time. The running count
    // picks the column, and as at most six follow each other, no two share a place: with 495
    // objects the next coin is in column 3, at x = 0.3.
    while (gObjects < objects)
        Prop(w, "Coin", PrimitiveMesh::Cylinder,
             {-1.5f + 0.6f * static_cast<float>(gObjects % 6), 0.35f, -6.5f}, {0.45f, 0.05f, 0.45f},
             Rgb(0xffcf3f), true)
            .GetTransform()
            .SetLocalEulerAngles({90, 0, 0});

    auto& fx = w.CreateObject("Confetti");
    fx.GetTransform().SetPosition({7.5f, 1.5f, 6});
    s.confetti = &fx.AddComponent<ParticleEffect>();
    s.confetti->Burst = 60;
    s.confetti->Rate = 30;
    // Looping keeps particles in view through all the measured frames instead of letting them die
    // out after the first burst. The effect is not part of the object count.
    s.confetti->Looping = true;
    s.confetti->Speed = 5;
    s.confetti->SpreadAngle = 35;
    s.confetti->StartColor = Rgb(0xff5fa2);
    s.confetti->EndColor = Rgb(0xffe14d, 0.0f);
    s.confetti->Play();

    // The HUD: money, gems, settings, a hint banner, the upgrade button.
    auto& hudObj = w.CreateObject("HUD");
    hudObj.AddComponent<Canvas>();
    Transform& hud = hudObj.GetTransform();
    // The anchor names a corner or edge of the parent from 0 to 1, with y pointing up, and the
    // offset leads inwards from there. At {0, 1} a negative y therefore moves down from the top
    // edge.
    auto& money =
        Label(w, hud, "Money", {0, 1}, {40, -40}, {420, 110}, Sprites::RoundedRect, Rgb(0x3a2e4a, 0.55f));
    // Half of the height of 110 makes the ends fully round. The gems and the hint follow the same
    // rule with 45 of 90 and 60 of 120, so a change of height needs a change of radius too.
    money.GetComponent<Image>()->CornerRadius = 55;
    Label(w, money.GetTransform(), "CoinIcon", {0, 0.5f}, {10, 0}, {96, 96}, Sprites::Coin, Rgb(0xffcf3f));
    Caption(w, money.GetTransform(), "12 450", 64, HorizontalAlign::Right)
        .Owner()
        .GetComponent<UIRect>()
        ->Stretch(0, 0, 30, 0);
    auto& gems =
        Label(w, hud, "Gems", {0, 1}, {40, -170}, {300, 90}, Sprites::RoundedRect, Rgb(0x3a2e4a, 0.55f));
    gems.GetComponent<Image>()->CornerRadius = 45;
    Label(w, gems.GetTransform(), "GemIcon", {0, 0.5f}, {10, 0}, {76, 76}, Sprites::Diamond, Rgb(0x6fe3ff));
    Caption(w, gems.GetTransform(), "35", 56, HorizontalAlign::Right)
        .Owner()
        .GetComponent<UIRect>()
        ->Stretch(0, 0, 30, 0);
    auto& gear =
        Label(w, hud, "SettingsButton", {1, 1}, {-40, -40}, {120, 120}, Sprites::Circle, Rgb(0xffffff, 0.9f));
    Label(w, gear.GetTransform(), "Gear", {0.5f, 0.5f}, {0, 0}, {84, 84}, Sprites::Gear, Rgb(0x7a6a9a));
    auto& sound =
        Label(w, hud, "SoundButton", {1, 1}, {-40, -180}, {120, 120}, Sprites::Circle, Rgb(0xffffff, 0.9f));
    Label(w, sound.GetTransform(), "Sound", {0.5f, 0.5f}, {0, 0}, {80, 80}, Sprites::SoundOn, Rgb(0x7a6a9a));
    auto& vib =
        Label(w, hud, "VibroButton", {1, 1}, {-40, -320}, {120, 120}, Sprites::Circle, Rgb(0xffffff, 0.9f));
    Label(w, vib.GetTransform(), "Vibro", {0.5f, 0.5f}, {0, 0}, {80, 80}, Sprites::VibrationOn,
          Rgb(0x7a6a9a));
    auto& hint =
        Label(w, hud, "Hint", {0.5f, 1}, {0, -40}, {900, 120}, Sprites::RoundedRect, Rgb(0xffffff, 0.92f));
    hint.GetComponent<Image>()->CornerRadius = 60;
    Label(w, hint.GetTransform(), "HintIcon", {0, 0.5f}, {20, 0}, {90, 90}, Sprites::Star, Rgb(0xffb51f));
    auto& hintText = Caption(w, hint.GetTransform(), "Catch a wild animal", 54);
    hintText.SetColor(Rgb(0x4a3a6a));
    hintText.OutlineWidth = 0;
    auto& upgrade =
        Label(w, hud, "UpgradeButton", {1, 0}, {-40, 40}, {220, 220}, Sprites::RoundedRect, Rgb(0x8be35a));
    upgrade.GetComponent<Image>()->CornerRadius = 50;
    Label(w, upgrade.GetTransform(), "UpIcon", {0.5f, 0.5f}, {0, 20}, {110, 110}, Sprites::Arrow,
          Rgb(0xffffff));
    Caption(w, upgrade.GetTransform(), "UPGRADE", 36).Owner().GetComponent<UIRect>()->Stretch(0, 10, 0, 160);
    // A row of worker cards fills the count to 50 elements.
    auto& cards = w.CreateObject("Workers", &hud);
    cards.AddComponent<UIRect>().Place({0, 0}, {40, 40}, {1200, 150});
    int i = 0;
    // Each card adds three elements to the 24 of the buy zones and the HUD, and the loop ends at
    // the first total of 50 or more. Eight cards give 48, so a ninth is added and the total is 51.
    while (gElements < 50) {
        auto& card = Label(w, cards.GetTransform(), "Card", {0, 0.5f}, {static_cast<float>(i) * 170.0f, 0},
                           {150, 150}, Sprites::RoundedRect, Rgb(0xffffff, 0.85f));
        Label(w, card.GetTransform(), "Icon", {0.5f, 0.5f}, {0, 10}, {90, 90},
              i % 3 == 0 ? Sprites::Hand : (i % 3 == 1 ? Sprites::Heart : Sprites::Lock),
              i % 3 == 1 ? Rgb(0xff6b8b) : Rgb(0x7a6a9a));
        auto& bar = Label(w, card.GetTransform(), "Level", {0.5f, 0}, {0, 20}, {110, 16}, Sprites::Rect,
                          Rgb(0x8be35a));
        bar.GetComponent<Image>()->Fill = FillMethod::Horizontal;
        // The level bars repeat in steps of a quarter: 0.25, 0.5, 0.75, 1.
        bar.GetComponent<Image>()->SetFillAmount(0.25f * static_cast<float>(i % 4 + 1));
        ++i;
    }
    // One step before the showcase is used, because the warm-up in BM_Frame renders without
    // stepping and would otherwise draw a world that has not run a frame.
    w.Step(1.0f / 60.0f);
}

// One front end serves every benchmark and screenshot. It is opened on the first call, and a
// failure is kept as well: later calls return null again without another try, so each caller has
// to check. Settings changed on it, such as the pass hook, carry over to the next user.
frontend::Frontend* OpenFrontend() {
    static frontend::Frontend* fe = [] {
        // Without a display SDL is pointed at its offscreen driver. The last argument of 0 leaves
        // a driver chosen in the environment as it is.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* f = new frontend::Frontend; // kept to the end: the GL driver's own allocations stay with it
        frontend::FrontendOptions o;
        // Waiting for the display's refresh would round frame times up to its period and hide the
        // real cost.
        o.VSync = false;
        o.Sound = false;
        o.Gamepads = false;
        o.Resizable = false;
        if (std::string e = f->Open(o); !e.empty()) {
            std::fprintf(stderr, "bench_frontend: %s\n", e.c_str());
            delete f;
            // The cast gives both returns of the lambda the same type, which its deduced return
            // type requires.
            return static_cast<frontend::Frontend*>(nullptr);
        }
        return f;
    }();
    return fe;
}

// Processor time of the whole process, the rasteriser's threads included: on a shared machine it moves
// far less than the wall clock when other programs take turns on our cores.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Reads the affinity mask of the process and not the number of cores in the machine, so a run
// under taskset -c 0,1 reports 2. It returns 0 when the mask cannot be read.
int CoresAvailable() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

struct Summary {
    int Objects, Drawn, DrawCalls;
    double Median, P99;
    double CpuMs; ///< processor time of every thread (ours and the rasteriser's) per frame
};
// Filled by BM_Frame and printed by main after the library's own report. The entries are built by
// position, so the order of the fields in Summary has to match the push_back there.
std::vector<Summary> gSummaries;

struct ZooSummary {
    // Points at a string literal, so it stays valid until main prints it.
    const char* Park;
    int Renderers, Drawn, DrawCalls, Triangles;
    double Median, P99, CpuMs;
    double WritesPerPixel; ///< fragments the opaque pass writes, per pixel of the window
};
std::vector<ZooSummary> gZooSummaries;

// A frame as the game's window makes it: step the world, draw, present (no read-back target). Finish
// waits for the rasteriser threads, so the time is the whole frame, not just its submission.
void BM_Frame(benchmark::State& state) {
    frontend::Frontend* fe = OpenFrontend();
    if (!fe) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    fe->SetKeepFrames(false);
    Showcase s;
    Build(s, static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) // warm the shader variants and the buffers
        fe->Render(s.world, &s.stick);
    // Waits for the warm-up frames to be drawn, so that their rasterising is not charged to the
    // processor time that starts counting on the next line.
    frontend::gl::Finish();
    const double cpu0 = ProcessCpuMs();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        s.world.Step(1.0f / 60.0f);
        fe->Render(s.world, &s.stick);
        frontend::gl::Finish();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // The registration uses manual time, so this value, in seconds, is what the library
        // reports. The list above keeps the same span in milliseconds for the percentiles.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double cpuPerFrame =
        (ProcessCpuMs() - cpu0) / static_cast<double>(std::max<std::size_t>(ms.size(), 1));
    // After sorting, the figures are read by position. Of 600 frames the median is entry 300 and
    // the 99th percentile entry 594, which leaves five slower frames above it.
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 =
        ms[std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.99))];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps_median"] = 1000.0 / median;
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["objects"] = gObjects;
    state.counters["drawn"] = fe->Stats().Drawn;
    state.counters["draw_calls"] = fe->Stats().DrawCalls;
    state.counters["triangles"] = fe->Stats().Triangles;
    state.counters["ui_elements"] = fe->DrawnUIElements();
    gSummaries.push_back({gObjects, fe->Stats().Drawn, fe->Stats().DrawCalls, median, p99, cpuPerFrame});
}
BENCHMARK(BM_Frame)->Arg(500)->Arg(1500)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// Where a frame goes, per scene: each pass is finished and timed on its own.
std::map<std::string, std::map<std::string, double>> gPassMs;

// Steps and draws `frames` frames with every pass finished and timed on its own; milliseconds a frame.
std::map<std::string, double> TimePasses(frontend::Frontend& fe, World& w, const Joystick* stick,
                                         int frames) {
    std::map<std::string, double> total;
    auto last = std::chrono::steady_clock::now();
    // Each call waits for the drawing so far and charges the time since the last mark to the name
    // it is given. The waiting is what makes the passes separable, and also why their sum exceeds
    // a normal frame. The hook holds references to total and last, which live only as long as this
    // function.
    fe.SetPassHook([&](const char* pass) {
        frontend::gl::Finish();
        const auto now = std::chrono::steady_clock::now();
        total[pass] += std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    });
    for (int i = 0; i < frames; ++i) {
        // The mark is set anew for each frame, so whatever runs between the last hook call of one
        // frame and the start of the next is charged to no pass.
        last = std::chrono::steady_clock::now();
        w.Step(1.0f / 60.0f);
        const auto stepped = std::chrono::steady_clock::now();
        total["step"] += std::chrono::duration<double, std::milli>(stepped - last).count();
        last = stepped;
        fe.Render(w, stick);
    }
    // The front end outlives this call, so the hook must go before the locals it refers to do.
    fe.SetPassHook({});
    // Sums over all frames become averages. With zero frames nothing was recorded, so the loop has
    // no entry to divide.
    for (auto& [pass, ms] : total)
        ms /= frames;
    return total;
}

void BM_FramePasses(benchmark::State& state) {
    frontend::Frontend* fe = OpenFrontend();
    if (!fe) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    fe->SetKeepFrames(false);
    Showcase s;
    Build(s, 1500);
    int frames = 0;
    // The library's loop only counts its iterations, as TimePasses wants the number of frames up
    // front and keeps its own clock. The results are in the counters below, not in the library's
    // time column.
    for (auto _ : state)
        ++frames;
    gPassMs["busy park"] = TimePasses(*fe, s.world, &s.stick, frames);
    for (auto& [pass, ms] : gPassMs["busy park"])
        state.counters[pass + "_ms"] = ms;
}
BENCHMARK(BM_FramePasses)->Iterations(200)->Unit(benchmark::kMillisecond);

// A park as a player has it at the end: every room at its largest size and full, every worker hired, as
// many customers as the spawner allows; the keeper stands at the cashier desk, where the queue is.
struct FinishedZoo {
    engine::MemorySaveStore Store;
    Joystick Stick;
    std::unique_ptr<World> Park;
    std::string Error;

    explicit FinishedZoo(game::GameType park) {
        Park = std::make_unique<World>(11);
        NavMeshSystem::Of(*Park).SetDeterministic(true);
        content::Platform platform;
        platform.SaveStore = &Store;
        platform.Joystick = &Stick;
        platform.GameType = park;
        platform.Release = true;
        // The window's own sound device: the park's music plays through it as in the game (silent here,
        // where the device is not opened).
        if (frontend::Frontend* fe = OpenFrontend()) platform.Audio = &fe->Audio();
        if (!content::RegisterScenes(*Park, platform, &Error) ||
            !app::WriteFinishedZoo(*Park, park, Store, &Error))
            return;
        content::StartGame(*Park);
        if (!app::WaitUntilZooStands(*Park)) {
            Error = "the finished zoo never stood up";
            return;
        }
        auto* building = Park->Scenes().FindFirstActive<game::Building>();
        SceneObject* keeper = Park->Scenes().ActiveScene()->Find("Keeper");
        if (keeper && building && building->Cashier)
            if (Transform* zone = building->Cashier->GetTransform().Find("TransferZone"))
                keeper->GetTransform().SetPosition(zone->Position());
        app::FillWithVisitors(*Park);
        Park->RunFrames(600, 1.0f / 60.0f); // spread the customers over the park and let the camera settle
    }
};

// The game's window on a finished zoo, as the game draws it (world step, scene, interface, present).
void BM_FinishedZoo(benchmark::State& state, game::GameType park) {
    frontend::Frontend* fe = OpenFrontend();
    if (!fe) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    fe->SetKeepFrames(false);
    FinishedZoo zoo(park);
    if (!zoo.Error.empty()) {
        state.SkipWithError(zoo.Error.c_str());
        return;
    }
    World& w = *zoo.Park;
    for (int i = 0; i < 10; ++i)
        fe->Render(w, &zoo.Stick);
    frontend::gl::Finish();
    std::vector<double> ms, stepMs;
    const double cpu0 = ProcessCpuMs();
    // As the game's loop goes: the world steps while the rasteriser fills the last frame, which Draw then
    // presents before it hands this one over; a frame takes from one present to the next.
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.Step(1.0f / 60.0f);
        const auto stepped = std::chrono::steady_clock::now();
        fe->Draw(w, &zoo.Stick);
        const auto t1 = std::chrono::steady_clock::now();
        // The whole frame goes into ms and its simulation share into stepMs. What lies between the
        // two is drawing, plus any wait for the rasteriser to finish the frame before.
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        stepMs.push_back(std::chrono::duration<double, std::milli>(stepped - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The last frame drawn in the loop has not been presented yet. Presenting and finishing it
    // here puts its rasterising into the processor time read next.
    fe->Present();
    frontend::gl::Finish();
    const double cpuPerFrame =
        (ProcessCpuMs() - cpu0) / static_cast<double>(std::max<std::size_t>(ms.size(), 1));
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 =
        ms[std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.99))];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps_median"] = 1000.0 / median;
    state.counters["cpu_ms"] = cpuPerFrame;
    // The world's step alone: whether the slow frames come from the simulation or the drawing.
    std::sort(stepMs.begin(), stepMs.end());
    state.counters["step_median_ms"] = stepMs[stepMs.size() / 2];
    state.counters["step_p99_ms"] = stepMs[std::min(
        stepMs.size() - 1, static_cast<std::size_t>(static_cast<double>(stepMs.size()) * 0.99))];
    state.counters["renderers"] = fe->Stats().Renderers;
    state.counters["drawn"] = fe->Stats().Drawn;
    state.counters["draw_calls"] = fe->Stats().DrawCalls;
    state.counters["triangles"] = fe->Stats().Triangles;
    state.counters["ui_elements"] = fe->DrawnUIElements();
    state.counters["color_cleared"] = fe->Stats().ColorCleared ? 1 : 0;
    state.counters["ground_tiles"] = fe->Stats().GroundTiles;
    // One more frame, counted: how many times the opaque pass writes each pixel.
    fe->SetCountFragments(true);
    fe->Render(w, &zoo.Stick);
    fe->SetCountFragments(false);
    const Vector2 px = fe->DrawableSize();
    // Fragments divided by the pixels of the drawable. At 1280 x 720 that is 921,600 pixels, so
    // 1,843,200 fragments would give 2.0, each pixel written twice on average.
    const double writes = static_cast<double>(fe->Stats().OpaqueFragments) / (px.x * px.y);
    state.counters["opaque_writes_per_pixel"] = writes;
    gZooSummaries.push_back({park == game::GameType::Dinosaurs ? "GameDinosaurs" : "Game",
                             fe->Stats().Renderers, fe->Stats().Drawn, fe->Stats().DrawCalls,
                             fe->Stats().Triangles, median, p99, cpuPerFrame, writes});
}
// Builds the same zoo as BM_FinishedZoo but measures through TimePasses, whose waits after each
// pass would spoil the whole-frame figures. That is why the two are separate benchmarks.
void BM_FinishedZooPasses(benchmark::State& state, game::GameType park) {
    frontend::Frontend* fe = OpenFrontend();
    if (!fe) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    fe->SetKeepFrames(false);
    FinishedZoo zoo(park);
    if (!zoo.Error.empty()) {
        state.SkipWithError(zoo.Error.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state)
        ++frames;
    // The reference stays valid while other scenes are added, since a std::map does not move its
    // entries. The key is the scene name that main prints.
    auto& passes = gPassMs[park == game::GameType::Dinosaurs ? "finished GameDinosaurs" : "finished Game"];
    passes = TimePasses(*fe, *zoo.Park, &zoo.Stick, frames);
    for (auto& [pass, ms] : passes)
        state.counters[pass + "_ms"] = ms;
}

BENCHMARK_CAPTURE(BM_FinishedZoo, Game, game::GameType::Default)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinishedZoo, GameDinosaurs, game::GameType::Dinosaurs)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinishedZooPasses, Game, game::GameType::Default)->Iterations(200);
BENCHMARK_CAPTURE(BM_FinishedZooPasses, GameDinosaurs, game::GameType::Dinosaurs)->Iterations(200);

// Returns the exit code for main: 0 when all pictures are written, 1 at the first failure.
// Pictures saved before a failure stay in the folder.
int WriteScreenshots(const std::string& dir) {
    frontend::Frontend* fe = OpenFrontend();
    if (!fe) return 1;
    // The benchmarks switch this off; here the drawn frame has to be kept so that SaveScreenshot
    // can read it back.
    fe->SetKeepFrames(true);
    for (const auto& [park, name] : {std::pair{game::GameType::Default, "Game"},
                                     std::pair{game::GameType::Dinosaurs, "GameDinosaurs"}}) {
        FinishedZoo zoo(park);
        if (!zoo.Error.empty()) {
            std::fprintf(stderr, "bench_frontend: %s\n", zoo.Error.c_str());
            return 1;
        }
        for (int i = 0; i < 40; ++i) {
            zoo.Park->Step(1.0f / 60.0f);
            fe->Render(*zoo.Park, &zoo.Stick);
        }
        if (std::string e = fe->SaveScreenshot(dir + "/frontend-finished-" + name + ".png"); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
    }
    {
        // Each showcase lives in a block of its own, so its world is gone before the next one is
        // built.
        Showcase s;
        Build(s, 1500);
        for (int i = 0; i < 40; ++i) {
            s.world.Step(1.0f / 60.0f);
            fe->Render(s.world);
        }
        if (std::string e = fe->SaveScreenshot(dir + "/frontend-busy.png"); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
    }
    {
        Showcase s;
        Build(s);
        for (int i = 0; i < 40; ++i) { // let the confetti fly
            s.world.Step(1.0f / 60.0f);
            fe->Render(s.world);
        }
        if (std::string e = fe->SaveScreenshot(dir + "/frontend-scene.png"); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
    }
    {
        // Closer on the keeper and a buy zone, with the stick held as a thumb would.
        Showcase s;
        Build(s);
        auto* cam = Camera::Main(s.world);
        cam->GetTransform().SetPosition({-1.5f, 9, -12});
        cam->GetTransform().LookAt({-1.5f, 0, -3});
        // The stick is pressed and dragged 60 and 50 units away, and never released, so it is
        // still held when the picture is taken. Of the three showcase pictures this is the only
        // one that hands the stick to Render.
        s.stick.Press({300, 180});
        s.stick.Drag({360, 230});
        for (int i = 0; i < 20; ++i) {
            s.world.Step(1.0f / 60.0f);
            fe->Render(s.world, &s.stick);
        }
        if (std::string e = fe->SaveScreenshot(dir + "/frontend-interface.png"); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

// Written out in place of the library's macro because it takes a flag of its own and prints
// summaries after the run. The flag and its folder are removed before the library sees the
// arguments; a --screenshots at the very end, with no folder after it, is passed on. The loop
// starts at 0 because the library expects the program name first.
int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string shots;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            shots = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    // With a folder given only the pictures are made, and no benchmark runs.
    if (!shots.empty()) return WriteScreenshots(shots);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int cores = CoresAvailable();
    // Only benchmarks that ran have left an entry, so a filter on the command line shortens these
    // lists too. The frame rate comes from the median: 20 ms give 50 fps.
    for (const Summary& m : gSummaries)
        std::printf(
            "frame 1280x720, %d objects (%d drawn, %d draw calls), %d cores: median %.2f ms, p99 %.2f ms, "
            "%.0f fps, %.2f ms of processor time a frame\n",
            m.Objects, m.Drawn, m.DrawCalls, cores, m.Median, m.P99, 1000.0 / m.Median, m.CpuMs);
    for (const ZooSummary& z : gZooSummaries)
        std::printf(
            "finished zoo %s, window 1280x720, %d renderers (%d drawn, %d draw calls, %d triangles), %d "
            "cores: median %.2f ms, p99 %.2f ms, %.0f fps, %.2f ms of processor time a frame; the opaque "
            "pass "
            "writes each pixel %.2f times\n",
            z.Park, z.Renderers, z.Drawn, z.DrawCalls, z.Triangles, cores, z.Median, z.P99, 1000.0 / z.Median,
            z.CpuMs, z.WritesPerPixel);
    for (const auto& [scene, passes] : gPassMs) {
        std::printf("passes of the %s frame, each finished on its own (ms):", scene.c_str());
        for (const auto& [pass, ms] : passes)
            std::printf(" %s %.2f", pass.c_str(), ms);
        std::printf("\n");
    }
    return 0;
}
