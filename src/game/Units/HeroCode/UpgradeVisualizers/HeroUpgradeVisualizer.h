#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/Menu/IUpgradeVisualizer.h"

#include <vector>

namespace engine {
class ParticleEffect;
}

namespace game {

class EmojiPlayer;
class HeroUpgrade;
class HeroUpgradesData;
class MenuOpener;
class SfxPlayService;
struct EmojisData;

/// Celebrates the keeper's purchases once the menu closes: a chance of an emote and, unless the ring grew
/// (the ring's scaler has its own show), confetti with a sound.
class HeroUpgradeVisualizer : public engine::Component, public IUpgradeVisualizer {
public:
    struct References {
        HeroUpgradesData* Upgrades = nullptr;
        game::EmojiPlayer* EmojiPlayer = nullptr;     ///< optional
        const game::EmojisData* EmojisData = nullptr; ///< optional
        engine::ParticleEffect* Vfx = nullptr;        ///< an effect already under the keeper
    };
    void SetReferences(const References& refs) { _refs = refs; }

    void SetMenuOpener(MenuOpener& opener) override;
    /// How many shows ran (read by tests and the state snapshot).
    int Shows() const { return _shows; }
    bool ConfettiPlayed() const { return _confettiPlays > 0; }
    int ConfettiPlays() const { return _confettiPlays; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUpgraded(HeroUpgrade& upgrade);
    void OnClosed();
    void Show(bool zoneScaleUpgraded);

    References _refs;
    SfxPlayService* _sfx = nullptr;
    engine::Ref<MenuOpener> _menuOpener;
    engine::EventToken _closed;
    std::vector<engine::EventToken> _tokens; ///< one per track, in the order of Upgrades()
    bool _upgraded = false;
    bool _zoneScaleUpgraded = false;
    int _shows = 0;
    int _confettiPlays = 0;
};

} // namespace game
