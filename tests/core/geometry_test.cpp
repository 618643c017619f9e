/*
 * Tests geometry helpers against small scenes and pictures whose right answers can be worked out
 * by hand: a downward probe for ground, the questions asked of a camera, and the outline drawn
 * around a shape.
 */
#include "core/geometry/camera_utils.h"
#include "core/geometry/tavrik_physics.h"
#include "core/helpers/texture_util.h"
#include "engine/io/picture.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(CoreGeometryTest, TheProbeFindsGroundWithinAFifthOfTheHeightButNoCharacter) {
    InstantiateXml(R"(<Object>
        <BoxCollider name="Ground" layer="Ground" position="0 -0.5 0" size="2 1 2"/>
        <BoxCollider name="Someone" layer="X_FractionAsset" position="5 -0.5 0" size="2 1 2"/></Object>)");
    const auto stands = [](Vector3 position, const Collider* collider = nullptr) {
        return TavrikPhysics::X_AssetCast({position, 2, collider}).has_value();
    };
    EXPECT_TRUE(stands({0, 0.1f, 0}));
    EXPECT_FALSE(stands({0, 0.3f, 0}));
    // The gap is the same 0.1 that succeeded above; only the layer differs.
    EXPECT_FALSE(stands({5, 0.1f, 0}));

    // On the edge, only the collider's width still has ground below it.
    const auto hero = InstantiateXml(R"(<CapsuleCollider layer="X_FractionAsset" position="1.2 0 0" center="0 1 0"/>)");
    // The box ends at x = 1, so this point is 0.2 past the edge.
    EXPECT_FALSE(stands({1.2f, 0, 0}));
    EXPECT_TRUE(stands({1.2f, 0, 0}, hero->GetComponent<Collider>()));
}

TEST(CoreGeometryTest, TellsWhatACameraSees) {
    const auto camera = InstantiateXml("<Camera/>")->GetComponent<Camera>();
    const Vector3 ahead{0.5f, 1, 10};
    const Vector3 behind{0, 0, -10};
    EXPECT_TRUE(Util::IsPointSeenByCamera(ahead));
    EXPECT_FALSE(Util::IsPointSeenByCamera(behind));
    // For the same two points this call answers the opposite of IsPointSeenByCamera: false ahead,
    // true behind. Callers cannot swap one for the other.
    EXPECT_FALSE(CameraExtensions::IsInFieldOfView(*camera, ahead));
    EXPECT_TRUE(CameraExtensions::IsInFieldOfView(*camera, behind));

    EXPECT_LT(Distance(Core::GetSafeScreenPosition(camera, ahead), Core::GetScreenPosition(camera, ahead)), 0.01f);
    // At a depth of 0.001, an offset of 0.1 is a hundred times the depth and would project far off
    // the screen; the safe version must still land inside it.
    EXPECT_TRUE(camera->PixelRect().Contains(Core::GetSafeScreenPosition(camera, {0.1f, 0.1f, 0.001f})));
}

TEST(TextureUtilTest, AnOutlineSurroundsTheShapeWithoutCoveringIt) {
    const Color32 white{255, 255, 255}, red{255, 0, 0};
    Picture picture(480, 30);
    // The two corner pixels make the outline run past the picture's borders, which must do no
    // harm.
    picture.At(100, 15) = picture.At(0, 0) = picture.At(479, 29) = white;
    OutlineGenerator::GenerateOutline(picture, Color::Red);

    EXPECT_EQ(picture.At(100, 15), white);
    EXPECT_EQ(picture.At(90, 15), red);
    EXPECT_EQ(picture.At(108, 15), red);
    // The outline reaches 10 pixels to the left and 8 to the right. The alphas cannot be negative,
    // so a sum of 0 means both pixels are untouched.
    EXPECT_EQ(picture.At(89, 15).a + picture.At(109, 15).a, 0);
}

}  // namespace
}  // namespace tavrik
