/*
 * Builds the signs of a room: the crate and badge that mark whether its animal is known, and the
 * signpost for buying the next size. BuildMystery adds the visualizer to the root's owner and
 * sorts the two objects into its closed and opened lists. BuildSizeSign gathers the parts of an
 * existing buy zone under one model object, so that a single switch shows or hides them all.
 */
#include "content/RoomParts.h"
#include "content/RoomTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/UnknownAnimalRoomVisualizer.h"
#include "game/Logic/RotatorToCamera.h"
#include "game/Logic/ScaleEffectPlayer.h"

namespace content {

using engine::SceneObject;
using engine::Transform;

void BuildMystery(const RoomLook& look, Transform& root, game::AnimalRoom& room, engine::ISaveStore* store,
                  const RoomSizeLook& largest) {
    auto& visualizer = root.Owner().AddComponent<game::UnknownAnimalRoomVisualizer>();
    visualizer._animalRoom = room;
    visualizer._store = store;
    // The question mark hangs under the crate, so the closed list needs just this one object to
    // cover both.
    SceneObject& crate = look.Object(RoomNames::UnknownLook, root, {0, 0, 0.4f});
    look.Place(crate.GetTransform(), "RoomCrate");
    SceneObject& mark = look.Object("Question", crate.GetTransform(), {0, 1.55f, 0});
    auto& canvas = mark.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.WorldUnitsPerUnit = 0.012f;
    mark.AddComponent<game::RotatorToCamera>();
    // Makes the question mark swell and shrink between 0.9 and 1.15 of its size.
    mark.AddComponent<game::ScaleEffectPlayer>().Setup(engine::Vector3(0.9f), engine::Vector3(1.15f), 0.5f,
                                                       engine::Ease::InOutSine);
    SceneObject& label = look.Object("Label", mark.GetTransform());
    label.AddComponent<engine::UIRect>().SizeDelta = {120, 120};
    auto& text = label.AddComponent<engine::Text>();
    text.FontSize = 96.0f;
    text.SetText("?");
    visualizer._closedUniqObjs.emplace_back(crate);

    // The badge hangs on the front of the gate's sign, face out.
    SceneObject& badge = look.Object(RoomNames::KnownLook, root,
                                     {0, RoomShape::FenceHeight * 1.5f, -largest.Area.y * 0.5f - 0.08f});
    // The sign stands 0.08 outside the largest size's front fence: for a depth of 6 that is z
    // -3.08.
    look.Place(badge.GetTransform(), "RoomKindBadge");
    badge.GetTransform().SetLocalEulerAngles({90, 0, 0});
    visualizer._openedUniqObjs.emplace_back(badge);
}

SceneObject& BuildSizeSign(const RoomLook& look, Transform& place) {
    SceneObject& model = look.Object("Model", place);
    // Both parts must hang under place before this call, which is why SizePlace runs BuildBuyZone
    // first. A part that is not found is passed over.
    for (const char* part : {"Ring", "PriceLabel"})
        if (Transform* t = place.Find(part)) t->SetParent(&model.GetTransform(), false);
    look.Place(model.GetTransform(), "RoomSizeSign");
    model.SetActive(false);
    return model;
}

} // namespace content
