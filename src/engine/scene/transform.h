#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/scene/component.h"

namespace tavrik {

class LoadedScene;

/// Which pose an object keeps when it gets another parent.
enum class Keep { WorldPose, LocalPose };

/// An object's place in the hierarchy and in space. A pose that is not finite is refused with a reported failure.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 position) { SetLocalPose(position, localRotation, localScale); }
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalScale(Vector3 scale) { SetLocalPose(localPosition, localRotation, scale); }
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 Position() const { return FreshPose().localToWorld.Position(); }
    Quaternion Rotation() const { return FreshPose().worldRotation; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// Along the object's own axes; only approximate under a skewing parent.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    /// The same, with its usual case for a writer of many turns a frame written in place: the turn of an object under a
    /// level parent, both fresh, to the rotation last kept (below), as copies of an object that turn in step are
    /// written one after another.
    [[gnu::always_inline]] void TurnInStep(Quaternion rotation) {
        if (parent && !isStale && !parent->isStale && !parent->isTurned && SameBits(rotation, lastKept) &&
            SameBits(parent->worldRotation, Quaternion::Identity) && !SameBits(rotation, localRotation)) {
            localRotation = worldRotation = rotation;
            TellOfTurn();
            return;
        }
        SetRotation(rotation);
    }
    /// The same for a rotation of its own that each copy is written apart: written in place under a fresh level parent
    /// when it is of unit length and has no part of -0, as `SetRotation` would write it there.
    [[gnu::always_inline]] void TurnApartInStep(Quaternion rotation) {
        if (parent && !isStale && !parent->isStale && !parent->isTurned &&
            SameBits(parent->worldRotation, Quaternion::Identity) && !SameBits(rotation, localRotation) &&
            IsKeptAsItIs(rotation)) {
            localRotation = worldRotation = rotation;
            TellOfTurn();
            return;
        }
        SetRotation(rotation);
    }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPose(Vector3 position, Quaternion rotation);

    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward; }

    /// By a world offset.
    void Move(Vector3 offset) { SetPosition(Position() + offset); }
    /// About the object's own axes.
    void Rotate(Quaternion turn) { SetLocalRotation(localRotation * turn); }
    void RotateAround(Vector3 point, Vector3 worldAxis, float degrees);
    void LookAt(Vector3 point, Vector3 up = Vector3::Up);

    const Matrix4& LocalToWorld() const { return Fresh().localToWorld; }
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().TransformPoint(point); }
    /// An axis of zero scale gives 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

    Ref<Transform> Parent() const { return parent; }
    Transform& Root();
    /// Null makes it a root of its scene. Throws when the parent is destroyed, or is this or a descendant.
    void SetParent(Transform* newParent, Keep keep = Keep::WorldPose);
    /// Also true for the transform itself.
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Empty beyond the ends.
    Ref<Transform> Child(int index) const;
    /// A copy, so the loop over it may change the hierarchy.
    std::vector<Transform*> Children() const { return children; }
    /// For loops that leave the hierarchy alone.
    const std::vector<Transform*>& ChildrenInPlace() const { return children; }
    /// By a child's name or a path of them ("Viewport/Content"), inactive ones included.
    Ref<Transform> Find(std::string_view path) const;
    /// The first descendant of that name, at any depth.
    Ref<Transform> FindDescendant(std::string_view name) const;

    /// The bytes that a write of the local pose reads and changes (the pose, the flags, the watchers, the children, the
    /// parent and the world rotation), from the first to one past the last, so that memory can be asked for them ahead
    /// of the write.
    std::pair<const char*, const char*> WrittenPart() const {
        return {reinterpret_cast<const char*>(&localPosition), reinterpret_cast<const char*>(&worldRotation + 1)};
    }

    /// Counts its changes of anything but its own rotation: its own position or scale, its parent, or the pose of an
    /// ancestor (not while its parent's changes pass it by, `HearOwnNextChange`). While it stays, the world position
    /// and the scale are what they were when it was read, for a watcher that looked at them then and reads the
    /// transform again: a reader of its turns alone need not look at them again.
    std::uint32_t Moves() const { return moves; }

    /// For one of its watchers, which wants to hear of its next change without reading its pose now: its watchers
    /// hear of the next change as they would after a read, and the pose is worked out when something reads it.
    [[gnu::always_inline]] void HearNextChange() const {
        // The usual one is a stale child of a fresh parent, read since, as a collider on a turning body's child is.
        if (isStale && !awaitsChange && parent && !parent->isStale) {
            awaitsChange = true;
            parent->isTurned = false;
            ListWithParent();
            return;
        }
        HearNextChangeInFull();
    }

    /// For its one watcher, which hears of its parent's changes otherwise, as a collider on a body's child does from
    /// the body: it hears of the transform's own next change alone, and until the transform is read or changed again,
    /// its parent's changes pass it by, marking nothing and telling nobody. The pose is worked out when something reads
    /// it. Only for a transform with a parent, that one watcher and no descendant read since all were stale: otherwise
    /// it gives false and leaves the transform as it was.
    bool HearOwnNextChange() const;

    /// Asks memory for what reading the world pose takes, ahead of the read.
    void Prefetch() const {
        const auto* first = reinterpret_cast<const char*>(&localPosition);
        const auto* end = reinterpret_cast<const char*>(&localToWorld + 1);
        for (const char* line = first; line < end; line += 64) {
            __builtin_prefetch(line);
        }
        __builtin_prefetch(end - 1);
    }

    int SiblingIndex() const;
    /// An index beyond an end means that end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

