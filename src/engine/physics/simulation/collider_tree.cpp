#include "engine/physics/simulation/collider_tree.h"

#include <algorithm>

#include "engine/physics/simulation/collider_proxy.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

template <class Test>
void WalkTree(const btDbvtNode* node, const Test& mayHold, const ColliderTree::Visitor& visit) {
    for (; node && mayHold(node->volume); node = node->childs[1]) {
        if (node->isleaf()) {
            visit(*static_cast<ColliderProxy*>(node->data));
            return;
        }
        WalkTree(node->childs[0], mayHold, visit);
    }
}

btDbvtVolume VolumeAround(const Bounds& bounds, float room) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents + Vector3::One * room));
}

}  // namespace

btDbvtVolume ColliderTree::BoxAround(const Bounds& bounds) {
    return VolumeAround(bounds, ContactRange);
}

Bounds AroundEveryTurn(const Bounds& bounds, Vector3 center) {
    // Every point keeps its height and its distance from the upright.
    float radius = 0;
    for (const float x : {bounds.Min().x, bounds.Max().x}) {
        for (const float z : {bounds.Min().z, bounds.Max().z}) {
            radius = std::max(radius, Vector3{x - center.x, 0, z - center.z}.Length());
        }
    }
    const float slack = 1e-3f + 1e-4f * (radius + bounds.extents.y);
    return {{center.x, bounds.center.y, center.z}, Vector3{radius, bounds.extents.y, radius} + Vector3::One * slack};
}

bool ColliderTree::Update(ColliderProxy& collider, const btDbvtVolume& wanted) {
    btDbvtVolume volume = wanted;
    if (!collider.leaf) {
        collider.leaf = tree.insert(volume, &collider);
        collider.boxInTree = collider.leaf->volume;
        File(collider);
        ++newcomers;
        return true;
    }
    if (collider.boxInTree.Contain(volume)) {
        return false;
    }
    const bool isNew = tree.update(collider.leaf, volume, RoomToMove);
    collider.boxInTree = collider.leaf->volume;
    return isNew;
}

void ColliderTree::Remove(ColliderProxy& collider) {
    if (collider.leaf) {
        tree.remove(std::exchange(collider.leaf, nullptr));
        Unfile(collider);
    }
}

void ColliderTree::Refile(ColliderProxy& collider) {
    if (collider.leaf && collider.filedLayer != collider.owner.sceneObject->Layer()) {
        Unfile(collider);
        File(collider);
    }
}

void ColliderTree::File(ColliderProxy& collider) {
    std::vector<ColliderProxy*>& filed = byLayer[collider.owner.sceneObject->Layer()];
    collider.filedLayer = collider.owner.sceneObject->Layer();
    collider.filedAt = filed.size();
    filed.push_back(&collider);
}

void ColliderTree::Unfile(ColliderProxy& collider) {
    std::vector<ColliderProxy*>& filed = byLayer[collider.filedLayer];
    filed[collider.filedAt] = filed.back();
    filed[collider.filedAt]->filedAt = collider.filedAt;
    filed.pop_back();
    collider.filedLayer = -1;
}

void ColliderTree::Balance() {
    constexpr int SmallTree = 64;
    constexpr int LeavesJoinedOneByOne = 4;
    if (newcomers > std::max(SmallTree, tree.m_leaves / 2)) {
        newcomers = 0;
        tree.optimizeTopDown(LeavesJoinedOneByOne);
    }
}

bool ColliderTree::AreNear(const ColliderProxy& first, const ColliderProxy& second) {
    return first.leaf && second.leaf && Intersect(first.leaf->volume, second.leaf->volume);
}

void ColliderTree::ForEachNear(const ColliderProxy& collider, const Visitor& visit) const {
    WalkTree(tree.m_root, [&](const btDbvtVolume& volume) { return Intersect(volume, collider.leaf->volume); }, visit);
}

void ColliderTree::ForEachIn(const Bounds& region, const Visitor& visit) const {
    const btDbvtVolume wanted = VolumeAround(region, 0);
    WalkTree(tree.m_root, [&](const btDbvtVolume& volume) { return Intersect(volume, wanted); }, visit);
}

void ColliderTree::ForEachIn(const Bounds& region, LayerMask layers, const Visitor& visit) const {
    // Below this share of all the colliders, going through the layers' own lists beats walking the tree.
    constexpr int FewPerLeaf = 16;
    std::size_t count = 0;
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
        count += layers.Has(layer) ? byLayer[layer].size() : 0;
    }
    if (count * FewPerLeaf > static_cast<std::size_t>(tree.m_leaves)) {
        ForEachIn(region, visit);
        return;
    }
    const btDbvtVolume wanted = VolumeAround(region, 0);
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
        // The visitor may file colliders anew.
        for (std::size_t index = 0; layers.Has(layer) && index < byLayer[layer].size(); ++index) {
            if (ColliderProxy& collider = *byLayer[layer][index]; Intersect(collider.leaf->volume, wanted)) {
                visit(collider);
            }
        }
    }
}

void ColliderTree::ForEachAlong(const Bounds& start, Vector3 direction, const float& length,
                                const Visitor& visit) const {
    // The way enters a box where it has entered the slabs of all three axes, and leaves it where it leaves the first.
    // Along an axis that it goes up, it enters at the box's low side, and otherwise at its high side: as the boxes and
    // the start are never inside out, that is the nearer of the two, so the choice is made once for the whole walk.
    struct Slab {
        bool isRising;
        float enteredFrom;  ///< The side of the start that meets the box's near side first.
        float leftFrom;
        float slowness;
    };
    std::array<Slab, 3> slabs{};
    for (int axis = 0; axis < 3; ++axis) {
        const float slowness = 1 / (std::abs(direction[axis]) > 1e-20f ? direction[axis] : 1e-20f);
        const bool isRising = slowness > 0;
        slabs[axis] = {isRising, isRising ? start.Max()[axis] : start.Min()[axis],
                       isRising ? start.Min()[axis] : start.Max()[axis], slowness};
    }
    const auto isOnTheWay = [&](const btDbvtVolume& volume) {
        float entry = 0;
        float exit = length;
        for (int axis = 0; axis < 3; ++axis) {
            const Slab& slab = slabs[axis];
            const float near = slab.isRising ? volume.Mins()[axis] : volume.Maxs()[axis];
            const float far = slab.isRising ? volume.Maxs()[axis] : volume.Mins()[axis];
            entry = std::max(entry, (near - slab.enteredFrom) * slab.slowness);
            exit = std::min(exit, (far - slab.leftFrom) * slab.slowness);
        }
        return entry <= exit;
    };
    // The second children that wait while the first ones' branches are walked.
    constexpr std::size_t UsualDepth = 64;
    std::vector<const btDbvtNode*> waiting;
    waiting.reserve(UsualDepth);
    const btDbvtNode* node = tree.m_root;
    while (true) {
        if (node && isOnTheWay(node->volume)) {
            if (!node->isleaf()) {
                // The nodes lie scattered: the one that waits is asked for while the other's branch is walked.
                __builtin_prefetch(node->childs[1]);
                waiting.push_back(node->childs[1]);
                node = node->childs[0];
                continue;
            }
            visit(*static_cast<ColliderProxy*>(node->data));
        }
        if (waiting.empty()) {
            return;
        }
        node = waiting.back();
        waiting.pop_back();
    }
}

}  // namespace tavrik
