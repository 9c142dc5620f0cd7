#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "game/Types/CurrencyType.h"
#include "game/Types/GameTargetType.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace game {

class MoneyCounter;
class MoneyLackVisualizer;
class PointerUI;
class SfxPlayService;
class Tab;

/// The content of one tab of the menu; shown means its tab is the one open.
class TabContent : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _visual;
    engine::Event<bool> StateChanged;

    bool Active() const;
    void Show();
    void Hide();
};

/// A tab of the menu: its button face, its content, and the pointer and dimming overlay the menu target
/// uses to point at it.
class Tab : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Visual;
    engine::Ref<PointerUI> Pointer;
    engine::Ref<engine::SceneObject> Fade;
    engine::Ref<game::TabContent> TabContent;
    engine::Ref<engine::Image> _tabBackground;
    engine::Color _activeColor{1};
    engine::Color _inactiveColor{1};

    void Activate();
    void DeActivate();
    /// Drawn above its sibling tabs.
    void SetOnTop();
};

/// A block of the menu that buys something the game loop may ask for, so the menu target can point at it.
class ITargetBlockUI : public engine::Component {
public:
    engine::Event<GameTargetType> Bought;
    GameTargetType TargetType = GameTargetType::None;
    engine::Ref<PointerUI> Pointer;
    engine::Ref<engine::SceneObject> Fade;
    engine::Ref<engine::SceneObject> Obj;
    engine::Ref<game::Tab> Tab;

    void SetOnTop();
    /// The price of the next purchase and whether there is one at all.
    virtual int Price() const = 0;
    virtual bool CanBuyMore() const = 0;
    /// The name of the buy button (input scripts and the autoplayer tap it).
    std::string BuyButtonName() const;

    // Wiring shared by every block (the template sets these).
    CurrencyType _currencyType = CurrencyType::Dollar;
    MoneyCounter* _moneyCounter = nullptr;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _maxLevelButton;
    engine::Ref<engine::Text> _costField;
    engine::Ref<engine::Text> _levelField;
    engine::Ref<engine::Text> _titleField;
    engine::Ref<engine::Image> _icon;
    engine::Ref<MoneyLackVisualizer> _moneyLackVisualizer;

    /// Greys the buy button while the wallet cannot pay.
    void Update() override;

protected:
    /// The click: pays and buys when the wallet holds the price, else the warning and the price flash.
    void OnBuyClicked();
    virtual void Buy() = 0;
    void PlayBuyEffects();
    void SubscribeButton();
    void UnsubscribeButton();
    engine::Ref<SfxPlayService> _sfx;

private:
    engine::EventToken _click;
};

} // namespace game
