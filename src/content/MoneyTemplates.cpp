/*
 * Assembles the money side of the scene: pieces to spawn, the keeper's two pickup zones, the
 * on-screen counters and the floor zones where purchases are paid. Money and CashBundle only
 * return a template whose function does the building when it runs; the other public methods build
 * at once on what they are given. Much of the work is wiring, where one component is handed to
 * several others, such as the trigger listener of a buy zone.
 */
#include "content/MoneyTemplates.h"

#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/AnimatorCode/PickableAnimator.h"
#include "game/BuyCode/BuyZone.h"
#include "game/Interact/Interactable.h"
#include "game/Interact/InteractionZoneVisualizer.h"
#include "game/Logic/MoveEffectPlayer.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/RotatorToCamera.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyObjectsData.h"
#include "game/UI/MoneyCounterUI.h"
#include "game/Units/HeroCode/HeroMoneyCollector.h"
#include "game/Units/HeroCode/MoneyAttractor.h"

namespace content {

namespace {

// An unknown model name leaves the object without visuals and reports nothing. The 1.5 goes on the
// "Model" child, so a trigger on the root keeps its own size.
void Look(engine::World& world, engine::SceneObject& root, const ModelLibrary& models,
          const std::string& name) {
    // A little larger than life, so money reads from the high camera.
    if (const Model* model = models.Find(name))
        BuildModel(world, root.GetTransform(), *model).SetLocalScale(engine::Vector3(1.5f));
}

// Zones swell a little while the keeper stands in them.
const game::UniformScaleSettings& ZoneSwell() {
    // Static because callers get a reference, which has to stay valid after the call. All buy
    // zones share this one instance.
    static const game::UniformScaleSettings s{1.12f, 0.18f, engine::Ease::OutBack};
    return s;
}

// Adds a centred square image. The returned object always carries an Image, so BuildBuyZone can
// use the result of GetComponent without a null test.
engine::SceneObject& UiPart(engine::World& w, engine::Transform& parent, const char* name, float size,
                            const char* sprite, const engine::Color& color) {
    auto& o = w.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto& image = o.AddComponent<engine::Image>();
    image.Sprite = sprite;
    image.SetColor(color);
    return o;
}

} // namespace

engine::Template MoneyTemplates::Money(const game::MoneyKind& kind, const ModelLibrary& models,
                                       bool collectable) {
    // The function runs after this method has returned and holds `kind` and `models` by reference,
    // so both must outlive the template. `collectable` is copied.
    return {kind.Name, [&kind, &models, collectable](engine::SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                auto& trigger = root.AddComponent<engine::SphereCollider>();
                trigger.IsTrigger = true;
                // With the radius below, the ball reaches from 0.05 under the object's origin to
                // 0.65 over it.
                trigger.Center = {0, 0.3f, 0};
                trigger.Radius = 0.35f;
                Look(w, root, models, kind.Model);
                // A slow spin, a gentle pulse and a small bob: it reads as something to pick up.
                auto& idle = root.AddComponent<game::PickableAnimator>();
                idle._rotationType = game::PickableAnimator::RotationType::WorldAxis;
                idle._rotationSpeedsInDegreePerSecond = {0, 120, 0};
                idle.scaleMin = 0.94f;
                idle.scaleMax = 1.08f;
                // Pulse and bob have different cycle lengths, so they drift against each other:
                // 1.2 and 1.6 line up again only after 4.8.
                idle.scaleCycleDuration = 1.2f;
                idle.yOffsetAmplitude = 0.08f;
                idle.yOffsetCycleDuration = 1.6f;
                auto& money = root.AddComponent<game::Money>();
                money.CurrencyType = kind.Currency;
                money.CanBeCollected = collectable;
                money._moveSpeed = kind.MoveSpeed;
            }};
}

// Gives looks only, with no trigger, idle motion or Money component. The model name is copied into
// the function, but `models` is held by reference and must outlive the template.
engine::Template MoneyTemplates::CashBundle(const ModelLibrary& models, const std::string& model) {
    return {"CashBundle", [&models, model](engine::SceneObject& root) {
                engine::World::BuildScope scope(root.GetWorld());
                Look(root.GetWorld(), root, models, model);
            }};
}

// Meant to run once per keeper, as each call creates two more zone objects. The zones are separate
// children so that each has its own collider and listener, and both follow the keeper as he moves.
void MoneyTemplates::AddMoneyZones(engine::SceneObject& keeper, game::MoneyCounter& wallet,
                                   const game::MoneyCollectorSettings& settings) {
    engine::World& w = keeper.GetWorld();
    engine::World::BuildScope scope(w);
    // Tall balls centred at hip height: money lying on the ground or bobbing over it is inside.
    auto zone = [&](const char* name, float radius) -> game::TriggerListener& {
        auto& o = w.CreateObject(name, &keeper.GetTransform());
        o.GetTransform().SetLocalPosition({0, 0.4f, 0});
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.IsTrigger = true;
        c.Radius = radius;
        return o.AddComponent<game::TriggerListener>();
    };
    keeper.AddComponent<game::MoneyAttractor>().SetZone(zone("MoneyAttractZone", settings.AttractRadius));
    keeper.AddComponent<game::HeroMoneyCollector>().Setup(
        zone("MoneyCollectZone", settings.CollectRadius), wallet,
        {settings.DurationForAddFx, settings.PitchStep, settings.HapticPercentStep});
}

void MoneyTemplates::BuildMoneyCounters(engine::Transform& hud, game::MoneyCounter& wallet) {
    engine::World& w = hud.Owner().GetWorld();
    engine::World::BuildScope scope(w);
    struct Counter {
        const char* name;
        game::CurrencyType type;
        float top, width, height, iconSize, fontSize;
        const char* sprite;
        engine::Color color;
    };
    // Each row becomes one panel. The rows sit 130 apart, more than either panel's height (110 and
    // 90), so the panels do not overlap; keep that in mind when changing a height or adding a row.
    const Counter counters[] = {
        {"DollarCounter", game::CurrencyType::Dollar, -40, 420, 110, 96, 64, engine::Sprites::Coin,
         engine::Rgb(0xffcf3f)},
        {"DiamondCounter", game::CurrencyType::Diamond, -170, 300, 90, 76, 56, engine::Sprites::Diamond,
         engine::Rgb(0x6fe3ff)},
    };
    for (const Counter& c : counters) {
        auto& panel = w.CreateObject(c.name, &hud);
        panel.AddComponent<engine::UIRect>().Place({0, 1}, {40, c.top}, {c.width, c.height});
        auto& back = panel.AddComponent<engine::Image>();
        back.Sprite = engine::Sprites::RoundedRect;
        // Half the height rounds the ends completely: a panel 110 high gets a radius of 55.
        back.CornerRadius = c.height / 2;
        back.SetColor(engine::Rgb(0x3a2e4a, 0.8f)); // dark enough for white figures over a bright park
        auto& icon = w.CreateObject("Icon", &panel.GetTransform());
        icon.AddComponent<engine::UIRect>().Place({0, 0.5f}, {10, 0}, {c.iconSize, c.iconSize});
        auto& iconImage = icon.AddComponent<engine::Image>();
        iconImage.Sprite = c.sprite;
        iconImage.SetColor(c.color);
        auto& label = w.CreateObject("Amount", &panel.GetTransform());
        label.AddComponent<engine::UIRect>().Stretch(0, 0, 30, 0);
        auto& text = label.AddComponent<engine::Text>();
        text.FontSize = c.fontSize;
        text.HAlign = engine::HorizontalAlign::Right;
        panel.AddComponent<game::MoneyCounterUI>().Setup(wallet, c.type, text, &icon.GetTransform());
    }
}

// Three groups hang on `object`: the trigger volume on the object itself, the ring and disc on the
// ground, and the price label above. The volume's listener goes to both the visualizer and the
// BuyZone, so the two work from the same trigger. The returned zone belongs to `object`.
game::BuyZone& MoneyTemplates::BuildBuyZone(engine::SceneObject& object, GameContent& content,
                                            game::GameType park, const BuyZoneLook& look) {
    engine::World& w = object.GetWorld();
    engine::World::BuildScope scope(w);
    constexpr float Units = 200.0f;

    // The volume: a flat box over the ring, tall enough for the keeper's body.
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.IsTrigger = true;
    volume.Center = {0, 1.0f, 0};
    // A Diameter of 2 gives a box 1.6 wide and deep, from the ground up to 2.0. Its sides lie 0.8
    // from the middle and its corners about 1.13.
    volume.Size = {look.Diameter * 0.8f, 2.0f, look.Diameter * 0.8f};
    auto& listener = object.AddComponent<game::TriggerListener>();
    if (!look.PlaceName.empty()) object.AddComponent<game::NamedPlace>().Name = look.PlaceName;

    // On the ground: a bright ring round a soft blue disc.
    auto& ground = w.CreateObject("Ring", &object.GetTransform());
    ground.GetTransform().SetLocalPosition({0, 0.06f, 0});
    auto& ring = ground.AddComponent<engine::MeshRenderer>();
    ring.Mesh = engine::PrimitiveMesh::Ring;
    ring.Size = {look.Diameter, 1, look.Diameter};
    ring.RingInner = 0.86f;
    ring.SetColor(engine::Rgb(0xffffff, 0.95f));
    ring.GetMaterial().Unlit = true;
    // The disc hangs under the ring's object, so scaling that one transform swells both while the
    // trigger volume keeps its size. At 0.88 of the diameter it reaches under the ring, whose hole
    // is 0.86, so no gap shows; lying 0.005 lower keeps the two surfaces from flickering where
    // they overlap.
    auto& discObject = w.CreateObject("Disc", &ground.GetTransform());
    discObject.GetTransform().SetLocalPosition({0, -0.005f, 0});
    auto& disc = discObject.AddComponent<engine::MeshRenderer>();
    disc.Mesh = engine::PrimitiveMesh::Ring;
    disc.RingInner = 0.0f;
    disc.Size = {look.Diameter * 0.88f, 1, look.Diameter * 0.88f};
    disc.SetColor(engine::Rgb(0x7ad1ff, 0.5f));
    object.AddComponent<game::InteractionZoneVisualizer>().Setup(listener, ground.GetTransform(),
                                                                 ZoneSwell());

    // Above it: the price on a dark disc with a progress ring, facing the camera and bobbing gently.
    auto& label = w.CreateObject("PriceLabel", &object.GetTransform());
    // Over the keeper's head, so he never hides the price he is paying.
    label.GetTransform().SetLocalPosition({0, 3.0f, 0});
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // The label is laid out 200 units wide and shown 1.6 wide in the world, so one unit is 0.008
    // and the price's font size of 56 comes to about 0.45.
    canvas.WorldUnitsPerUnit = 1.6f / Units;
    label.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {Units, Units});
    label.AddComponent<game::RotatorToCamera>();
    // The first position repeats the label's own height of 3.0, so the bob starts where the label
    // stands; change the two together.
    label.AddComponent<game::MoveEffectPlayer>().Setup({0, 3.0f, 0}, {0, 3.15f, 0}, 0.9f,
                                                       engine::Ease::InOutSine);

