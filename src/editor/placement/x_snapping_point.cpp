/*
 * Derives an asset's snapping points from its box colliders, and finds the points of other assets
 * near one of them. Points are stored in the asset's local space and turned into world positions
 * on demand, so they stay valid while it moves. The search goes from colliders to their assets,
 * and then tests the points of those assets against the reach.
 */
#include "editor/placement/x_snapping_point.h"

#include <algorithm>
#include <optional>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace tavrik {

namespace {

// Merges the boxes in the asset's own space, so turning the asset does not change the result. Null
// colliders and other shapes are skipped; without a box there is no result.
std::optional<Bounds> LocalSolidBox(X_Asset& asset) {
    std::optional<Bounds> all;
    for (Collider* collider : asset.colliders) {
        if (const BoxCollider* box = collider ? collider->As<BoxCollider>() : nullptr) {
            const Bounds own = Bounds::FromSize(box->Center(), box->Size())
                                   .Transformed(asset.transform->WorldToLocal() * box->transform->LocalToWorld());
            // Starting from the first box keeps the asset's origin out of the result unless a box
            // covers it.
            all = all.value_or(own);
            all->Encapsulate(own);
        }
    }
    return all;
}

}  // namespace

std::vector<X_SnappingPoint> X_SnappingPoint::AllOf(X_Asset& asset) {
    constexpr float NarrowShare = 0.5f;
    const SnappingTypes type = asset.X_SelectAndDrag ? asset.X_SelectAndDrag->SnappingType : SnappingTypes::None;
    const std::optional<Bounds> box = type == SnappingTypes::None ? std::nullopt : LocalSolidBox(asset);
    if (!box) {
        return {};
    }
    std::vector<Vector3> sides{Vector3::Left, Vector3::Right};
    // With extents of 2 in x and 0.5 in z, 0.5 is not above 1, so only left and right remain.
    if (box->extents.z > box->extents.x * NarrowShare) {
        sides.insert(sides.end(), {Vector3::Back, Vector3::Forward});
    }
    std::vector<X_SnappingPoint> points;
    for (const Vector3 side : sides) {
        // The product is taken by component: Left with extents (2, 1, 3) gives (-2, 0, 0).
        const Vector3 middle = box->center + side * box->extents;
        points.push_back({&asset, middle.WithY(box->Min().y)});
        if (type == SnappingTypes::Wall) {
            points.push_back({&asset, middle.WithY(box->Max().y)});
        }
    }
    return points;
}

std::vector<X_SnappingPoint> X_SnappingPoint::Neighbours(float reach) const {
    // A point may lie in a gap of its asset, as at the foot of a flight of stairs.
    constexpr float Slack = 2;
    const Bounds range{Position(), Vector3::One * reach};
    // Starting with its own asset excludes that, and noting the others keeps an asset with several
    // colliders from adding its points twice.
    std::vector<Ref<X_Asset>> seen{Asset};
    std::vector<X_SnappingPoint> found;
    for (const Collider* collider : Physics::Overlap(Physics::Volume::Box(range.center, Vector3::One * (reach + Slack)),
                                                     Layers::AssetLayerMask())) {
        const Ref<X_Asset> other = collider->GetComponentInParent<X_Asset>();
        if (!other || !other->X_SelectAndDrag || std::ranges::count(seen, other) > 0 ||
            other->X_SelectAndDrag->SnappingType != Asset->X_SelectAndDrag->SnappingType) {
            continue;
        }
        seen.push_back(other);
        std::ranges::copy_if(AllOf(*other), std::back_inserter(found),
                             [&](const X_SnappingPoint& point) { return range.Contains(point.Position()); });
    }
    return found;
}

Vector3 X_SnappingPoint::Position() const {
    return Asset->transform->TransformPoint(LocalPosition);
}

Vector3 X_SnappingPoint::Normal() const {
    // This is no face normal: for a point at the bottom it slants downwards as well as outwards.
    return (Position() - Asset->Anatomy->GetBoundCenter()).Normalized();
}

}  // namespace tavrik
