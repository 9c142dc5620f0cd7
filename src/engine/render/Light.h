#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class World;

/// The sun: a directional light shining along its object's forward axis, with hemisphere ambient light
/// (sky colour from above, ground colour from below) so shaded sides stay soft and colourful.
class Light final : public Component {
public:
    Color LightColor = Rgb(0xfff4e0);
    float Intensity = 0.75f;
    Color AmbientSky = Rgb(0xc8dcff);
    Color AmbientGround = Rgb(0xd8c8b0);
    float AmbientIntensity = 0.5f;
    float ShadowStrength = 0.35f; ///< darkness of the blob shadows, 0 to 1

    /// Unit vector the light travels along.
    Vector3 Direction() const;

    /// The first enabled light of the world, or nullptr (the renderer then uses a default sun).
    static Light* Main(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
