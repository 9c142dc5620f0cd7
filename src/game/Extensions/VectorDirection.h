/*
 * Names the six axis directions that Extensions::GetVector turns into unit vectors.
 */
#pragma once

namespace game {

enum class VectorDirection { Right = 0, Left = 1, Up = 2, Down = 3, Forward = 4, Back = 5 };

} // namespace game
