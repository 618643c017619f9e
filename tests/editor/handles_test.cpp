/*
 * Checks the transform handles from the bottom up: first the generated meshes, then the static
 * maths for picking, snapping and scaling, and last whole handles built from parts. The mesh and
 * maths tests need no scene. The handle tests create a RuntimeTransformHandle and step a frame
 * before they look at its parts.
 */
#include <cmath>

#include "editor/handles/handle_kinds.h"
#include "editor/handles/handle_meshes.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(HandleMeshesTest, ShapesHaveTheirCountsAndSizes) {
    const auto cone = MeshUtils::CreateCone(2, 0.1f, 0, 8);
    // Eight sides give 4 * (8 + 1) vertices.
    EXPECT_EQ(cone->positions.size(), 36u);
    // A top radius of 0 puts the whole top ring on the axis.
    for (int k = 10; k <= 17; ++k) {
        EXPECT_NEAR(cone->positions[k].x, 0, 1e-6f);
        EXPECT_NEAR(cone->positions[k].y, 2, 1e-6f);
    }
    // The first argument is the height, so 0.02 comes out on y.
    const Vector3 box = MeshUtils::CreateBox(0.02f, 0.5f, 0.5f)->GetBounds().Size();
    EXPECT_NEAR(box.x, 0.5f, 1e-6f);
    EXPECT_NEAR(box.y, 0.02f, 1e-6f);
    EXPECT_NEAR(box.z, 0.5f, 1e-6f);
    const auto torus = MeshUtils::CreateTorus(2, 0.02f, 32, 6);
    ASSERT_EQ(torus->positions.size(), 33u * 7u);
    for (const Vector3& p : torus->positions) {
        // The inner hypot is the distance from the y axis; less the ring radius of 2, and combined
        // with y, it gives the distance to the tube's centre line. For (2.02, 0, 0) that is 0.02.
        const float fromCircle = std::hypot(std::hypot(p.x, p.z) - 2, p.y);
        EXPECT_NEAR(fromCircle, 0.02f, 1e-5f);
    }
    const auto arc = MeshUtils::CreateArc(Vector3::Zero, Vector3::Right, Vector3::Up, 1, 0, 1);
    EXPECT_EQ(arc->positions.size(), 3u);
    EXPECT_EQ(arc->indices.size(), 3u);
    // The one triangle is still built, but two equal corners leave it without area.
    EXPECT_EQ(arc->positions[0], arc->positions[1]);
}

TEST(HandleMeshesTest, ConesFaceOutwards) {
    // Equal radii keep every triangle's area above zero. A top radius of 0 would collapse some of
    // them, and their zero cross product would fail the strict comparison below.
    const auto cone = MeshUtils::CreateCone(2, 0.5f, 0.5f, 8);
    const Vector3 middle{0, 1, 0};
    for (std::size_t i = 0; i < cone->indices.size(); i += 3) {
        const Vector3 a = cone->positions[cone->indices[i]];
        const Vector3 b = cone->positions[cone->indices[i + 1]];
        const Vector3 c = cone->positions[cone->indices[i + 2]];
        // The winding order sets the direction of this normal. The shape is convex and middle lies
        // inside it, so a positive dot product with the line from middle to the triangle's centre
        // means outwards.
        const Vector3 facing = Cross(b - a, c - a);
        EXPECT_GT(Dot(facing, (a + b + c) / 3 - middle), 0) << "triangle " << i / 3;
    }
}

TEST(HandleMathTest, ClosestPointOnRayFindsTheCrossingAndGivesNothingForParallels) {
    // The result is a distance along the first ray: the second drops from (3, 5, 0) and meets it
    // at x = 3.
    EXPECT_NEAR(HandleMathUtils::ClosestPointOnRay({Vector3::Zero, Vector3::Right}, {{3, 5, 0}, Vector3::Down}), 3,
                1e-5f);
    EXPECT_EQ(HandleMathUtils::ClosestPointOnRay({Vector3::Zero, Vector3::Right}, {{0, 1, 0}, Vector3::Right}), 0);
}

TEST(HandleMathTest, SnappedMovesGoInWholeStepsOfTheGrid) {
    struct Case {
        float travel;
        float cellSize;
        float moved;
    };
    // Travel is divided by the cell size and rounded, with halves going to the even step: 2.5
    // gives 2 but 3.5 gives 4. With cells of 2, 1.2 is 0.6 of a step, which rounds to one step of
    // 2.
    for (const Case& c : {Case{2.4f, 1, 2}, Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{1.2f, 2, 2}, Case{1.3f, 1, 1},
                          Case{-1.6f, 1, -2}}) {
        const Vector3 moved = PositionAxis::SnappedOffset({c.travel, 0, 0}, Vector3::Right, 1, c.cellSize, true);
        EXPECT_FLOAT_EQ(moved.x, c.moved) << c.travel << " with cells of " << c.cellSize;
    }
    EXPECT_FLOAT_EQ(PositionAxis::SnappedOffset({1.3f, 0, 0}, Vector3::Right, 1, 1, false).x, 1.3f);
}

