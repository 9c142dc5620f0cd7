#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace engine;

// Poses turning about only some axes skip the sines of the others: the rotation must still be the one
// of turning about all three, to the bit (zeros of either sign included), since poses are compared by
// their bits.
TEST(MathTest, EulerToQuaternionMatchesTheThreeAxisTurnsBitForBit) {
    auto reference = [](const Vector3& d) {
        const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
        const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
        const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
        return glm::normalize(qy * qx * qz);
    };
    const Vector3 cases[] = {
        {0, 0, 0},    {-0.0f, 0, 0},  {0, -0.0f, 0},       {0, 0, -0.0f}, {-0.0f, -0.0f, -0.0f},
        {8, 0, 2.5f}, {-6, 0, -3.9f}, {0, 180, 0},         {0, -90, 0},   {80, -0.0f, 0},
        {0, 10, -14}, {13, 27, -41},  {1e-30f, 0, 1e-30f}, {360, 0, 720},
    };
    for (const Vector3& d : cases) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        const Quaternion got = EulerToQuaternion(d), want = reference(d);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << got.w << " " << got.x << " " << got.y << " " << got.z << " vs " << want.w << " " << want.x
            << " " << want.y << " " << want.z;
    }
}

// RotateTowards skips the angle when the turn is clearly within the step; every answer must be the one of
// measuring the angle and stepping min(1, step / angle) of the way (or landing on the target).
TEST(MathTest, RotateTowardsMatchesStepsMeasuredByTheAngle) {
    auto reference = [](const Quaternion& from, const Quaternion& to, float maxDegrees) {
        const float angle = AngleBetween(from, to);
        if (angle <= 1e-5f) return to;
        return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
    };
    const Quaternion ahead = EulerToQuaternion({0, 30, 0});
    const struct {
        const char* what;
        Quaternion from, to;
        float maxDegrees;
    } cases[] = {
        {"a hair's turn", ahead, EulerToQuaternion({0, 30.001f, 0}), 2},
        {"a small turn", ahead, EulerToQuaternion({0, 31.5f, 0}), 2},
        {"just within the step", ahead, EulerToQuaternion({0, 31.99f, 0}), 2},
        {"just beyond the step", ahead, EulerToQuaternion({0, 32.01f, 0}), 2},
        {"a long turn", ahead, EulerToQuaternion({0, 150, 0}), 2},
        {"the other sign of the same rotation", ahead, -EulerToQuaternion({0, 31, 0}), 2},
        {"not normalised", ahead * 1.001f, EulerToQuaternion({3, 31, 1}) * 0.999f, 5},
        {"already there", ahead, ahead, 2},
        {"no step", ahead, EulerToQuaternion({0, 31, 0}), 0},
        {"a negative step", ahead, EulerToQuaternion({0, 30.5f, 0}), -2},
        {"a step of half a turn", ahead, EulerToQuaternion({0, 100, 0}), 179.9f},
        {"a step past half a turn", ahead, EulerToQuaternion({0, 100, 0}), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion got = RotateTowards(c.from, c.to, c.maxDegrees),
                         want = reference(c.from, c.to, c.maxDegrees);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << got.w << " " << got.x << " " << got.y << " " << got.z << " vs " << want.w << " " << want.x
            << " " << want.y << " " << want.z;
    }
}
