/*
 * Registers a pass for the canvases on the screen and one for those in the world, and draws both
 * through one shared UiMeshDrawer. Screen canvases are painted together into a single mesh, while
 * a world canvas becomes an entry in the draw list and is painted only when that entry is drawn.
 * UiPainter fills the mesh, and Draw uploads it and then empties it for the next use. Layout is
 * flushed before the canvases are gone through, so that pending changes are in what is drawn.
 */
#include "engine/ui/drawing/canvas_drawing.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drawing/ui_painter.h"
#include "engine/ui/layout/layout_queue.h"

namespace tavrik {
namespace {

/// Hands meshes to the renderer.
class UiMeshDrawer {
public:
    /// `toWorld` is only given for a canvas in the world.
    void Draw(DrawContext& context, const Matrix4* toWorld, bool testsDepth) {
        static const ShaderName textureName("_MainTex"), grayOutName("_GrayOut"), premultipliedName("_Premultiplied"),
            toClipName("_ToClip");
        if (mesh.indices.empty()) {
            return;
        }
        // The batches share this one upload and differ only in their range of indices and their
        // state.
        geometry.Set(mesh.vertices, mesh.indices);
        ShaderValues values;
        values.Set(toClipName, toWorld ? context.WorldToClip() * *toWorld : context.WorldToClip());
        for (const UiMesh::Batch& batch : mesh.batches) {
            using enum UiMesh::Shading;
            values.Set(textureName, batch.texture);
            values.Set(grayOutName, batch.grayOut);
            values.Set(premultipliedName, batch.texture && batch.texture->IsTarget() ? 1.f : 0.f);
            // Opaque and Flat batches use the same material and differ only in whether they blend.
            const BlendMode blend = batch.shading == Opaque ? BlendMode::Opaque : BlendMode::Premultiplied;
            context.Draw({.geometry = &geometry,
                          .material = batch.shading == Glyphs ? &glyphs : (batch.shading == Picture ? &picture : &flat),
                          .overrides = &values,
                          .firstIndex = batch.firstIndex,
                          .indexCount = batch.indexCount,
                          .state = RenderState{blend, FaceCulling::None, testsDepth, false}});
        }
        mesh.Clear();
    }

    UiMesh mesh;

private:
    GeometryBuffer geometry{sizeof(UiMesh::Vertex),
                            {{2, AttributeType::Float, offsetof(UiMesh::Vertex, position)},
                             {2, AttributeType::Float, offsetof(UiMesh::Vertex, uv)},
                             {4, AttributeType::Byte, offsetof(UiMesh::Vertex, color)}}};
    Material flat{Shader::Find("ui_flat")};
    Material glyphs{Shader::Find("ui_glyphs")};
    Material picture{Shader::Find("ui_picture")};
};

void DrawScreenCanvases(DrawContext& context) {
    auto& drawer = Immortal<UiMeshDrawer>();
    PaintScreenCanvases(drawer.mesh, context.Size());
    drawer.Draw(context, nullptr, false);
}

/// About how many pixels one of the canvas's points covers when it faces the camera.
float PixelsPerPoint(const Canvas& root, const Camera& camera, float targetHeight) {
    const Vector3 center = root.transform->Position();
    const float pointLength = std::abs(root.transform->WorldScale().y);
    const Vector4 clip = camera.WorldToClip() * Vector4{center.x, center.y, center.z, 1};
    // The projection's y scale over w is the share of half the target's height that one unit
    // covers. A point 0.01 long, with a y scale of 2, w of 5 and a target 1000 high, covers 0.01 *
    // 2 / 5 * 1000 / 2 = 2 pixels.
    const float pixels = pointLength * camera.Projection().columns[1].y / std::abs(clip.w) * targetHeight / 2;
    constexpr float Fewest = 0.25f;
    constexpr float Most = 8;
    // The result has to stay above zero, since CoarseScale takes its logarithm and the caller
    // divides by it. Written this way round, the comparison also turns a NaN into Fewest.
    return CoarseScale(pixels > Fewest ? std::min(pixels, Most) : Fewest);
}

void DrawWorldCanvas(Canvas& canvas, DrawContext& context) {
    constexpr float Everywhere = 1e6f;
    const Canvas& root = *Canvas::RootOf(canvas);
    const float pixels = PixelsPerPoint(root, *context.camera, context.Size().y);
    // The canvas is painted on a plane with `pixels` units to a point. This matrix takes that
    // plane to the world, and its inverse brings the graphics' transforms onto it.
    const Matrix4 toWorld = root.transform->LocalToWorld() * Matrix4::Compose({}, {}, Vector3::One / pixels);
    auto& drawer = Immortal<UiMeshDrawer>();
    // No edge of the target cuts a world canvas, so the area is practically endless.
    const Rect area = Rect::FromCorners(Vector2::One * -Everywhere, Vector2::One * Everywhere);
    UiPainter(drawer.mesh, {toWorld.Inverse(), pixels, area, false}).PaintCanvas(canvas);
    drawer.Draw(context, &toWorld, !root.drawsOverWorld);
}

void CollectWorldCanvases(DrawList& list) {
    LayoutQueue::Flush();
    for (Canvas* canvas : Canvas::Sorted()) {
        if (canvas->Space() != CanvasSpace::World) {
            continue;
        }
        // Children may well stand out beyond the canvas.
        const Canvas& root = *Canvas::RootOf(*canvas);
        const auto corners = root.GetRect().WorldCorners();
        // The diagonal serves for all three axes, so the bounds hold the canvas however it is
        // turned.
        const Bounds bounds{(corners[0] + corners[2]) / 2, Vector3::One * Distance(corners[0], corners[2])};
        if (list.Sees(bounds, root.sceneObject->Layer())) {
            // The entry keeps a bare pointer, so the canvas has to outlive the drawing of this
            // list.
            list.AddCustom(
                bounds, [canvas](DrawContext& context) { DrawWorldCanvas(*canvas, context); },
                root.drawsOverWorld ? RenderQueue::Overlay : RenderQueue::Transparent, canvas->sortOrder);
        }
    }
}

const OverlayPass screenCanvases{&DrawScreenCanvases};
const WorldPass worldCanvases{&CollectWorldCanvases};

}  // namespace

void PaintScreenCanvases(UiMesh& mesh, Vector2 targetSize) {
    LayoutQueue::Flush();
    for (Canvas* canvas : Canvas::Sorted()) {
        if (canvas->Space() == CanvasSpace::Screen) {
            // Canvases may differ in scale, so each gets its own painter, but they add to one
            // mesh, where a later canvas lies over an earlier one.
            UiPainter(mesh, {.pixelsPerPoint = canvas->ScaleFactor(), .area = Rect::FromCorners({}, targetSize)})
                .PaintCanvas(*canvas);
        }
    }
}

}  // namespace tavrik
