#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class FocusScope;

enum class CanvasMode {
    ScreenSpaceOverlay, ///< covers the window, drawn over the world
    WorldSpace,         ///< hangs at its object's position, always facing the camera, shrinking with distance
};

/// Root of an interface tree: every descendant with an Image, Text or Button is laid out and drawn under it.
///
/// Screen scaling: layouts are authored in canvas units against ReferenceResolution (a 1080 x 1920
/// portrait phone by default). One canvas unit is ScaleFactor(screen) pixels, where the scale is the
/// geometric blend of screenWidth / refWidth and screenHeight / refHeight by MatchWidthOrHeight
/// (0 = match width, 1 = match height, the default: a landscape desktop window then shows the phone's
/// element sizes at its own height and spreads corner-anchored elements across the wider screen).
///
/// World-space canvases: the pivot of the canvas object's UIRect sits at the object's world position
/// plus WorldOffset; one canvas unit is WorldUnitsPerUnit world units at that depth, so labels, progress
/// rings and arrows follow their objects and face the camera. They are drawn before (under) overlay
/// canvases, far ones first; overlays are drawn by ascending SortOrder.
class Canvas final : public Component {
public:
    CanvasMode Mode = CanvasMode::ScreenSpaceOverlay;
    int SortOrder = 0;                       ///< higher is drawn later (on top), among its mode
    Vector2 ReferenceResolution{1080, 1920}; ///< canvas units of the reference screen
    float MatchWidthOrHeight = 1.0f;         ///< 0 width .. 1 height
    float WorldUnitsPerUnit = 0.01f;         ///< world-space: world size of one canvas unit
    Vector3 WorldOffset{0, 0, 0};            ///< world-space: added to the object's world position

    /// Pixels per canvas unit of an overlay canvas on a screen of `screenSize` pixels.
    float ScaleFactor(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    // What the layout asks of the canvas's ancestors every frame, kept until the hierarchy or the
    // activity of a canvas or focus scope changes (UISystem::Layout checks the stamps).
    std::uint64_t _ancestryStructure = ~std::uint64_t(0), _ancestryActivity = 0;
    bool _nested = false;              ///< under another enabled canvas, laid out as part of it
    FocusScope* _outerScope = nullptr; ///< the innermost shown scope the canvas object sits in
};

} // namespace engine
