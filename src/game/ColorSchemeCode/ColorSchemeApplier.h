#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ColorSchemeCode/ColorSchemeSettings.h"

namespace game {

/// Gives one material slot of a rendered model the material of the current colour scheme.
///
/// A model's material list is the materials of the MeshRenderer components on the renderer's object, in
/// the order they were added (each primitive of a model is one slot); `materialIndex` picks the slot.
class ColorSchemeApplier : public engine::Component {
public:
    void Setup(engine::MeshRenderer& renderer, int materialIndex, const engine::Material& firstColorScheme,
               const engine::Material& secondColorScheme, ColorSchemeSettings& settings);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Writes the current scheme's material into the slot.
    void Apply();

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    int _materialIndex = 0;
    engine::Material _firstColorScheme;
    engine::Material _secondColorScheme;
    ColorSchemeSettings* _colorSchemeSettings = nullptr; // a settings asset that outlives every scene
    engine::EventToken _changed;
};

} // namespace game
