/*
 * Purchases made while the menu is open set two flags, and the menu's Closed event turns them into
 * one show, however many levels were bought. The track subscriptions last from OnEnable to
 * OnDisable, while the one to Closed is taken by the first SetMenuOpener and kept until OnDestroy.
 */
#include "game/Units/HeroCode/UpgradeVisualizers/HeroUpgradeVisualizer.h"

#include "engine/render/ParticleEffect.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/EmojiPlayer.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"

namespace game {

void HeroUpgradeVisualizer::Awake() {
    _sfx = ServiceLocator::Get<SfxPlayService>();
}

void HeroUpgradeVisualizer::OnEnable() {
    if (!_refs.Upgrades) return;
    _tokens.clear();
    for (HeroUpgrade* track : _refs.Upgrades->Upgrades())
        _tokens.push_back(track->Upgraded.Subscribe([this](HeroUpgrade& u) { OnUpgraded(u); }));
}

void HeroUpgradeVisualizer::OnDisable() {
    if (!_refs.Upgrades) return;
    const std::vector<HeroUpgrade*> tracks = _refs.Upgrades->Upgrades();
    // Tokens pair with tracks by index, because OnEnable filled them in the same order. The second
    // bound covers tracks that were never subscribed, as when the references came after OnEnable.
    for (std::size_t i = 0; i < tracks.size() && i < _tokens.size(); ++i)
        tracks[i]->Upgraded.Unsubscribe(_tokens[i]);
    _tokens.clear();
}

void HeroUpgradeVisualizer::OnDestroy() {
    if (_menuOpener) _menuOpener->Closed.Unsubscribe(_closed);
}

void HeroUpgradeVisualizer::SetMenuOpener(MenuOpener& opener) {
    // The first spot is kept: a park has one, and its Closed is what ends a visit.
    if (_menuOpener) return;
    _menuOpener = opener;
    _closed = opener.Closed.Subscribe([this] { OnClosed(); });
}

void HeroUpgradeVisualizer::OnUpgraded(HeroUpgrade& upgrade) {
    // Level changes outside a menu visit, such as a reset, also raise Upgraded but are not
    // celebrated.
    if (!_menuOpener || !_menuOpener->IsOpened()) return;
    _upgraded = true;
    if (upgrade.Row().ShownByRing) _zoneScaleUpgraded = true;
}

void HeroUpgradeVisualizer::OnClosed() {
    if (!_upgraded) return;
    Show(_zoneScaleUpgraded);
    _upgraded = false;
    _zoneScaleUpgraded = false;
}

void HeroUpgradeVisualizer::Show(bool zoneScaleUpgraded) {
    ++_shows;
    if (_refs.EmojiPlayer && _refs.EmojisData) _refs.EmojiPlayer->TryShowEmoji(*_refs.EmojisData);
    // One ring purchase in the visit holds back the confetti and sound, even when other tracks
    // were bought too.
    if (zoneScaleUpgraded) return;
    ++_confettiPlays;
    if (_sfx && _sfx->SfxData) _sfx->Play(_sfx->SfxData->Confetti);
    if (_refs.Vfx) _refs.Vfx->Play();
}

} // namespace game
