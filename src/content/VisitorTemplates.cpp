#include "content/VisitorTemplates.h"

#include "content/ModelLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Units/AI/UnitModel.h"
#include "game/Units/UnitAnimator.h"
#include "game/Units/UnitPoseAnimator.h"

namespace content {

namespace {

constexpr float kVisitorScale = 1.15f; // a touch larger than life, like the keeper, to read from above

struct BuiltModel {
    engine::Transform* Root = nullptr;
    engine::Transform* Hold = nullptr;
};

// The look's parts under a "Model" child; missing looks leave an empty model (content is checked at
// start-up, so that only happens in bare test worlds).
BuiltModel BuildLook(engine::World& world, engine::Transform& parent, const ModelLibrary& models,
                     const std::string& look) {
    BuiltModel out;
    if (const Model* m = models.Find(look)) {
        out.Root = &BuildModel(world, parent, *m);
    } else {
        out.Root = &world.CreateObject("Model", &parent).GetTransform();
    }
    out.Root->SetLocalScale(engine::Vector3(kVisitorScale));
    out.Hold = out.Root->Find("Body/HoldPoint");
    if (!out.Hold) out.Hold = out.Root->Find("HoldPoint");
    if (!out.Hold) {
        auto& hold = world.CreateObject("HoldPoint", out.Root);
        hold.GetTransform().SetLocalPosition({0, 0.85f, 0.45f});
        out.Hold = &hold.GetTransform();
    }
    return out;
}

} // namespace

const std::vector<std::string>& VisitorLooks() {
    static const std::vector<std::string> looks{
        "VisitorDad",     "VisitorMum",     "VisitorBoy",    "VisitorGirl",   "VisitorGrandpa", "VisitorGrandma",
        "VisitorStudent", "VisitorHiker",   "VisitorArtist", "VisitorRunner", "VisitorTourist", "VisitorBusiness"};
    return looks;
}

VisitorBody BuildVisitorBody(engine::SceneObject& root, const ModelLibrary& models,
                             game::ModelsStyleSettings* style, const game::UnitModelsData* secondModels) {
    engine::World& w = root.GetWorld();
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.Speed = 2.4f;
    agent.AngularSpeed = 540.0f;
    agent.Acceleration = 12.0f;
    agent.StoppingDistance = 0.05f;
    auto& body = root.AddComponent<engine::CapsuleCollider>();
    body.IsTrigger = true;
    body.Radius = 0.3f;
    body.Height = 1.8f;
    body.Center = {0, 0.9f, 0};

    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(game::UnitAnimatorControllers::Unit());
    auto& driver = root.AddComponent<game::UnitAnimator>();
    driver.SetAnimator(&animator);

    const auto& looks = VisitorLooks();
    const std::string& look =
        looks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(looks.size())))];
    BuiltModel model = BuildLook(w, root.GetTransform(), models, look);
    root.AddComponent<game::UnitPoseAnimator>().Setup(animator, *model.Root);

    auto& emoji = w.CreateObject("EmojiPoint", &root.GetTransform());
    emoji.GetTransform().SetLocalPosition({0, 2.6f, 0});

    VisitorBody out;
    out.Refs.DefaultModel = model.Root;
    out.Refs.HasSecondModel = false;
    out.Refs.ModelsStyleSettings = style;
    out.Refs.UnitModelsData = secondModels;
    out.Model = model.Root;
    out.HoldPoint = model.Hold;
    out.EmojiPoint = &emoji.GetTransform();
    return out;
}

engine::Template VisitorModelTemplate(const ModelLibrary& models, const std::string& look) {
    return {look, [&models, look](engine::SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                auto& animator = root.AddComponent<engine::Animator>();
                animator.SetController(game::UnitAnimatorControllers::Unit());
                auto& driver = root.AddComponent<game::UnitAnimator>();
                driver.SetAnimator(&animator);
                BuiltModel model = BuildLook(w, root.GetTransform(), models, look);
                root.AddComponent<game::UnitPoseAnimator>().Setup(animator, *model.Root);
                auto& unitModel = root.AddComponent<game::UnitModel>();
                unitModel.Animator = driver;
                unitModel.CustomerHoldingPoint = *model.Hold;
                unitModel.BringerHoldingPoint = *model.Hold;
            }};
}

} // namespace content
