/*
 * Pins down the conventions of the maths types: axes, the order of Euler turns, rounding, and what
 * degenerate input gives. Some comparisons go through memcmp, because two ways to compute one
 * rotation have to agree in each bit, while others use the types' own equality or a tolerance.
 * Rays, view frusta and hex colours are checked at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"

namespace tavrik {

TEST(Space, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::Forward, Vector3::Right);
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::Forward, Vector3::Down);
    // The turn about z takes right to up, the one about x takes up to forward, and the one about y
    // takes forward back to right. Another order would end elsewhere.
    EXPECT_EQ(Quaternion::Euler(90, 90, 90) * Vector3::Right, Vector3::Right);
    EXPECT_FLOAT_EQ(SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90);
    // Angles are read back between 0 and 360, so -10 returns as 350.
    EXPECT_LT(Distance(Quaternion::Euler(-10, -90, 0).EulerAngles(), {350, 270, 0}), 1e-3);
    // At a pitch of 90 degrees yaw and roll turn about the same axis; the answer expected here
    // puts all of it in the yaw.
    EXPECT_LT(Distance(Quaternion::Euler(90, 30, 0).EulerAngles(), {90, 30, 0}), 1e-2);
}

TEST(Space, EulerAnglesTurnAsTheirThreeAxisTurnsDoBitForBit) {
    const float angles[] = {0, -0.f, 15, -15, 90, 180, 270, 359.99f, 360, -720, 1e-30f, -1e-38f, 12345.6f};
    for (const float x : angles) {
        for (const float y : angles) {
            for (const float z : {0.f, -0.f, 33.3f, -180.f}) {
                const Quaternion euler = Quaternion::Euler(x, y, z);
                const Quaternion axes = Quaternion::AngleAxis(y, Vector3::Up) *
                                        Quaternion::AngleAxis(x, Vector3::Right) *
                                        Quaternion::AngleAxis(z, Vector3::Forward);
                // Comparing bytes tells 0 from -0, which == would take as equal.
                EXPECT_EQ(std::memcmp(&euler, &axes, sizeof euler), 0) << x << ' ' << y << ' ' << z;
            }
        }
    }
    const Quaternion endless = Quaternion::Euler(0, Infinity, 0);
    EXPECT_TRUE(std::isnan(Dot(endless, endless)));
}

TEST(Space, TurnsAboutTheUprightOfOneTiltAreItsEulerRotationsBitForBit) {
    const float angles[] = {0, -0.f, 0.0001f, 15, -15, 105, 180, 359.99f, 360, -720, 1e-30f, -1e-38f, 12345.6f};
    for (const float x : angles) {
        for (const float z : {0.f, -0.f, 0.02f, 359.97f, 33.3f, -180.f}) {
            // Only the pair of positive zeros is left out. The bit pattern is tested because x ==
            // 0 would skip -0 as well.
            if (std::bit_cast<std::uint32_t>(x) == 0 && std::bit_cast<std::uint32_t>(z) == 0) {
                continue;
            }
            // The tilt is given once and then shared by all the yaws below.
            const UprightTurns turns{x, z};
            for (const float y : angles) {
                const Quaternion euler = Quaternion::Euler(x, y, z);
                const Quaternion turned = turns.At(y);
                EXPECT_EQ(std::memcmp(&euler, &turned, sizeof euler), 0) << x << ' ' << y << ' ' << z;
            }
            const Quaternion endless = turns.At(Infinity);
            EXPECT_TRUE(std::isnan(Dot(endless, endless)));
        }
    }
}

TEST(Space, RotationsSurviveEveryOtherForm) {
    for (int round = 0; round < 200; ++round) {
        const Quaternion turn = Random::Rotation();
        EXPECT_EQ(Quaternion::Euler(turn.EulerAngles()), turn);
        EXPECT_EQ(Quaternion::LookRotation(turn * Vector3::Forward, turn * Vector3::Up), turn);

        // The mirrored x axis makes the determinant negative, and Decompose has to give the minus
        // sign back on x for the rotation to match.
        const Matrix4 matrix = Matrix4::Compose({1, 2, 3}, turn, {-2, 3, 4});
        Vector3 position, scale;
        Quaternion rotation;
        matrix.Decompose(position, rotation, scale);
        EXPECT_EQ(rotation, turn);
        EXPECT_EQ(scale, (Vector3{-2, 3, 4}));
        EXPECT_EQ(matrix.Inverse().TransformPoint(matrix.TransformPoint(Vector3::One)), Vector3::One);
    }
}

TEST(Space, DegenerateInputGivesFiniteAnswers) {
    EXPECT_EQ(Vector3{}.Normalized(), Vector3::Zero);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Up) * Vector3::Forward, Vector3::Up);
    // Opposite vectors leave the axis open, so only the place where the vector lands is checked.
    EXPECT_EQ(Quaternion::FromTo(Vector3::Left, Vector3::Right) * Vector3::Left, Vector3::Right);
    EXPECT_EQ(Angle(Vector3::Zero, -Vector3::One), 0);
    // Halves go to the even neighbour, so 2.5 falls and 3.5 rises.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(Infinity), std::numeric_limits<int>::max());
}

TEST(Space, RaysAndFrustaMeetBoxes) {
    const Bounds box{{0, 0, 10}, Vector3::One};
    EXPECT_EQ(box.Raycast({{}, Vector3::Forward}), 9);
    // From inside the box the entry face lies behind the start, which gives a negative distance.
    EXPECT_EQ(box.Raycast({box.center, Vector3::Up}), -1);
    EXPECT_FALSE(box.Raycast({{}, Vector3::Back}));

    const Frustum view = Frustum::From(Matrix4::Perspective(60, 1, 0.1f, 100));
    EXPECT_TRUE(view.Intersects(box));
    // One box lies behind the view, one beside it and one past the far plane. The second spans x
    // from 8 to 10, while the view is only about 6.4 wide to each side at the box's far face, z =
    // 11.
    for (const Vector3 outside : {Vector3{0, 0, -5}, Vector3{9, 0, 10}, Vector3{0, 0, 102}}) {
        EXPECT_FALSE(view.Intersects({outside, Vector3::One}));
    }
}

TEST(Colors, ReadOnlyWellFormedHex) {
    EXPECT_EQ(Color::FromHex("#6C5CFF80")->ToHex(), "6C5CFF80");
    EXPECT_EQ(Color::FromHex("f00"), Color::Red);
    for (const char* text : {"", "#", "#12345", "#12345G", "#123456789A"}) {
        EXPECT_FALSE(Color::FromHex(text)) << text;
    }
}

}  // namespace tavrik
