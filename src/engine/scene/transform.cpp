#include "engine/scene/transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/object/failure.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

template <class Value>
bool Identical(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Whether the product of a rotation with a parent's world rotation, or with its inverse, is the rotation itself, bit
/// for bit. Under an upright parent each part of the product is that part of the rotation plus zeros, which leave it as
/// it was unless it is -0, which may come out +0.
bool ProductKeeps(Quaternion parent, Quaternion rotation) {
    const auto isMinusZero = [](float part) { return std::bit_cast<std::uint32_t>(part) == 0x80000000u; };
    return Identical(parent, Quaternion::Identity) && !isMinusZero(rotation.x) && !isMinusZero(rotation.y) &&
           !isMinusZero(rotation.z) && !isMinusZero(rotation.w);
}

/// The last rotation kept by `SetRotation` that does not turn about the upright alone (`Transform::lastKept`).
constinit thread_local Quaternion tiltedKept;

/// A local rotation in the world, under a parent that has that world rotation.
Quaternion Within(Quaternion parent, Quaternion local) {
    return ProductKeeps(parent, local) ? local : parent * local;
}

/// A rotation that is already of unit length is kept bit for bit, so that saving and loading never drifts.
Quaternion UnitRotation(Quaternion rotation, float lengthSquared) {
    return std::abs(lengthSquared - 1) < 1e-5f ? rotation : rotation.Normalized();
}

}  // namespace

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const bool staysPut = Identical(position, localPosition);
    if (staysPut && Identical(rotation, localRotation) && Identical(scale, localScale)) {
        return;
    }
    const float lengthSquared = Dot(rotation, rotation);
    if (!position.IsFinite() || !scale.IsFinite() || !std::isfinite(lengthSquared)) {
        ReportFailure(this, "setting the pose", "a value is not a finite number");
        return;
    }
    localPosition = position;
    localRotation = UnitRotation(rotation, lengthSquared);
    localScale = scale;
    ++moves;
    if (staysPut) {
        MarkTurned();
    } else {
        MarkStale();
    }
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // The position and the scale kept are finite, as every write checks them.
    if (Identical(rotation, localRotation)) {
        return;
    }
    const float lengthSquared = Dot(rotation, rotation);
    if (!std::isfinite(lengthSquared)) {
        ReportFailure(this, "setting the pose", "a value is not a finite number");
        return;
    }
    localRotation = UnitRotation(rotation, lengthSquared);
    MarkTurned();
}

void Transform::MarkStale() {
    ++moves;
    if (std::exchange(isStale, true)) {
        if (std::exchange(awaitsChange, false)) {
            hearsOwnChangesAlone = false;
            MarkChildrenAndTellWatchers();
        }
        return;
    }
    if (std::exchange(isTurned, false)) {
        // Its children were marked and its watchers heard when it turned, and nothing read it since.
        return;
    }
    MarkChildrenAndTellWatchers();
}

void Transform::MarkTurned() {
    if (isStale) {
        // Only one that awaits its next change has anything to say.
        MarkStale();
        return;
    }
    // The parent is fresh in its rotation, or this would be stale: the product is the one that `Refresh` makes.
    worldRotation = parent ? Within(parent->worldRotation, localRotation) : localRotation;
    TellOfTurn();
}

void Transform::MarkChildrenAndTellWatchers() {
    if (!std::exchange(childrenAreStale, true)) {
        if (freshChild) {
            Transform& child = *freshChild;
            // The usual fresh child is a stale one that awaits its next change, with no children to mark and one
            // watcher, which it tells here as its own marking would.
            if (child.isStale && child.awaitsChange && child.childrenAreStale && !child.laterWatchers) {
                ++child.moves;
                child.awaitsChange = false;
                if (child.firstWatcher.heard) {
                    child.firstWatcher.heard(child.firstWatcher.listener);
                }
            } else {
                child.MarkStale();
            }
        } else {
            for (Transform* child : children) {
                // One whose watcher hears of this change otherwise is stale already, and stays as it is.
                if (!child->hearsOwnChangesAlone) {
                    child->MarkStale();
                }
            }
        }
    }
    if (!firstWatcher.heard) {
        return;
    }
    firstWatcher.heard(firstWatcher.listener);
    if (laterWatchers) {
        for (const TransformWatcher& watcher : *laterWatchers) {
            watcher.heard(watcher.listener);
        }
    }
}

void Transform::AddWatcher(TransformWatcher watcher) {
    // Every watcher hears of its next change, its parent's included.
    StopHearingOwnChangesAlone();
    if (!firstWatcher.heard) {
        firstWatcher = watcher;
        return;
    }
    if (!laterWatchers) {
        laterWatchers = std::make_unique<std::vector<TransformWatcher>>();
    }
    laterWatchers->push_back(watcher);
}

void Transform::DropWatcher(const Component& component) {
    if (firstWatcher.component == &component) {
        if (!laterWatchers) {
            firstWatcher = {};
            return;
        }
        firstWatcher = laterWatchers->front();
        laterWatchers->erase(laterWatchers->begin());
    } else if (laterWatchers) {
        std::erase_if(*laterWatchers, [&](const TransformWatcher& watcher) { return watcher.component == &component; });
    }
    if (laterWatchers && laterWatchers->empty()) {
        laterWatchers.reset();
    }
}

