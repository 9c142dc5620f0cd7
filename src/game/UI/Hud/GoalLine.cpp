/*
 * Turns the loop's current target into the HUD's goal text and fits the panel to it. LateUpdate
 * gathers the type, the price from PriceOf and the money in the wallet, and Describe makes the
 * words from these and the goal lines, without touching the scene. The type is the loop's current
 * one but the price comes from the announced target, so without an announced target only the title
 * is shown.
 */
#include "game/UI/Hud/GoalLine.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/BuyCode/BuyZone.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/GameLoopCode/GameTargets/WorkerTarget.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/UI/HudPlacement.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

GoalLineText GoalLine::Describe(const GoalLinesData& data, GameTargetType target, int price, int wallet,
                                bool inMenu) {
    GoalLineText out;
    if (target == GameTargetType::None) return out;
    const std::string* title = data.Find(target);
    // A target without a line of its own shows its enum name; an empty title would make LateUpdate
    // hide the visual.
    out.Title = title ? *title : std::string(ToString(target));
    if (price > 0) {
        // Having exactly the price already counts as ready; a negative wallet is shown as 0.
        if (wallet < price) {
            out.Progress = fmt::format("Collect ${}: {}/{}", price, std::max(wallet, 0), price);
            out.Hint = data.MoneyHint;
        } else {
            out.Progress = inMenu ? fmt::format("Ready: open the menu to pay ${}", price)
                                  : fmt::format("Ready: step on it to pay ${}", price);
        }
    }
    return out;
}

int GoalLine::PriceOf(const GameTarget& target) {
    // Tested first, so a WorkerTarget's own price wins over a BuyZone on the same object.
    if (const auto* menu = dynamic_cast<const WorkerTarget*>(&target)) return menu->TargetPrice();
    if (const BuyZone* zone = target.GetComponent<BuyZone>()) return zone->ToPay();
    return 0;
}

bool GoalLine::PaidInMenu(const GameTarget& target) {
    return dynamic_cast<const WorkerTarget*>(&target) != nullptr;
}

void GoalLine::LateUpdate() {
    if (!_gameLoop || !_data) return;
    const GameTargetType type = _gameLoop->CurrentTargetType;
    // Only the announced target of the current type tells a price; a passed one says nothing more.
    const GameTarget* target = _gameLoop->AnnouncedTarget();
    const int price = target ? PriceOf(*target) : 0;
    const int wallet = _wallet ? _wallet->Amount(CurrencyType::Dollar) : 0;
    _shown = Describe(*_data, type, price, wallet, target && PaidInMenu(*target));
    // The line makes way for what the target points at.
    if (auto* placement = GetComponent<HudPlacement>()) {
        // Cleared each frame so that no old point stays when the target goes or falls behind the
        // camera.
        placement->AvoidPoint.reset();
        const engine::Camera* camera = engine::Camera::Main(GetWorld());
        if (target && camera) {
            const engine::Vector3 p = camera->WorldToScreenPoint(target->GetTransform().Position());
            if (p.z > 0) placement->AvoidPoint = engine::Vector2(p.x, p.y);
        }
    }
    if (engine::SceneObject* visual = _visual.Get()) {
        const bool show = !_shown.Title.empty();
        if (visual->ActiveSelf() != show) visual->SetActive(show);
    }
    auto set = [](engine::Text* field, const std::string& text) {
        if (!field) return;
        if (field->Value() != text) field->SetText(text);
        // True when the active state is wrong: active with empty text, or inactive with some.
        if (field->Owner().ActiveSelf() == text.empty()) field->Owner().SetActive(!text.empty());
    };
    // The panel is as tall as the lines it shows.
    if (auto* rect = GetComponent<engine::UIRect>()) {
        // The title alone gives 92; with progress and hint it is 92 + 56 + 52 = 200.
        const float height = TitleRows + (_shown.Progress.empty() ? 0.0f : ProgressRows) +
                             (_shown.Hint.empty() ? 0.0f : HintRows);
        if (rect->SizeDelta.y != height) rect->SizeDelta.y = height;
    }
    set(_titleField.Get(), _shown.Title);
    set(_progressField.Get(), _shown.Progress);
    set(_hintField.Get(), _shown.Hint);
}

} // namespace game
