#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "game/Services/CoroutineService.h"
#include "game/UI/MoneyLackSettings.h"

namespace game {

/// Flashes a price text in the warning colour when the wallet is short.
class MoneyLackVisualizer : public engine::Component {
public:
    void SetTextField(engine::Text& text) { _textField = text; }
    /// Shared settings asset; it outlives the component.
    void SetSettings(const MoneyLackSettings& settings) { _settings = &settings; }

    void Start() override;
    /// A flash cut short by hiding (its way back dies with the delayed call) leaves the normal colour.
    void OnDisable() override;

    /// Fades the text to the effect colour and back ColoredDuration later; a new call restarts the flash.
    /// A hidden visualizer shows nothing: it could not bring the colour back.
    void ShowMoneyLack();
    /// True from a flash until its colour is back.
    bool Flashing() const { return _flashing; }

private:
    void TakeDefaults();
    engine::Ref<engine::Text> _textField;
    const MoneyLackSettings* _settings = nullptr;
    engine::Color _defaultTextColor{1};
    engine::Ref<CoroutineService> _coroutineService;
    bool _started = false;
    bool _flashing = false;
};

} // namespace game