    UiPart(w, label.GetTransform(), "Back", Units * 0.94f, engine::Sprites::Circle,
           engine::Rgb(0x3a2e4a, 0.6f));
    auto& track =
        UiPart(w, label.GetTransform(), "Track", Units, engine::Sprites::Ring, engine::Rgb(0xffffff, 0.3f));
    track.GetComponent<engine::Image>()->RingThickness = 0.16f;
    auto& progress =
        UiPart(w, label.GetTransform(), "Progress", Units, engine::Sprites::Ring, engine::Rgb(0x8be35a));
    auto& fill = *progress.GetComponent<engine::Image>();
    // Same size and thickness as the track, so the filled part covers it exactly. The ring starts
    // empty, and the Interactable below receives the pointer to it.
    fill.RingThickness = 0.16f;
    fill.Fill = engine::FillMethod::Radial360;
    fill.Origin = engine::FillOrigin::Top;
    fill.SetFillAmount(0.0f);
    const game::BuyZoneSettings& settings = content.Settings().Park(park).BuyZone;
    auto& icon = w.CreateObject("Icon", &label.GetTransform());
    icon.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 42}, {54, 54});
    auto& iconImage = icon.AddComponent<engine::Image>();
    // Any currency other than Diamond shows the coin. Sprites and tints repeat those in
    // BuildMoneyCounters, so a price looks like the counter of its currency; change them in both
    // places.
    const bool diamonds = settings.CurrencyType == game::CurrencyType::Diamond;
    iconImage.Sprite = diamonds ? engine::Sprites::Diamond : engine::Sprites::Coin;
    iconImage.SetColor(diamonds ? engine::Rgb(0x6fe3ff) : engine::Rgb(0xffcf3f));
    auto& priceObject = w.CreateObject("Price", &label.GetTransform());
    priceObject.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, -18}, {180, 70});
    // No text is set here. The lack flash and the BuyZone both receive this same field.
    auto& price = priceObject.AddComponent<engine::Text>();
    price.FontSize = 56;
    auto& flash = priceObject.AddComponent<game::MoneyLackVisualizer>();
    flash.SetTextField(price);
    flash.SetSettings(content.Settings().MoneyLack);

    auto& interactable = object.AddComponent<game::Interactable>();
    interactable.SetProgressFill(&fill);
    auto& zone = object.AddComponent<game::BuyZone>();
    zone.Setup(listener, &price, &flash, settings, look.Disposable);
    zone.SetSeller(look.Seller);
    return zone;
}

} // namespace content
