#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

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
        {0, 0, 0},      {-0.0f, 0, 0},  {0, -0.0f, 0},     {0, 0, -0.0f},   {-0.0f, -0.0f, -0.0f},
        {8, 0, 2.5f},   {-6, 0, -3.9f}, {0, 180, 0},       {0, -90, 0},     {80, -0.0f, 0},
        {0, 10, -14},   {13, 27, -41},  {1e-30f, 0, 1e-30f}, {360, 0, 720},
    };
    for (const Vector3& d : cases) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        const Quaternion got = EulerToQuaternion(d), want = reference(d);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << got.w << " " << got.x << " " << got.y << " " << got.z << " vs " << want.w << " " << want.x << " "
            << want.y << " " << want.z;
    }
}