void Transform::Refresh() const {
    localToWorld = Matrix4::Compose(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (parent) {
        localToWorld = parent->LocalToWorld() * localToWorld;
        worldRotation = Within(parent->worldRotation, localRotation);
    }
    isStale = isTurned = axesAreStale = awaitsChange = hearsOwnChangesAlone = false;
    ListWithParent();
}

void Transform::StopHearingOwnChangesAlone() const {
    if (std::exchange(hearsOwnChangesAlone, false)) {
        // Awaiting its next change as `HearNextChange` leaves it.
        ListWithParent();
        parent->HearNextChange();
    }
}

bool Transform::HearOwnNextChange() const {
    if (!parent || laterWatchers || (!children.empty() && !childrenAreStale)) {
        return false;
    }
    // Stale as a mark leaves it, with every descendant stale already, and no longer the parent's one fresh child. The
    // parent is left as it is: its watchers hear of its next change as they would have.
    isStale = awaitsChange = hearsOwnChangesAlone = true;
    isTurned = false;
    if (!parent->childrenAreStale && parent->freshChild == this) {
        parent->childrenAreStale = true;
        parent->freshChild = nullptr;
    }
    return true;
}

void Transform::HearNextChangeInFull() const {
    if (!isStale) {
        // As a read of its pose leaves it.
        isTurned = false;
        return;
    }
    if (std::exchange(awaitsChange, true)) {
        // A descendant now hears of its parent's changes through it.
        StopHearingOwnChangesAlone();
        return;
    }
    // Each ancestor passes its next change on, as a read of this would leave them to.
    if (parent) {
        parent->HearNextChange();
    }
    ListWithParent();
}

void Transform::RefreshAxes() const {
    isTurned = false;
    // Each column is the one that the whole product in `Refresh` makes; the position's stays as it was.
    const Matrix4 local = Matrix4::Compose(localPosition, localRotation, localScale);
    const Matrix4* above = parent ? &parent->LocalToWorld() : nullptr;
    for (int axis = 0; axis < 3; ++axis) {
        localToWorld.columns[axis] = above ? *above * local.columns[axis] : local.columns[axis];
    }
    axesAreStale = false;
}

Vector3 Transform::WorldScale() const {
    if (!parent) {
        return Fresh().localScale;
    }
    const auto& columns = LocalToWorld().columns;
    return {Dot(columns[0].XYZ(), Right()), Dot(columns[1].XYZ(), Up()), Dot(columns[2].XYZ(), Forward())};
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    if (!parent) {
        SetLocalRotation(rotation);
        return;
    }
    // Copies of an object that turn in step are written the same rotation one after another: one found of unit length
    // and kept by a product with a level parent's is kept for the next, `lastKept` if it turns about the upright alone,
    // as `TurnInStep` looks for it there, else `tiltedKept`, so that neither sends the other's copies the long way.
    const Quaternion above = parent->Rotation();
    if ((!Identical(rotation, lastKept) && !Identical(rotation, tiltedKept)) ||
        !Identical(above, Quaternion::Identity)) {
        if (!ProductKeeps(above, rotation)) {
            SetLocalRotation(above.Inverse() * rotation);
            return;
        }
        if (!(std::abs(Dot(rotation, rotation) - 1) < 1e-5f)) {
            SetLocalRotation(rotation);
            return;
        }
        (rotation.x == 0 && rotation.z == 0 ? lastKept : tiltedKept) = rotation;
    }
    // Under a parent that stands level the rotation is its own local one, and its world one once it is of unit length:
    // a fresh transform's turn writes both, as `SetLocalRotation` and `MarkTurned` would, without working them out
    // again. The parent is fresh in its rotation now.
    if (isStale || Identical(rotation, localRotation)) {
        SetLocalRotation(rotation);
        return;
    }
    localRotation = worldRotation = rotation;
    TellOfTurn();
}

void Transform::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::RotateAround(Vector3 point, Vector3 worldAxis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, worldAxis);
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (point != Position()) {
        SetRotation(Quaternion::LookRotation(point - Position(), up));
    }
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Vector3 local = localRotation.Inverse() * ((parent ? parent->InverseTransformPoint(point) : point) - localPosition);
    for (int axis = 0; axis < 3; ++axis) {
        local[axis] = std::abs(localScale[axis]) > 1e-20f ? local[axis] / localScale[axis] : 0;
    }
    return local;
}

Transform& Transform::Root() {
    return parent ? parent->Root() : *this;
}

void Transform::SetParent(Transform* newParent, Keep keep) {
    if (newParent != parent) {
        sceneObject->Relocate(newParent, newParent ? *newParent->sceneObject->scene : *sceneObject->scene, keep);
    }
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return this == ancestor || (parent && parent->IsChildOf(ancestor));
}

Ref<Transform> Transform::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children[index] : nullptr;
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Transform* child : children) {
        if (child->sceneObject->name != path.substr(0, slash)) {
            continue;
        }
        if (const auto found = slash == path.npos ? Ref(child) : child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

Ref<Transform> Transform::FindDescendant(std::string_view name) const {
    for (Transform* child : children) {
        if (const auto found = child->sceneObject->name == name ? Ref(child) : child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent ? parent->children : sceneObject->scene->roots;
}

void Transform::Unlink() {
    // The newest are the likeliest to go.
    auto& siblings = Siblings();
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    if (parent && parent->freshChild == this) {
        parent->freshChild = nullptr;
    }
    parent = nullptr;
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (IsDestroyed()) {
        return;
    }
    auto& siblings = Siblings();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] == this) {
        return;
    }
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    if (parent) {
        parent->sceneObject->Notify(&Component::OnChildrenChanged, "children changed");
    }
}

}  // namespace tavrik
