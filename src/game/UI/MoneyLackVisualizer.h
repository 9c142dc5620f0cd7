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

    /// Fades the text to the effect colour and back ColoredDuration later; a new call restarts the flash.
    void ShowMoneyLack();

private:
    void TakeDefaults();
    engine::Ref<engine::Text> _textField;
    const MoneyLackSettings* _settings = nullptr;
    engine::Color _defaultTextColor{1};
    engine::Ref<CoroutineService> _coroutineService;
    bool _started = false;
};

} // namespace game
