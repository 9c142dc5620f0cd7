#pragma once

// World space is left-handed like most game engines: +X right, +Y up, +Z forward.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

namespace Vec3 {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
} // namespace Vec3

inline Quaternion IdentityRotation() {
    return Quaternion(1, 0, 0, 0);
}

/// Rotation from Euler angles in degrees, applied Z first, then X, then Y (yaw last).
Quaternion EulerToQuaternion(const Vector3& degrees);
/// The turn by `degrees` about a unit `axis`, as EulerToQuaternion makes each of its three: it is
/// normalize(AxisTurn(y, Up) * AxisTurn(x, Right) * AxisTurn(z, Forward)), to the bit.
Quaternion AxisTurn(float degrees, const Vector3& axis);
/// Euler angles in degrees, each in [0, 360), that EulerToQuaternion turns back into `q`.
Vector3 QuaternionToEuler(const Quaternion& q);
/// Rotation that looks along `forward` with `up` as the upward hint (identity for a zero forward).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b);
/// Spherical interpolation with t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float Distance(const Vector3& a, const Vector3& b);
float Length(const Vector3& v);
float Length(const Vector2& v);
Vector3 Normalized(const Vector3& v); ///< zero stays zero
/// Angle in degrees between two vectors (0 when either is zero).
float Angle(const Vector3& a, const Vector3& b);

} // namespace engine
