/*
 * Puts one of two materials on a chosen mesh renderer, according to FirstColorScheme in the shared
 * settings, and does so again whenever the settings raise Changed.
 */
#include "game/ColorSchemeCode/ColorSchemeApplier.h"

#include "engine/core/SceneObject.h"

namespace game {

void ColorSchemeApplier::Setup(engine::MeshRenderer& renderer, int materialIndex,
                               const engine::Material& firstColorScheme,
                               const engine::Material& secondColorScheme, ColorSchemeSettings& settings) {
    // Set up after OnEnable (outside a build scope): move the subscription to the new settings.
    const bool listening = IsActiveAndEnabled();
    // Must run before the fields change, since OnDisable unsubscribes from whatever
    // _colorSchemeSettings points to.
    if (listening) OnDisable();
    _meshRenderer = renderer;
    _materialIndex = materialIndex;
    _firstColorScheme = firstColorScheme;
    _secondColorScheme = secondColorScheme;
    _colorSchemeSettings = &settings;
    if (listening) OnEnable();
    // Before Awake nothing is applied here, because Awake does it.
    if (IsAwake()) Apply();
}

void ColorSchemeApplier::Awake() {
    Apply();
}

void ColorSchemeApplier::OnEnable() {
    if (_colorSchemeSettings) _changed = _colorSchemeSettings->Changed.Subscribe([this] { Apply(); });
}

void ColorSchemeApplier::OnDisable() {
    if (_colorSchemeSettings) _colorSchemeSettings->Changed.Unsubscribe(_changed);
}

void ColorSchemeApplier::Apply() {
    if (!_colorSchemeSettings || !_meshRenderer) return;
    const engine::Material& material =
        _colorSchemeSettings->FirstColorScheme ? _firstColorScheme : _secondColorScheme;
    // The index counts the MeshRenderer components on the renderer's object. With three of them, 0
    // to 2 are valid; any other index leaves the materials as they are.
    auto slots = _meshRenderer->Owner().GetComponents<engine::MeshRenderer>();
    if (_materialIndex < 0 || _materialIndex >= static_cast<int>(slots.size())) return;
    slots[static_cast<std::size_t>(_materialIndex)]->SetMaterial(material);
}

} // namespace game
