#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// glm::angleAxis in degrees. Most poses turn about one or two axes: a zero angle needs no sine and cosine,
// which are +-0 and 1 there, so the quaternion is the same to the bit.
Quaternion AxisTurn(float degrees, const Vector3& axis) {
    const float half = degrees * Deg2Rad * 0.5f;
    if (half == 0) return Quaternion(1.0f, axis * half);
    return glm::angleAxis(degrees * Deg2Rad, axis);
}

Quaternion EulerToQuaternion(const Vector3& d) {
    const Quaternion qx = AxisTurn(d.x, Vector3(1, 0, 0));
    const Quaternion qy = AxisTurn(d.y, Vector3(0, 1, 0));
    const Quaternion qz = AxisTurn(d.z, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
    // Rotation matrix of Ry * Rx * Rz; read the angles back from its elements.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        x = sinX > 0 ? Pi / 2 : -Pi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return IdentityRotation();
    const Vector3 f = glm::normalize(forwardIn);
    Vector3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    // Mostly the turn left is nothing or far less than a step: when the cosine alone shows that (against an
    // upper bound of the cosine of a little less than the step), the answer is the one below, without the
    // arc cosine. The cosine is AngleBetween's, worked out the same way.
    const float d = std::min(std::abs(glm::dot(glm::normalize(from), glm::normalize(to))), 1.0f);
    if (d == 1.0f) return to; // the angle is 2 acos(1) = 0
    if (maxDegrees > 0 && maxDegrees < 180.0f) {
        const double half = static_cast<double>(maxDegrees) * (3.14159265358979323846 / 360.0) * (1.0 - 1e-3);
        const double h2 = half * half;
        if (static_cast<double>(d) > 1.0 - h2 / 2.0 + h2 * h2 / 24.0) return glm::slerp(from, to, 1.0f);
    }
    const float angle = AngleBetween(from, to);
    if (angle <= 1e-5f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float MoveTowards(float c, float t, float m) {
    return std::abs(t - c) <= m ? t : c + (t > c ? m : -m);
}
Vector3 MoveTowards(const Vector3& c, const Vector3& t, float m) {
    const Vector3 d = t - c;
    const float len = glm::length(d);
    if (len <= m || len == 0.0f) return t;
    return c + d / len * m;
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
float Length(const Vector3& v) {
    return glm::length(v);
}
float Length(const Vector2& v) {
    return glm::length(v);
}
Vector3 Normalized(const Vector3& v) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : Vector3(0);
}
float Angle(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * Rad2Deg;
}

} // namespace engine
