/*
 * Throws pictures onto solid things by drawing those things a second time. Enabling puts a
 * projector on a shared list and disabling takes it off. DrawAll walks that list, and Draw repeats
 * the items that meet the projector's box, with one shared material and a scissor around the part
 * that can be touched.
 */
#include "engine/render/effects/projector.h"

#include "engine/object/immortal.h"
#include "engine/render/builtin/builtin.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Projector);

void Projector::Describe(Fields<Projector>& fields) {
    fields.Add("texture", &Projector::texture);
    fields.Add("color", &Projector::color);
    fields.Add("orthographicSize", &Projector::orthographicSize);
    fields.Add("nearDistance", &Projector::nearDistance);
    fields.Add("farDistance", &Projector::farDistance);
    fields.Add("fadesWithDistance", &Projector::fadesWithDistance);
    fields.Add("layers", &Projector::layers);
}

void Projector::OnEnable() {
    // The order of enabling is the order in which DrawAll draws.
    Immortal<std::vector<Projector*>>().push_back(this);
}

void Projector::OnDisable() {
    std::erase(Immortal<std::vector<Projector*>>(), this);
}

void Projector::DrawAll(const DrawList& list, DrawContext& context) {
    for (const Projector* projector : Immortal<std::vector<Projector*>>()) {
        // A box without width or depth would make the orthographic matrix divide by zero, as with
        // near 5 and far 5, and Draw needs its inverse.
        if (projector->orthographicSize > 0 && projector->farDistance > projector->nearDistance) {
            projector->Draw(list, context);
        }
    }
}

Matrix4 Projector::WorldToClip() const {
    const float size = orthographicSize;
    // The object's scale is left out, so orthographicSize alone sets the picture's size: 2 covers
    // a square 4 units wide.
    return Matrix4::Orthographic(-size, size, -size, size, nearDistance, farDistance) *
           Matrix4::Compose(transform->Position(), transform->Rotation(), Vector3::One).Inverse();
}

namespace {

/// The pixels that a box covers; all of them when it reaches behind the camera.
std::optional<Rect> PixelsCovered(const Bounds& box, const DrawContext& context) {
    // Both start at the opposite end, so that the first corner replaces them.
    Vector3 lowest = Vector3::One;
    Vector3 highest = -Vector3::One;
    for (int index = 0; index < 8; ++index) {
        // The bits of the index choose the signs: 5 is binary 101, which gives +x, -y, +z.
        const Vector3 corner =
            box.center + box.extents * Vector3{index & 1 ? 1.f : -1.f, index & 2 ? 1.f : -1.f, index & 4 ? 1.f : -1.f};
        const Vector4 clip = context.WorldToClip() * Vector4{corner.x, corner.y, corner.z, 1};
        // Dividing by such a w would mirror the corner or fail, so the caller gets no rectangle
        // and draws without a scissor.
        if (clip.w <= 0) {
            return std::nullopt;
        }
        lowest = Min(lowest, Max(clip.XYZ() / clip.w, -Vector3::One));
        highest = Max(highest, Min(clip.XYZ() / clip.w, Vector3::One));
    }
    const auto toPixels = [&](Vector3 point) { return (point.XY() + Vector2::One) * context.Size() / 2; };
    // One pixel of margin absorbs rounding. In a context 800 wide, x from -0.5 to 0.5 gives 200 to
    // 600, widened to 199 to 601.
    return Rect::FromCorners(toPixels(lowest) - Vector2::One, toPixels(highest) + Vector2::One);
}

}  // namespace

void Projector::Draw(const DrawList& list, DrawContext& context) const {
    const Matrix4 worldToClip = WorldToClip();
    const Frustum volume = Frustum::From(worldToClip);
    // The upright world box around the projector's volume. It is looser than the volume when the
    // projector is turned, but can be cut with an item's bounds.
    const Bounds reach = Bounds{{}, Vector3::One}.Transformed(worldToClip.Inverse());
    // All projectors share this material, so every value is set again for each; one left out would
    // carry over from the projector before.
    static const auto material = Material::Create("projector");
    material->SetMainTexture(texture ? texture : BuiltInTexture("dot"));
    material->SetMainColor(color);
    material->Set("uWorldToProjector", worldToClip);
    material->Set("uProjectorForward", transform->Forward());
    material->Set("uDistanceFade", fadesWithDistance ? 1.f : 0.f);

    for (const DrawItem& item : list.items) {
        // An item that writes no depth does not count as solid and gets no picture.
        if (!layers.Has(item.layer) || !item.material->state.depthWrite || !volume.Intersects(item.bounds)) {
            continue;
        }
        // A small decal on a wide ground would otherwise shade all of it again.
        const Bounds touched =
            Bounds::FromCorners(Max(reach.Min(), item.bounds.Min()), Min(reach.Max(), item.bounds.Max()));
        context.Draw({.geometry = item.geometry,
                      .material = material.get(),
                      .firstIndex = item.firstIndex,
                      .indexCount = item.indexCount,
                      .transforms = {item.transform, item.transform ? 1u : 0u},
                      .scissor = PixelsCovered(touched, context),
                      .isDecal = true});
    }
}

}  // namespace tavrik
