#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace engine {

enum class FillMethod {
    None,       ///< the whole image is drawn; the fill amount is ignored
    Horizontal, ///< origin FillOrigin::Left or Right
    Vertical,   ///< origin FillOrigin::Bottom or Top
    Radial360,  ///< a pie from FillOrigin::Bottom, Right, Top or Left, clockwise or not
};

/// Where a fill starts. Horizontal fills use Left / Right, vertical fills Bottom / Top, radial fills all
/// four.
enum class FillOrigin { Bottom, Right, Top, Left };

/// Names of the built-in sprites the front end draws as shapes (there are no image files).
namespace Sprites {
inline constexpr const char* Rect = "rect";
inline constexpr const char* RoundedRect = "rounded";
inline constexpr const char* Circle = "circle";
inline constexpr const char* Ring = "ring";
inline constexpr const char* Arrow = "arrow"; ///< points up (+y); rotate the transform about z to turn it
// Icons, drawn inside the rectangle:
inline constexpr const char* Coin = "coin";
inline constexpr const char* Diamond = "diamond";
inline constexpr const char* Star = "star";
inline constexpr const char* Heart = "heart";
inline constexpr const char* Check = "check";
inline constexpr const char* Cross = "cross";
inline constexpr const char* Plus = "plus";
inline constexpr const char* Lock = "lock";
inline constexpr const char* Gear = "gear";
inline constexpr const char* SoundOn = "sound_on";
inline constexpr const char* SoundOff = "sound_off";
inline constexpr const char* VibrationOn = "vibration_on";
inline constexpr const char* VibrationOff = "vibration_off";
inline constexpr const char* MusicOn = "music_on";
inline constexpr const char* MusicOff = "music_off";
inline constexpr const char* Hand = "hand";
inline constexpr const char* Timer = "timer";
inline constexpr const char* Pause = "pause";
inline constexpr const char* Play = "play";
/// Whether the front end knows how to draw `name`.
bool IsKnown(const std::string& name);
} // namespace Sprites

/// A coloured shape in its element's rectangle, optionally filled only in part (progress bars and rings).
class Image final : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    /// Alpha of the colour (fades); the rest of the colour is kept.
    float Alpha() const { return _color.w; }
    void SetAlpha(float alpha) { _color.w = Clamp01(alpha); }
    /// 0 to 1; only drawn in part when Fill is not None.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    std::string Sprite = Sprites::Rect;
    FillMethod Fill = FillMethod::None;
    FillOrigin Origin = FillOrigin::Bottom;
    bool Clockwise = true;       ///< radial fills
    float CornerRadius = 24.0f;  ///< canvas units, for rounded rectangles
    float RingThickness = 0.25f; ///< share of the radius, for rings
    /// Blocks pointer presses like a button does (panels that the stick must not start under).
    bool RaycastTarget = false;

private:
    Color _color = Colors::White;
    float _fillAmount = 1.0f;
};

} // namespace engine
