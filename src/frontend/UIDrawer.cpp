/*
 * Turns UI elements into ImGui draw list commands. Draw goes through the elements in order and
 * passes each to the image, text and focus helpers, which share the screen height it stores.
 * Element coordinates have y pointing up and ImGui's point down, so each helper subtracts y from
 * that height. Images are built as shape parts, cut to their fill amount and then filled or
 * stroked. DrawStick stands apart and takes the screen size itself.
 */
#include "frontend/UIDrawer.h"

#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/UIShapes.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

namespace frontend {

using namespace engine;

namespace {

ImU32 ToU32(Color c) {
    c = glm::clamp(c, Color(0.0f), Color(1.0f));
    return IM_COL32(static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
                    static_cast<int>(c.z * 255.0f + 0.5f), static_cast<int>(c.w * 255.0f + 0.5f));
}

// A shade of 1 keeps the colour, 0.85 darkens it by multiplying, and 1.25 moves it a quarter of
// the way to white. Alpha is left alone.
Color Shaded(Color c, float shade) {
    if (shade > 1.0f) return Color(glm::mix(Vector3(c), Vector3(1.0f), shade - 1.0f), c.w); // lighter
    return Color(Vector3(c) * shade, c.w);
}

} // namespace

// Later elements cover earlier ones, so the order of the vector is the stacking order. Within an
// element the text goes over the image and the focus outline over both.
void UIDrawer::Draw(ImDrawList& list, const std::vector<UIElement>& elements, Vector2 screen) {
    _screenHeight = screen.y;
    _drawn = 0;
    for (const UIElement& e : elements) {
        if (e.ImagePart) DrawImage(list, e);
        if (e.TextPart) DrawText(list, e);
        if (Focused && e.ButtonPart == Focused) DrawFocus(list, e);
    }
}

void UIDrawer::DrawFocus(ImDrawList& list, const UIElement& e) {
    Vector2 corners[4];
    e.Corners(corners);
    const float grow = 6.0f;
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    ImVec2 pts[4];
    for (int i = 0; i < 4; ++i) {
        // Each corner moves 6 pixels outwards along its line from the centre, which also works for
        // turned rectangles. A corner lying on the centre has no direction and stays put, avoiding
        // a division by zero.
        const Vector2 d = corners[i] - centre;
        const float len = glm::length(d);
        const Vector2 c = len > 0 ? corners[i] + d / len * grow : corners[i];
        pts[i] = ImVec2(c.x, _screenHeight - c.y);
    }
    list.AddPolyline(pts, 4, IM_COL32(255, 214, 64, 255), ImDrawFlags_Closed, 5.0f);
}

void UIDrawer::DrawImage(ImDrawList& list, const UIElement& e) {
    const Image& image = *e.ImagePart;
    Color color = image.GetColor();
    color.w *= e.Alpha;
    if (e.ButtonPart && e.ButtonPart->IsPressed()) color = Shaded(color, 0.85f);
    // An alpha this low is at most about half a step of the 8-bit channel, so nothing visible is
    // lost.
    if (color.w <= 0.002f) return;
    const float ppu = e.PixelsPerUnit();
    if (ppu <= 0) return;
    ++_drawn;

    const auto toScreen = [&](Vector2 local) {
        const Vector2 s = e.ToScreenPoint(local);
        return ImVec2(s.x, _screenHeight - s.y);
    };
    // One buffer serves every shape: convert overwrites it, so the points must be handed to the
    // draw list before the next conversion.
    std::vector<ImVec2>& pts = _points;
    const auto convert = [&](const Polygon& poly) {
        pts.clear();
        for (Vector2 p : poly)
            pts.push_back(toScreen(p));
    };
    // ImGui's anti-aliased fill expects the winding of its own rectangles (positive signed area in its
    // y-down space); flips and mirrored scales can turn ours round, so check.
    const auto fillPoly = [&](const Polygon& poly, ImU32 col) {
        if (poly.size() < 3) return;
        convert(poly);
        // The shoelace sum gives twice the signed area, and only its sign matters: (0,0), (1,0),
        // (1,1) sums to 1 and keeps its order.
        float signedArea = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const ImVec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            signedArea += a.x * b.y - b.x * a.y;
        }
        if (signedArea < 0) std::reverse(pts.begin(), pts.end());
        list.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), col);
    };
    const auto strokeLine = [&](const Polygon& line, bool closed, float width, ImU32 col) {
        if (line.size() < 2) return;
        convert(line);
        list.AddPolyline(pts.data(), static_cast<int>(pts.size()), col, closed ? ImDrawFlags_Closed : 0,
                         std::max(1.0f, width * ppu));
    };

    const std::vector<ShapePart> parts = BuildSprite(image, e.RectMin, e.RectMax);
    const bool ring = image.Sprite == Sprites::Ring;
    if (ring && image.Fill == FillMethod::Radial360 && image.FillAmount() < 1.0f) {
        // Partial rings are exact arcs rather than clipped polylines.
        if (image.FillAmount() <= 0.0f) return;
        float lo = 0, hi = 0;
        RadialRange(image.Origin, image.Clockwise, image.FillAmount(), lo, hi);
        const ShapePart& part = parts.front();
        const Vector2 c = (e.RectMin + e.RectMax) * 0.5f;
        // The radius is taken in by half the stroke width, so the outer edge of the stroke touches
        // the rectangle instead of passing it.
        const Vector2 r = (e.RectMax - e.RectMin) * 0.5f - Vector2(part.Width * 0.5f);
        // One segment per 5 units of the range, so a span of 90 gets 18; short arcs still get two.
        const int segments = std::max(2, static_cast<int>((hi - lo) / 5.0f));
        strokeLine(Arc(c, r, lo, hi, segments), false, part.Width, ToU32(color));
        return;
    }
    const std::vector<ConvexRegion> regions =
        FillRegions(image.Fill, image.Origin, image.Clockwise, image.FillAmount(), e.RectMin, e.RectMax);
    for (const ShapePart& part : parts) {
        const ImU32 col = ToU32(Shaded(color, part.Shade));
        for (const ConvexRegion& region : regions) {
            if (part.Stroke) {
                // An empty region means no clipping here, so the part is drawn whole and may stay
                // closed. Clipped runs are stroked open, as closing them would draw a line across
                // the cut.
                if (region.empty()) {
                    strokeLine(part.Points, part.Closed, part.Width, col);
                } else {
                    for (const Polygon& run : ClipPolyline(part.Points, part.Closed, region))
                        strokeLine(run, false, part.Width, col);
                }
            } else {
                fillPoly(region.empty() ? part.Points : Clip(part.Points, region), col);
            }
        }
    }
}

