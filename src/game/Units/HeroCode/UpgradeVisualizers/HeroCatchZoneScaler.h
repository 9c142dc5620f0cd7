#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Menu/IUpgradeVisualizer.h"

#include <optional>

namespace engine {
class ParticleEffect;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class CoroutineService;
class MenuOpener;
struct HeroCatchZoneSettings;

/// Keeps the keeper's catch ring at the bought size. Outside the menu a change applies at once; a size
/// bought in the menu is shown after it closes as a ring that grows to its new size and then hides.
class HeroCatchZoneScaler : public engine::Component, public IUpgradeVisualizer {
public:
    struct References {
        HeroCatchZoneSettings* Settings = nullptr;
        engine::Transform* CatchZone = nullptr; ///< scaled uniformly (its trigger grows with it)
        engine::SceneObject* CatchZoneModel = nullptr;
        engine::ParticleEffect* Vfx = nullptr; ///< optional, played when the growth starts
        float Duration = 0.8f;
        float StartDelay = 0.3f;
        float HideDelay = 1.0f;
    };
    void SetReferences(const References& refs) { _refs = refs; }

    void SetMenuOpener(MenuOpener& opener) override;
    /// A purchase waits for the menu to close.
    bool HasPendingScale() const { return _upgraded && _newScale.has_value(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChanged();
    void OnClosed();
    void Grow(float scale);

    References _refs;
    CoroutineService* _coroutines = nullptr;
    engine::Ref<MenuOpener> _menuOpener;
    engine::EventToken _changed, _closed;
    bool _upgraded = false;
    std::optional<float> _newScale;
};

} // namespace game
