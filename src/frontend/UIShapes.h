#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace frontend {

using Polygon = std::vector<engine::Vector2>;

/// One part of a drawn sprite, in the element's own space (canvas units): a filled convex polygon or a
/// stroked polyline. `Shade` multiplies the image colour (darker details on icons).
struct ShapePart {
    Polygon Points;
    bool Stroke = false;
    bool Closed = false;
    float Width = 0; ///< stroke width, canvas units
    float Shade = 1.0f;
};

/// A half-plane: the points p with dot(Normal, p) >= Offset.
struct HalfPlane {
    engine::Vector2 Normal;
    float Offset;
};
/// A convex region as the intersection of half-planes (none = everything).
using ConvexRegion = std::vector<HalfPlane>;

/// The parts of sprite `name` filling the rectangle [min, max] (icons keep their aspect, centred).
/// Unknown names draw as a rectangle.
std::vector<ShapePart> BuildSprite(const engine::Image& image, engine::Vector2 min, engine::Vector2 max);

/// The visible share of an image of the given fill as a union of convex regions; empty when nothing
/// shows, one empty region when everything does. Radial fills go around the rectangle's centre.
std::vector<ConvexRegion> FillRegions(engine::FillMethod method, engine::FillOrigin origin, bool clockwise,
                                      float amount, engine::Vector2 min, engine::Vector2 max);

/// The angles (degrees, counter-clockwise from +x, lo <= hi) that a radial fill of `amount` covers.
void RadialRange(engine::FillOrigin origin, bool clockwise, float amount, float& lo, float& hi);

/// Sutherland-Hodgman against one half-plane (convex in, convex out).
Polygon Clip(const Polygon& poly, const HalfPlane& plane);
Polygon Clip(Polygon poly, const ConvexRegion& region);
/// The runs of a polyline that lie inside the region (points outside are dropped, runs split there).
std::vector<Polygon> ClipPolyline(const Polygon& line, bool closed, const ConvexRegion& region);

/// Area of a simple polygon (positive either way round).
float Area(const Polygon& poly);

/// Points of an ellipse arc in the rectangle, angles in degrees counter-clockwise from +x.
Polygon Arc(engine::Vector2 centre, engine::Vector2 radii, float fromDegrees, float toDegrees, int segments);

} // namespace frontend