void UIDrawer::DrawText(ImDrawList& list, const UIElement& e) {
    const Text& text = *e.TextPart;
    if (text.Value().empty()) return;
    Color color = text.GetColor();
    color.w *= e.Alpha;
    if (color.w <= 0.002f) return;
    ImFont* font = text.Bold ? _bold : _regular;
    if (!font) font = ImGui::GetFont();
    const float ppu = e.PixelsPerUnit();
    const float size = text.FontSize * ppu;
    if (size < 2.0f) return;
    ++_drawn;

    // Text stays upright: it is placed in the screen box around the (possibly turned) rectangle.
    Vector2 corners[4];
    e.Corners(corners);
    // Grows a box from the first corner over all four, so it holds whichever way the element is
    // turned or mirrored.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Flipping y swaps the ends: on a screen 1080 high, a highest y of 1000 becomes a top of 80.
    const float left = lo.x, right = hi.x, top = _screenHeight - hi.y, bottom = _screenHeight - lo.y;

    std::vector<std::string_view>& lines = _lines;
    lines.clear();
    std::string_view all = text.Value();
    // The piece after the last newline is added before the loop ends, so "a" followed by a newline
    // gives two lines, and the empty one still takes up height.
    for (std::size_t start = 0;;) {
        const std::size_t nl = all.find('\n', start);
        lines.push_back(
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    const float lineHeight = size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = top;
    // With top 100, bottom 200 and two lines of 20, the block starts at 130. A block taller than
    // the box sticks out equally above and below.
    if (text.VAlign == VerticalAlign::Middle) y = (top + bottom - blockHeight) * 0.5f;
    if (text.VAlign == VerticalAlign::Bottom) y = bottom - blockHeight;

    const ImU32 col = ToU32(color);
    Color oc = text.OutlineColor;
    oc.w *= e.Alpha;
    const ImU32 outline = ToU32(oc);
    const float ow = text.OutlineWidth > 0 ? std::max(1.0f, text.OutlineWidth * ppu) : 0.0f;
    for (std::string_view line : lines) {
        const char* b = line.data();
        const char* end = line.data() + line.size();
        // Measured without wrapping, and with an explicit end because a line within the text is
        // not null-terminated.
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, end);
        float x = left;
        if (text.HAlign == HorizontalAlign::Center) x = (left + right - extent.x) * 0.5f;
        if (text.HAlign == HorizontalAlign::Right) x = right - extent.x;
        if (ow > 0 && oc.w > 0) {
            // The outline is the line drawn eight times around its place, before the text itself
            // so that the text covers the middle. The diagonals use 0.7 to stay about as far out
            // as the straight offsets.
            static constexpr float dirs[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                                 {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
            for (const auto& d : dirs)
                list.AddText(font, size, ImVec2(x + d[0] * ow, y + d[1] * ow), outline, b, end);
        }
        list.AddText(font, size, ImVec2(x, y), col, b, end);
        y += lineHeight;
    }
}

// Draws only while the stick is held. The layers go from back to front: base disc, its rim, a
// shadow 4 pixels below the handle, then the handle and its rim. The handle's radius follows the
// range, so a range of 100 gives 42.
void UIDrawer::DrawStick(ImDrawList& list, const Joystick& stick, Vector2 screen) {
    if (!stick.IsShown() || !stick.IsPressed() || !stick.IsEnabled()) return;
    const float range = stick.HandleRange();
    const Vector2 c = stick.Centre();
    const Vector2 h = stick.HandlePosition();
    const ImVec2 cs(c.x, screen.y - c.y), hs(h.x, screen.y - h.y);
    list.AddCircleFilled(cs, range, IM_COL32(40, 30, 70, 70), 48);
    list.AddCircle(cs, range, IM_COL32(255, 255, 255, 210), 48, 5.0f);
    list.AddCircleFilled(ImVec2(hs.x, hs.y + 4), range * 0.42f, IM_COL32(40, 30, 70, 90), 32);
    list.AddCircleFilled(hs, range * 0.42f, IM_COL32(255, 255, 255, 255), 32);
    list.AddCircle(hs, range * 0.42f, IM_COL32(150, 130, 200, 255), 32, 3.0f);
}

} // namespace frontend
