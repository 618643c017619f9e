/*
 * Connects collider components to the physics simulation and answers questions about a single
 * collider. Each component owns a proxy, made in OnWake; setters and scene callbacks mark it
 * stale, and queries on an enabled collider let the simulation catch up before they read it. The
 * subclasses supply the shape through MakeSolid, which bakes the scale into the solid and its
 * offset.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics_body.h"
#include "engine/physics/simulation/mesh_shape.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/physics/surface_material.h"
#include "engine/render/mesh.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

Solid CurrentSolid(const Collider& collider) {
    // A collider that is off gets a solid for its transform's present pose instead of the one its
    // proxy has placed, which is why queries still work on it.
    if (!collider.IsActiveAndEnabled()) {
        return ColliderProxy::SolidAt(collider, collider.transform->Position(), collider.transform->Rotation());
    }
    Simulation().CatchUp();
    return ColliderProxy::Of(collider).Placed();
}

}  // namespace

TAVRIK_REGISTER(BoxCollider);
TAVRIK_REGISTER(SphereCollider);
TAVRIK_REGISTER(CapsuleCollider);
TAVRIK_REGISTER(MeshCollider);

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("trigger", &Collider::isTrigger);
    fields.Add("material", &Collider::material);
}

Collider::Collider() = default;
Collider::~Collider() = default;

Ref<PhysicsBody> Collider::Body() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent. A
    // disabled body is passed over and the search goes on upwards.
    for (Ref<Transform> above = transform; above; above = above->Parent()) {
        if (const auto body = above->GetComponent<PhysicsBody>(); body && body->IsEnabled()) {
            return body;
        }
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    Simulation().CatchUp();
    return IsActiveAndEnabled() && proxy->IsInWorld() ? proxy->PlacedBounds() : Bounds{transform->Position(), {}};
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    Solid solid = CurrentSolid(*this);
    if (solid.IsEmpty()) {
        return transform->Position();
    }
    // The distance is measured to a convex shape, so for a mesh that is not convex the answer
    // refers to its hull.
    solid.MakeConvex();
    const auto nearest = FindNearest(Convex::Point(ToBullet(point)), solid.AsConvex(), Infinity);
    // No result, or a distance that is not positive, counts as inside and gives the point back
    // unchanged.
    return nearest && nearest->distance > 0 ? FromBullet(nearest->point) : point;
}

std::optional<CastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    const Solid solid = CurrentSolid(*this);
    const Vector3 direction = ray.direction.Normalized();
    // An infinity or NaN in either the origin or the direction survives the addition, so one test
    // covers both.
    if (solid.IsEmpty() || direction == Vector3::Zero || !(ray.origin + direction).IsFinite()) {
        return std::nullopt;
    }
    const auto impact = solid.Raycast(ToBullet(ray.origin), ToBullet(direction), maxDistance);
    if (!impact) {
        return std::nullopt;
    }
    return CastHit{const_cast<Collider*>(this), FromBullet(impact->point), FromBullet(impact->normal), impact->travel};
}

void Collider::Invalidate() {
    // Setters may run before OnWake has made the proxy. There is nothing to mark then.
    if (proxy) {
        proxy->needsNewSolid = true;
        proxy->MarkStale();
    }
}

void Collider::OnWake() {
    proxy = std::make_unique<ColliderProxy>(*this);
    proxy->WatchTransform();
}

void Collider::OnEnable() {
    Invalidate();
}

void Collider::OnDisable() {
    Invalidate();
    proxy->JoinBody(nullptr);
}

void Collider::OnDestroy() {
    Simulation().Forget(*proxy);
}

void Collider::OnParentChanged() {
    // A new parent can change both the nearest body above and the world scale.
    Invalidate();
}

void Collider::OnLayerChanged() {
    // The layer does not affect the shape, so the collider is refiled without asking for a new
    // solid.
    Simulation().tree.Refile(*proxy);
    proxy->MarkMoved();
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Base<Collider>();
    fields.Add("center", &BoxCollider::center);
    fields.Add("size", &BoxCollider::size);
}

Solid BoxCollider::MakeSolid(Vector3 scale) const {
    // Abs keeps the half size positive under a mirroring scale, while the centre keeps its sign:
    // size 2 and centre 1 at scale -3 give half size 3 and centre -3.
    return {Convex::Box(ToBullet(Abs(size * scale) / 2)), center * scale};
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Base<Collider>();
    fields.Add("center", &SphereCollider::center);
    fields.Add("radius", &SphereCollider::radius);
}

Solid SphereCollider::MakeSolid(Vector3 scale) const {
    const Vector3 sizes = Abs(scale * radius);
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // -4, 2) becomes 2.
    return {Convex::Round({0, 0, 0}, std::max({sizes.x, sizes.y, sizes.z})), center * scale};
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Base<Collider>();
    fields.Add("center", &CapsuleCollider::center);
    fields.Add("radius", &CapsuleCollider::radius);
    fields.Add("height", &CapsuleCollider::height);
    fields.Add("axis", &CapsuleCollider::axis);
}

Solid CapsuleCollider::MakeSolid(Vector3 scale) const {
    const int along = std::clamp(axis, 0, 2);
    const Vector3 sizes = Abs(scale);
    // The two axes across the capsule decide its radius, and the one along it stretches only the
    // height. With axis 1, radius 0.5, height 2 and scale (1, 3, 2), the radius is 0.5 * 2 = 1 and
    // the core's half length 2 * 3 / 2 - 1 = 2, so tip to tip it measures 6.
    const float scaledRadius = std::abs(radius) * std::max(sizes[(along + 1) % 3], sizes[(along + 2) % 3]);
    Vector3 core;
    // A height shorter than the two round ends leaves a core of length 0, which is a sphere.
    core[along] = std::max(height * sizes[along] / 2 - scaledRadius, 0.0f);
    return {Convex::Round(ToBullet(core), scaledRadius), center * scale};
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) {
    fields.Base<Collider>();
    fields.Add("mesh", &MeshCollider::mesh);
    fields.Add("convex", &MeshCollider::isConvex);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> value) {
    // Unlike the other setters this one skips Change, whose comparison would ignore the same
    // pointer set again after the mesh's contents changed.
    mesh = std::move(value);
    Invalidate();
}

Solid MeshCollider::MakeSolid(Vector3 scale) const {
    Solid solid(MeshShape::Of(mesh), scale);
    if (isConvex) {
        solid.MakeConvex();
    }
    return solid;
}

}  // namespace tavrik