TEST(HandleMathTest, SnappedTurnsGoTowardsNoughtInStepsOfFifteen) {
    EXPECT_FLOAT_EQ(RotationAxis::AppliedAngle(29, true), 15);
    EXPECT_FLOAT_EQ(RotationAxis::AppliedAngle(44.9f, true), 30);
    // Steps are cut off, not rounded: -29 / 15 is about -1.93, which becomes -1 and so -15.
    // Rounding down would give -30.
    EXPECT_FLOAT_EQ(RotationAxis::AppliedAngle(-29, true), -15);
    EXPECT_FLOAT_EQ(RotationAxis::AppliedAngle(29, false), 29);
}

TEST(HandleMathTest, AGroupsScaleReportsItsLargestGrowthOrStrongestShrink) {
    EXPECT_FLOAT_EQ(ScaleAxis::Extreme({0.2f, 0.5f}), 0.5f);
    // Any shrink outranks growth, so -0.4 wins although 0.9 is larger in size.
    EXPECT_FLOAT_EQ(ScaleAxis::Extreme({0, -0.2f, -0.4f, 0.9f}), -0.4f);
    EXPECT_FLOAT_EQ(ScaleAxis::Extreme({0, 0}), 0);
}

TEST(TransformHandleTest, BuildsThePartsOfItsKindAndAxes) {
    const Ref<RuntimeTransformHandle> handle = RuntimeTransformHandle::Create(HandleType::POSITION, {}, nullptr);
    StepFrames(1);
    ASSERT_TRUE(handle->positionHandle());
    EXPECT_EQ(handle->positionHandle()->Axes().size(), 3u);
    EXPECT_EQ(handle->GetPosition(), Vector3::Zero);

    handle->EnableYAxis(false);
    EXPECT_EQ(handle->axes, HandleAxes::XZ);
    // A change of axes is read after a frame step, while the SetType calls below show their new
    // parts at once.
    handle->FrameStep();
    const auto arrows = handle->positionHandle()->GetAxis(HandleAxes::XZ);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0]->axis, Vector3::Right);
    EXPECT_EQ(arrows[1]->axis, Vector3::Forward);

    handle->SetType(HandleType::ROTATION);
    EXPECT_FALSE(handle->positionHandle());
    ASSERT_TRUE(handle->rotationHandle());
    EXPECT_EQ(handle->rotationHandle()->Axes().size(), 2u);
    EXPECT_EQ(handle->rotationHandle()->Axes()[0]->Dividers().size(), 8u);

    handle->SetAxis(HandleAxes::X);
    handle->SetType(HandleType::SCALE);
    ASSERT_TRUE(handle->scaleHandle());
    EXPECT_FALSE(handle->scaleHandle()->Global()) << "One axis has no middle cube";
    handle->SetAxis(HandleAxes::XZ);
    handle->FrameStep();
    ASSERT_TRUE(handle->scaleHandle()->Global());

    handle->SetType(HandleType::EVERYTHING);
    EXPECT_TRUE(handle->Parts().empty());
    // With no parts to measure, the bounds are an empty box at the origin.
    const Bounds none = handle->GetGizmoBounds(HandleAxes::XYZ);
    EXPECT_EQ(none.center, Vector3::Zero);
    EXPECT_EQ(none.extents, Vector3::Zero);
}

TEST(TransformHandleTest, SnappingTogglesAndTellsItsState) {
    const Ref<RuntimeTransformHandle> handle = RuntimeTransformHandle::Create(HandleType::POSITION, {}, nullptr);
    std::vector<bool> heard;
    handle->OnSnappingChanged.Add(handle, [&heard](bool on) { heard.push_back(on); });
    handle->ToggleSnapping();
    handle->ToggleSnapping();
    // The first toggle reports false, so snapping starts switched on.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(TransformHandleTest, AHighlightedPartIsThickerAndADimmedOneThinner) {
    const Ref<RuntimeTransformHandle> handle = RuntimeTransformHandle::Create(HandleType::POSITION, {}, nullptr);
    StepFrames(1);
    PositionAxis& arrow = *handle->positionHandle()->Axes().front();
    // Looks the mesh up afresh on each call, so a mesh swapped by a state change is measured too.
    const auto shaftWidth = [&] { return arrow.meshFilter[0]->mesh->GetBounds().Size().x; };
    const float rest = shaftWidth();
    arrow.Highlight();
    EXPECT_NEAR(shaftWidth(), rest * 1.2f, 1e-5f);
    arrow.InactiveInteractionStart();
    // The factor applies to the resting width, not the highlighted one, which would give 1.2 * 0.8
    // = 0.96.
    EXPECT_NEAR(shaftWidth(), rest * 0.8f, 1e-5f);
    EXPECT_FALSE(arrow.cone->IsActiveSelf()) << "A dimmed arrow hides its head";
    arrow.InactiveInteractionFinish();
    EXPECT_NEAR(shaftWidth(), rest, 1e-5f);
    EXPECT_TRUE(arrow.cone->IsActiveSelf());
}

}  // namespace
}  // namespace tavrik
