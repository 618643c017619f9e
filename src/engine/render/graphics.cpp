/*
 * Draws whole frames to the window, to an unseen target or into a picture, each time by handing a
 * surface, an area and a purpose to DrawFrame. DrawMesh puts meshes into one shared queue, which a
 * world pass offers to the draw lists and a frame system empties early in the next frame. A mesh
 * therefore has to be queued again for each frame that should show it. The last functions measure
 * an object's meshes and use that box to place a camera where the scene has none.
 */
#include "engine/render/graphics.h"

#include "engine/io/picture.h"
#include "engine/object/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/context.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/passes/frame.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

// The shared pointers keep the mesh and material alive until the queue is cleared, even if the
// caller drops its own at once.
struct OneFrameMesh {
    std::shared_ptr<Mesh> mesh;
    Matrix4 transform;
    std::shared_ptr<Material> material;
    int layer;
};

void CollectOneFrameMeshes(DrawList& list) {
    for (const auto& [mesh, transform, material, layer] : Immortal<std::vector<OneFrameMesh>>()) {
        if (const Bounds bounds = mesh->GetBounds().Transformed(transform); list.Sees(bounds, layer)) {
            // The item points into the queue, so the queue must not grow or be cleared while such
            // an item is in use.
            list.Add({.geometry = &mesh->Geometry(),
                      .material = material.get(),
                      .transform = &transform,
                      .bounds = bounds,
                      .layer = layer});
        }
    }
}

const WorldPass oneFrameMeshes{&CollectOneFrameMeshes};
// They last until the next frame begins, so that a picture taken between frames has them.
const FrameSystem forgetOneFrameMeshes{FramePhase::Input, "one-frame meshes",
                                       [] { Immortal<std::vector<OneFrameMesh>>().clear(); }, -1000};

// One target serves all callers and takes the size of the latest call, so the returned surface
// holds its picture only until the next one is drawn.
const gl::Surface& DrawUnseenScreen(int width, int height, DrawPurpose purpose) {
    static const auto screen = Texture::CreateTarget(width, height);
    screen->Resize(width, height);
    const gl::Surface& surface = gl::TextureStore::SurfaceOf(*screen);
    DrawFrame(surface, surface.Area(), purpose);
    return surface;
}

}  // namespace

GraphicsSettings& Graphics::Settings() {
    return Immortal<GraphicsSettings>();
}

DrawStatistics& Graphics::Statistics() {
    return Immortal<DrawStatistics>();
}

void Graphics::DrawToWindow(Rect area) {
    area = {Round(area.x), Round(area.y), Round(area.width), Round(area.height)};
    // The window's size is not asked for but taken from the area's far corner: an area of 800 by
    // 600 at (100, 50) gives a surface of 900 by 650.
    const gl::Surface window{0, RoundToInt(area.Max().x), RoundToInt(area.Max().y)};
    // An area that starts at the origin covers this whole surface, so there is nothing outside it
    // to blacken.
    if (area.Min() != Vector2::Zero) {
        DrawContext(window, window.Area()).Clear(Color::Black);
    }
    if (!area.IsEmpty()) {
        DrawFrame(window, area, DrawPurpose::Frame);
    }
}

void Graphics::DrawOffScreen(int width, int height) {
    DrawUnseenScreen(width, height, DrawPurpose::Frame);
    glFlush();
}

bool Graphics::ShowsFrameBefore() {
    return ScreenShowsFrameBefore();
}

void Graphics::Finish() {
    gl::WaitForDrawing();
}

Picture Graphics::DrawToPicture(int width, int height) {
    // The pixels have to be copied out here, before another call draws over the shared target.
    Picture picture = DrawUnseenScreen(width, height, DrawPurpose::Picture).ReadPixels();
    for (Color32& pixel : picture.pixels) {
        pixel.a = 255;
    }
    return picture;
}

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4& transform, std::shared_ptr<Material> material,
                        int layer) {
    // A missing mesh or material is dropped without a word, since the collector follows both
    // pointers unchecked.
    if (mesh && material) {
        Immortal<std::vector<OneFrameMesh>>().push_back({std::move(mesh), transform, std::move(material), layer});
    }
}

Bounds Graphics::MeasureMeshes(const SceneObject& object) {
    std::optional<Bounds> all;
    for (const Ref<MeshRenderer>& renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->IsEnabled() && renderer->mesh) {
            const Bounds bounds = renderer->WorldBounds();
            // The box starts as the first mesh's own bounds, so the origin is not drawn in: a lone
            // mesh from x = 5 to 6 measures just that.
            all = all.value_or(bounds);
            all->Encapsulate(bounds);
        }
    }
    return all.value_or(Bounds{object.transform->Position()});
}

Ref<Camera> Graphics::FrameAndLight(SceneObject& object) {
    if (!Light::SunFor(LayerMask::All)) {
        SceneObject::Create("Sun")->AddComponent<Light>()->transform->SetEulerAngles({48, 15, 0});
    }
    // An existing camera is returned as it stands, without being turned towards the object.
    if (const Ref<Camera> existing = Camera::Main()) {
        return existing;
    }
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const Bounds bounds = MeasureMeshes(object);
    // Without meshes the box is a mere point, which gives the camera no size to fit, so a box of
    // fixed size around it is framed.
    const bool hasSize = bounds.extents != Vector3::Zero;
    camera->clear = CameraClear::Color;
    camera->fieldOfView = 30;
    camera->transform->SetEulerAngles({18, -28, 0});
    camera->Frame(hasSize ? bounds : Bounds{bounds.center, Vector3::One * 2});
    return camera;
}

}  // namespace tavrik
