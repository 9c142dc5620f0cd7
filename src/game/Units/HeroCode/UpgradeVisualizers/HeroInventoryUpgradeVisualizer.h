#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "game/Animals/Animal.h"
#include "game/Settings/JumpSettings.h"
#include "game/Settings/PunchScaleSettings.h"
#include "game/UI/Menu/IUpgradeVisualizer.h"
#include "game/Units/HeroCode/InventoryPreviewAnimal.h"

#include <vector>

namespace engine {
class ParticleEffect;
class Transform;
} // namespace engine

namespace game {

class HeroAnimalsInventory;
class HeroMovement;
class MenuOpener;

/// Shows the player how many animals the keeper's stack holds: the keeper is placed at the menu spot
/// facing the camera, confetti flies, stand-in animals jump onto his stack until it is full, and after a
/// pause they pop away top first. Run by the tutorial's preview target, which listens to Finished.
class HeroInventoryUpgradeVisualizer : public engine::Component, public IUpgradeVisualizer {
public:
    struct References {
        engine::Transform* Hero = nullptr;
        engine::Transform* HeroModel = nullptr; ///< turned to face the camera
        HeroMovement* Movement = nullptr;       ///< off while the preview stages the keeper
        HeroAnimalsInventory* Inventory = nullptr;
        engine::Template TempAnimal;                ///< carries an InventoryPreviewAnimal
        engine::Template SpawnVfx;                  ///< optional puff where each stand-in appears
        engine::ParticleEffect* Confetti = nullptr; ///< optional, an effect already on the keeper
        JumpSettings MoveToInventory{0.8f, 0.35f, 1, engine::Ease::OutQuad};
        PunchScaleSettings DestroyPunch{engine::Vector3(0.35f), 0.35f, 8, 0.8f, engine::Ease::OutQuad};
        float StartSpawningDelay = 0.6f;
        float SpawnDelay = 0.3f;
        float FinishDelay = 0.9f;
    };
    void SetReferences(const References& refs);

    /// Raised when the preview ends: the keeper can move again (the last pops may still be playing).
    engine::Event<> Finished;

    /// The latest spot handed over (the park also hands its spot over when it is built).
    void SetMenuOpener(MenuOpener& opener) override;
    MenuOpener* GetMenuOpener() const { return _menuOpener.Get(); }

    /// Runs the preview; a call while one runs is ignored, and a switched-off keeper ends it at once.
    void Visualize();
    bool IsRunning() const { return _running; }
    /// The stand-ins of the current or last preview that still exist.
    int PreviewAnimalsAlive() const;

    void OnDisable() override;

private:
    engine::Routine Run();
    void PopAnimals();
    void End();

    References _refs;
    engine::Ref<HeroMovement> _movement;
    engine::Ref<MenuOpener> _menuOpener;
    std::vector<engine::Ref<Animal>> _spawnedAnimals;
    engine::RoutineHandle _run;
    bool _running = false;
    bool _lastArrived = false;
};

} // namespace game
