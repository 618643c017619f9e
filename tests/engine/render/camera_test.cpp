/*
 * Checks that a camera's conversions between world, screen and viewport agree with each other and
 * with the drawn picture, and that automatic framing fits objects of very different sizes.
 */
#include "engine/platform/screen.h"
#include "tests/engine/render/drawn_scene.h"

namespace tavrik {
namespace {

TEST(CameraTest, ScreenPointsRaysAndThePictureAgree) {
    Screen::SetWindowSize(120, 60);
    const DrawnScene scene(R"(<MeshRenderer name="Ball" mesh="sphere" material="materials/unlit" position="3 2 1"/>)");
    Camera& camera = *scene.camera;
    // An off-centre viewport, a rolled pose and an uneven scale bring out errors that a plain
    // camera would hide.
    camera.viewport = {0.25f, 0, 0.75f, 1};
    camera.transform->SetLocalPose({1, 1, -5}, Quaternion::Euler(5, 8, 20), {2, 3, 4});
    const Vector3 ball{3, 2, 1};
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Vector3 point = camera.WorldToScreen(ball);
        // Depth is measured along the view direction, not as the straight distance to the point.
        EXPECT_NEAR(point.z, Dot(ball - camera.transform->Position(), camera.transform->Forward()), 1e-4f);
        EXPECT_LT(Distance(camera.ScreenToWorld(point), ball), 1e-3f);
        const Ray ray = camera.ScreenRay(point.XY());
        EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, ball)), ball), 1e-3f);
        EXPECT_THAT(Graphics::DrawToPicture(120, 60).At(FloorToInt(point.x), FloorToInt(point.y)),
                    IsAboutColor(255, 255, 255));
    }
    // A point behind the camera is told by its negative depth.
    EXPECT_LT(camera.WorldToScreen({0, 0, -20}).z, 0);
}

TEST(CameraTest, FramingFitsTinyAndHugeObjectsInBothShapesOfScreen) {
    for (const auto& [size, width] : {std::pair{0.02f, 1280}, {1.f, 400}, {3000.f, 1280}}) {
        Screen::SetWindowSize(width, 720);
        const auto object = InstantiateXml(R"(<MeshRenderer mesh="cube" position="5 6 7"/>)");
        object->transform->SetLocalScale(Vector3{3, 1, 2} * size);
        const Ref<Camera> camera = Graphics::FrameAndLight(*object);
        float farthestOut = 0;
        for (int index = 0; index < 8; ++index) {
            // The three bits of the index choose the sides, giving all eight corners of the cube.
            const Vector3 corner{index & 1 ? 0.5f : -0.5f, index & 2 ? 0.5f : -0.5f, index & 4 ? 0.5f : -0.5f};
            const Vector3 seen = camera->WorldToViewport(object->transform->TransformPoint(corner));
            farthestOut = std::max({farthestOut, std::abs(seen.x - 0.5f), std::abs(seen.y - 0.5f)});
            EXPECT_GT(seen.z, camera->nearDistance);
            EXPECT_LT(seen.z, camera->farDistance);
        }
        // The outermost corner lies 0.45 from the middle, which leaves a margin of 5% at that
        // edge.
        EXPECT_NEAR(farthestOut, 0.45f, 0.02f) << size;
        DestroyNow(camera->sceneObject);
    }
}

}  // namespace
}  // namespace tavrik
