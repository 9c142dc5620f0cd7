/*
 * Small helpers the activity builders share: child objects, trigger zones, library models and
 * countdown labels. They add to objects the world owns and return references, so the caller has
 * nothing to free. Countdown is itself put together from Child calls.
 */
#include "content/ActivitiesParts.h"
#include "content/ModelLibrary.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/Logic/TriggerListener.h"
#include "game/UI/DigitalTimer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

SceneObject& Child(engine::World& w, Transform& parent, const char* name, const Vector3& local) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(local);
    return o;
}

// The sphere is centred 0.8 above the object, so its reach at the object's own height is a little
// less than the radius: with kZoneRadius of 1.6 it is about 1.39.
game::TriggerListener& Zone(SceneObject& o, float radius) {
    auto& c = o.AddComponent<engine::SphereCollider>();
    c.IsTrigger = true;
    c.Radius = radius;
    c.Center = {0, 0.8f, 0};
    return o.AddComponent<game::TriggerListener>();
}

// A null library and an unknown name end the same way: the parent stays without a model and the
// caller carries on.
void Look(engine::World& w, Transform& parent, const ModelLibrary* models, const std::string& name) {
    const content::Model* m = models ? models->Find(name) : nullptr;
    if (!m) {
        engine::Log::Warning("park: no model \"" + name + "\"");
        return;
    }
    BuildModel(w, parent, *m);
}

// A "M:SS" label over a stand, facing the camera.
game::DigitalTimer& Countdown(engine::World& w, Transform& parent, float height, SceneObject* owner) {
    // The label hangs under parent in either case; owner decides only which object carries the
    // timer component, with parent's own object as the fallback.
    SceneObject& o = Child(w, parent, "Countdown", {0, height, 0});
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // At this scale the 220 by 90 panel measures 2.2 by 0.9 world units.
    canvas.WorldUnitsPerUnit = 1.0f / 100.0f;
    o.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {220, 90});
    SceneObject& back = Child(w, o.GetTransform(), "Back");
    back.AddComponent<engine::UIRect>().Stretch();
    auto& image = back.AddComponent<engine::Image>();
    image.Sprite = engine::Sprites::RoundedRect;
    image.SetColor(engine::Rgb(0x26262e, 0.8f));
    SceneObject& label = Child(w, o.GetTransform(), "Label");
    label.AddComponent<engine::UIRect>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.FontSize = 64;
    text.SetColor(engine::Rgb(0xffd23f));
    // The timer sits beside the panel it switches: plate and digits come and go together.
    auto& timer = (owner ? *owner : parent.Owner()).AddComponent<game::DigitalTimer>();
    timer.SetTextField(text);
    timer.SetPanel(o);
    return timer;
}

} // namespace content
