#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// A label drawn inside its element's rectangle with the game font (DejaVu Sans), one or more lines.
class Text final : public Component {
public:
    const std::string& Value() const { return _value; }
    void SetText(std::string value) { _value = std::move(value); }

    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Alpha() const { return _color.w; }
    void SetAlpha(float alpha) { _color.w = Clamp01(alpha); }

    float FontSize = 48.0f; ///< canvas units (line height)
    bool Bold = true;
    HorizontalAlign HAlign = HorizontalAlign::Center;
    VerticalAlign VAlign = VerticalAlign::Middle;
    /// A dark rim around the glyphs keeps labels readable over the bright world.
    float OutlineWidth = 3.0f; ///< canvas units; 0 for none
    Color OutlineColor = Rgb(0x3a2e4a, 0.85f);

private:
    std::string _value;
    Color _color = Colors::White;
};

} // namespace engine
