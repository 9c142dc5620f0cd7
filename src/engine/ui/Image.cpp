/*
 * Looks a sprite name up by exact, case-sensitive match in a fixed list of the built-in names.
 */
#include "engine/ui/Image.h"

#include <array>
#include <string_view>

namespace engine::Sprites {

// A new sprite constant must also be listed here, or its name counts as unknown.
bool IsKnown(const std::string& name) {
    static constexpr std::array<std::string_view, 24> names = {
        Rect,        RoundedRect,  Circle,  Ring,     Arrow, Coin,  Diamond, Star,
        Heart,       Check,        Cross,   Plus,     Lock,  Gear,  SoundOn, SoundOff,
        VibrationOn, VibrationOff, MusicOn, MusicOff, Hand,  Timer, Pause,   Play};
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

} // namespace engine::Sprites