private:
    friend class Component;
    friend class SceneObject;

    [[gnu::always_inline]] const Transform& Fresh() const {
        if (isStale) {
            Refresh();
        } else if (axesAreStale) {
            RefreshAxes();
        }
        return *this;
    }
    /// Fresh in its world position and rotation, which is all that many readers want: a turn or a change of scale
    /// works out the world rotation as it is written, and the matrix's axes wait for a reader of the matrix.
    [[gnu::always_inline]] const Transform& FreshPose() const {
        if (isStale) {
            Refresh();
        } else if (isTurned) {
            isTurned = false;
        }
        return *this;
    }
    void Refresh() const;
    void RefreshAxes() const;
    /// Has the parent mark this among its children at its next change.
    [[gnu::always_inline]] void ListWithParent() const {
        if (parent) {
            // Every other child is stale while the parent says that all are: this is the one to mark next.
            if (std::exchange(parent->childrenAreStale, false)) {
                parent->freshChild = const_cast<Transform*>(this);
            } else if (parent->freshChild != this) {
                parent->freshChild = nullptr;
            }
        }
    }
    void HearNextChangeInFull() const;
    void StopHearingOwnChangesAlone() const;
    void MarkStale();
    /// For a change that leaves the world position where it was: its own rotation or scale.
    void MarkTurned();
    /// The rest of a turn, once its world rotation is written: marks it turned and tells whom it concerns.
    [[gnu::always_inline]] void TellOfTurn() {
        if (isTurned) {
            return;
        }
        isTurned = axesAreStale = true;
        // The usual turn finds every child stale already and one watcher, whom it tells without a call of its own.
        if (childrenAreStale && !laterWatchers) {
            if (firstWatcher.heard) {
                firstWatcher.heard(firstWatcher.listener);
            }
            return;
        }
        MarkChildrenAndTellWatchers();
    }
    static bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    /// Whether a level parent's product leaves the rotation as it is and it is of unit length, as `SetRotation`
    /// finds: no part is -0, and its length is within the slack that writing a local rotation keeps.
    [[gnu::always_inline]] static bool IsKeptAsItIs(const Quaternion& rotation) {
        std::uint32_t parts[4];
        std::memcpy(parts, &rotation, sizeof parts);
        constexpr std::uint32_t MinusZero = 0x80000000u;
        return parts[0] != MinusZero && parts[1] != MinusZero && parts[2] != MinusZero && parts[3] != MinusZero &&
               std::abs(Dot(rotation, rotation) - 1) < 1e-5f;
    }
    void MarkChildrenAndTellWatchers();
    /// Its component hears of its changes after those that began to before it.
    void AddWatcher(TransformWatcher watcher);
    void DropWatcher(const Component& component);
    std::vector<Transform*>& Siblings() const;
    void Unlink();

    // What a write reads and changes lies together, ahead of what reading the world pose fills in.
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One;
    mutable bool isStale = true;  ///< When set, it is set on every descendant too.
    /// Every child is stale, and so every descendant, which marking it stale again need not visit.
    mutable bool childrenAreStale = false;
    /// Turned or scaled in place since its world pose was last read: the matrix's axes are out of date, its world
    /// position and rotation are not, every child is stale and its watchers have heard.
    mutable bool isTurned = false;
    /// The matrix's axes are out of date, and only they: set with `isTurned`, they outlast a read of the pose.
    mutable bool axesAreStale = false;
    /// Stale, and yet to mark its children and tell its watchers at its next change, as a read would have left it.
    mutable bool awaitsChange = false;
    /// Awaits its own next change alone, which its one watcher hears of, while its parent passes it by: it is not
    /// listed with the parent as a fresh child, and every descendant is stale (`HearOwnNextChange`).
    mutable bool hearsOwnChangesAlone = false;
    /// See `Moves`; it lies where the flags leave room.
    std::uint32_t moves = 0;
    /// The first of its components that hear of its changes (none while `heard` is null), kept here so that a
    /// write reads no other block for it; the others, in the order they began to, follow it.
    TransformWatcher firstWatcher{};
    std::unique_ptr<std::vector<TransformWatcher>> laterWatchers;
    std::vector<Transform*> children;
    Transform* parent = nullptr;
    /// While not every child is stale: the one child read since they all were, or null when more were, or one left.
    /// Marking the children stale then visits that one alone, as the others still are.
    Transform* freshChild = nullptr;
    /// Written with the local rotation while the transform is not stale, so it lies with what a write reads.
    mutable Quaternion worldRotation;

    mutable Matrix4 localToWorld;

    /// The last rotation about the upright alone found of unit length and kept as it is by a product with a level
    /// parent's, in `SetRotation`. Other rotations found so are kept apart, so that copies turned in step about the
    /// upright stay kept while other objects are written other rotations between them.
    static constinit inline thread_local Quaternion lastKept;
};

}  // namespace tavrik
