#pragma once

#include <memory>
#include <optional>

#include "engine/math/geometry.h"
#include "engine/physics/cast_hit.h"
#include "engine/scene/component.h"

namespace tavrik {

class Mesh;
class PhysicsBody;
class Solid;
class SurfaceMaterial;
struct ColliderProxy;

/// A shape that bodies bump into and queries find. It lies on its object's layer, follows its transform, and belongs to
/// the nearest PhysicsBody at or above it; without one it is static. At a scale of zero it touches nothing.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    Collider();
    ~Collider() override;

    std::shared_ptr<SurfaceMaterial> material;

    /// A trigger stops nothing, and reports what is in it to TriggerListeners.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger) { Change(isTrigger, trigger); }

    /// Empty for a static collider.
    Ref<PhysicsBody> Body() const;

    /// Of no size, at the object's position, unless the collider is active and enabled.
    Bounds WorldBounds() const;
    /// The point itself when it lies inside. This and Raycast also work on a disabled collider.
    Vector3 ClosestPoint(Vector3 point) const;
    std::optional<CastHit> Raycast(const Ray& ray, float maxDistance = Infinity) const;

protected:
    template <class Value>
    void Change(Value& field, Value value) {
        if (field != value) {
            field = std::move(value);
            Invalidate();
        }
    }
    void Invalidate();

private:
    friend struct ColliderProxy;

    /// The shape at that world scale, about the object's origin.
    virtual Solid MakeSolid(Vector3 scale) const = 0;

    void OnWake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void OnParentChanged() final;
    void OnLayerChanged() final;

    bool isTrigger = false;
    std::unique_ptr<ColliderProxy> proxy;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vector3 Center() const { return center; }
    Vector3 Size() const { return size; }
    void SetCenter(Vector3 value) { Change(center, value); }
    void SetSize(Vector3 value) { Change(size, value); }

private:
    Solid MakeSolid(Vector3 scale) const override;

    Vector3 center;
    Vector3 size = Vector3::One;
};

/// Its radius grows with the largest axis of the scale.
class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

    Vector3 Center() const { return center; }
    float Radius() const { return radius; }
    void SetCenter(Vector3 value) { Change(center, value); }
    void SetRadius(float value) { Change(radius, value); }

private:
    Solid MakeSolid(Vector3 scale) const override;

    Vector3 center;
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    Vector3 Center() const { return center; }
    float Radius() const { return radius; }
    /// From tip to tip.
    float Height() const { return height; }
    /// 0, 1 or 2 for x, y or z.
    int Axis() const { return axis; }
    void SetCenter(Vector3 value) { Change(center, value); }
    void SetRadius(float value) { Change(radius, value); }
    void SetHeight(float value) { Change(height, value); }
    void SetAxis(int value) { Change(axis, value); }

private:
    Solid MakeSolid(Vector3 scale) const override;

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int axis = 1;
};

/// A mesh's triangles, solid from the front only; or its convex hull, which a body that moves freely always uses.
/// Colliders of one mesh share its search tree, at any scale.
class MeshCollider : public Collider {
public:
    static void Describe(Fields<MeshCollider>& fields);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    /// Set the same mesh again after changing it. That is quick while its triangles keep their corners' indices.
    void SetMesh(std::shared_ptr<Mesh> value);

    bool IsConvex() const { return isConvex; }
    void SetConvex(bool convex) { Change(isConvex, convex); }

private:
    Solid MakeSolid(Vector3 scale) const override;

    std::shared_ptr<Mesh> mesh;
    bool isConvex = false;
};

}  // namespace tavrik
