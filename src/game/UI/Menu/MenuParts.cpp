/*
 * Holds the shared behaviour of tabs and purchase cards. A click on a buy button goes through
 * OnBuyClicked, which checks that something is left to buy and that the wallet covers the price,
 * then calls the card's Buy or gives the warning. Update colours the button by the same price
 * test, so its look matches what a click will do.
 */
#include "game/UI/Menu/MenuParts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/UI/MoneyLackVisualizer.h"
#include "game/UI/PointerUI.h"

namespace game {

namespace {
// Dark enough for the white price and caption to read at 4.5:1.
const engine::Color kBuyColor = engine::Rgb(0x2a7d34);
const engine::Color kShortColor = engine::Rgb(0x6e6878);
} // namespace

bool TabContent::Active() const {
    return _visual && _visual->ActiveSelf();
}

void TabContent::Show() {
    if (_visual) _visual->SetActive(true);
    StateChanged.Raise(true);
}

void TabContent::Hide() {
    if (_visual) _visual->SetActive(false);
    StateChanged.Raise(false);
}

// Leaves other tabs alone: whoever switches must deactivate the old one, as Menu::Init does.
void Tab::Activate() {
    if (_tabBackground) _tabBackground->SetColor(_activeColor);
    if (TabContent) TabContent->Show();
}

void Tab::DeActivate() {
    if (_tabBackground) _tabBackground->SetColor(_inactiveColor);
    if (TabContent) TabContent->Hide();
}

void Tab::SetOnTop() {
    GetTransform().SetSiblingIndex(1 << 30);
}

void ITargetBlockUI::SetOnTop() {
    engine::Transform& t = Obj ? Obj->GetTransform() : GetTransform();
    t.SetSiblingIndex(1 << 30);
}

std::string ITargetBlockUI::BuyButtonName() const {
    return _buyButton ? _buyButton->Owner().Name() : std::string();
}

void ITargetBlockUI::Update() {
    if (!_buyButton || !_moneyCounter || !_moneyCounter->Has(_currencyType)) return;
    // A short wallet changes only the colour, so the button still takes clicks and can show the
    // lack of money.
    if (auto* image = _buyButton->Owner().GetComponent<engine::Image>())
        image->SetColor(_moneyCounter->Amount(_currencyType) >= Price() ? kBuyColor : kShortColor);
}

void ITargetBlockUI::SubscribeButton() {
    if (!_sfx) _sfx.Reset(ServiceLocator::Get<SfxPlayService>());
    // A card already subscribed is left as it is; a second subscription would run the purchase
    // twice per click.
    if (_buyButton && !_click) _click = _buyButton->Clicked.Subscribe([this] { OnBuyClicked(); });
}

void ITargetBlockUI::UnsubscribeButton() {
    if (_buyButton) _buyButton->Clicked.Unsubscribe(_click);
}

void ITargetBlockUI::OnBuyClicked() {
    if (auto* haptics = ServiceLocator::Get<HapticService>()) haptics->PlayClickHaptic();
    if (!CanBuyMore() || !_moneyCounter) return;
    // The price is paid in full or not at all.
    if (_moneyCounter->Amount(_currencyType) >= Price()) {
        Buy();
        return;
    }
    if (_sfx) _sfx->Play(_sfx->SfxData->Warning);
    if (_moneyLackVisualizer) _moneyLackVisualizer->ShowMoneyLack();
}

void ITargetBlockUI::PlayBuyEffects() {
    if (_sfx) _sfx->Play(_sfx->SfxData->Buy);
    // The card pops: the interface has no particles, so the purchase shows as a punch of the card.
    engine::Transform& card = Obj ? Obj->GetTransform() : GetTransform();
    // A second purchase can come while the last punch is still running. Ending it and resetting
    // the scale makes each punch start from 1, so the card does not keep a distorted size.
    engine::Tweens::Kill(card, true);
    card.SetLocalScale({1, 1, 1});
    engine::Tweens::PunchScale(card, {0.08f, 0.08f, 0}, 0.3f, 6, 0.6f);
}

} // namespace game
