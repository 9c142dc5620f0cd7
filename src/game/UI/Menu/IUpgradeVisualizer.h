#pragma once

namespace game {

class MenuOpener;

/// A component on the keeper that shows upgrades bought at a menu spot once the menu is closed; the spot
/// hands itself over when the keeper steps on it.
class IUpgradeVisualizer {
public:
    virtual ~IUpgradeVisualizer() = default;
    virtual void SetMenuOpener(MenuOpener& opener) = 0;
};

} // namespace game
