#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "engine/math/matrix.h"
#include "engine/physics/physics_body.h"

namespace tavrik {

struct ColliderProxy;
class PhysicsWorld;

/// Whether two poses or values are the same to the last bit, as a pose written back unchanged is.
template <class Value>
bool HasSameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The same for a matrix, word by word, as every write of a body under a parent compares the parent's.
[[gnu::always_inline]] inline bool HasSameBits(const Matrix4& a, const Matrix4& b) {
    std::uint64_t differs = 0;
    for (std::size_t at = 0; at < sizeof a; at += sizeof differs) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, reinterpret_cast<const char*>(&a) + at, sizeof first);
        std::memcpy(&second, reinterpret_cast<const char*>(&b) + at, sizeof second);
        differs |= first ^ second;
    }
    return differs == 0;
}

/// The same for a rotation, in two words: a turn's rotation is compared with the pose's as it is read, and stays at
/// hand for the pose's stores after.
[[gnu::always_inline]] inline bool HasSameBits(const Quaternion& a, const Quaternion& b) {
    std::uint64_t first[2];
    std::uint64_t second[2];
    std::memcpy(first, &a, sizeof a);
    std::memcpy(second, &b, sizeof b);
    return ((first[0] ^ second[0]) | (first[1] ^ second[1])) == 0;
}

struct BodyPose {
    Vector3 position;
    Quaternion rotation;
};

/// A body as the simulation knows it. What a write of its transform and the catch-up after it read comes first, on
/// lines of its own, so that a body turned where nothing notices costs the catch-up these and its transform alone.
struct alignas(64) BodyProxy {
    explicit BodyProxy(PhysicsBody& owner);

    static BodyProxy& Of(const PhysicsBody& body) { return *body.proxy; }

    /// For a write of its transform. Defined with the world, so that the watcher's call holds the whole of it.
    inline void MarkStale();
    /// Takes in a write that `MarkStale` heard of.
    void TakeWrite();
    /// Takes in the writes heard of, in order, asking for each body's lines a few bodies ahead.
    static void TakeWrites(std::span<BodyProxy* const> heard);
    /// What a pass over the writes heard of found for the bodies before: nothing writes a transform within it, and
    /// bodies turned in step share a parent and their rotations.
    struct Pass {
        /// The parent of the last body whose turn was looked at, with its stamp, which the next body under the same
        /// parent has too, without a look at the parent. A stamp of 0 is none.
        const Transform* parent = nullptr;
        std::uint64_t stamp = 0;
        bool isUniform = false;
        /// The last rotations that `IsLevelTurn` was asked about, and its answer.
        bool knowsTurn = false;
        bool isLevel = false;
        Quaternion to;
        Quaternion from;
        /// Gravity and its upright, and whether the pass is within a fixed step, once a dynamic sleeper's turn asks:
        /// nothing within the pass changes them.
        bool knowsGravity = false;
        bool isFixedStep = false;
        Vector3 gravity;
        Vector3 upright;
        /// Whether turns may be taken as they are written at all: not while a body shows its own pose, nor while the
        /// stale bodies are caught up with. The world's count of passes over them, and how many are listed; only a
        /// write taken in within the pass lists one.
        bool takesTurns = false;
        std::uint64_t bodyPasses = 0;
        std::uint32_t stale = 0;
    };

    /// For a body whose memory goes: the stale list holds its proxy itself.
    void LeaveStaleList();
    bool MayAwait() const { return awaitingCount < awaiting.size(); }
    void Await(ColliderProxy& collider) { awaiting[awaitingCount++] = &collider; }
    void StopAwaiting(const ColliderProxy& collider);
    bool MayCarry() const { return carriedCount < carried.size(); }
    /// For a collider on a child of its object that lies on it as it did while it takes its writes as turns
    /// (`ColliderProxy::isCarried`): any other write sends it to catch up.
    void Carry(ColliderProxy& collider) { carried[carriedCount++] = &collider; }
    void StopCarrying(const ColliderProxy& collider);
    /// Follows what was written to the transform.
    void CatchUp();
    /// Takes the transform's pose as it is, and forgets the way there.
    void StartAfresh();
    /// Has the colliders on and below its object find their body and make their shape again.
    void InvalidateColliders() const;
    void MeasureDepth();
    void Wake();
    /// For a kinematic body that was given a target: wakes it and what lies on it.
    void StartTravel();
    /// Leaves the transform at the true pose.
    void FallAsleep();
    /// Whether the pose differs from that one only by a turn about an upright axis through the body's origin.
    bool TurnsInPlace(const BodyPose& from) const;
    /// For anything that may give one of its colliders a pair, or another collider.
    void MayBeNoticed() {
        GiveBackEarlyTurn();
        isUnnoticed = isTurnReady = false;
    }
    /// For a new pair of one of its colliders.
    void GainsPair() {
        GiveBackEarlyTurn();
        isUnnoticed = isTurnReady = false;
        liesForEveryTurn = false;
    }
    /// For anything that changes whether it is active or asleep, how it turns in its hull, or its poses.
    void Unready() { isTurnReady = false; }
    /// Has its colliders' boxes hold every turn about the upright where it now stands.
    void KeepEveryTurn();
    bool IsHullAt(Vector3 position) const { return turnsInHull && HasSameBits(position, hullCenter); }
    /// Whether its next turn in place would likely leave its colliders as they are, without a look at their pairs.
    bool MayTurnUnnoticed() const { return turnsInHull && isUnnoticed && (!hasQuietPairs || quietHearing != 0); }
    /// Gives its colliders' unheard overlaps the records that the steps before that one would have left them, had its
    /// turns unnoticed been tested: for anything that reads those records or changes where its colliders lie.
    void SettleQuietPairs(std::int64_t visit);
    /// Writes those of an earlier turn unnoticed that are due by then, for a collider that comes to it: they are not
    /// its own.
    void SettleDueRecords(std::int64_t visit);
    /// Forgets the records that its colliders' quiet pairs wait for, for a body whose colliders leave.
    void DropQuietPairs() {
        quietVisit = -1;
        hasDueRecords = false;
    }

    /// Asks memory for what the catch-up reads of it and of its transform.
    void Prefetch() const;

    /// Whether it took the turn last written as the write came, for the catching up still to come (`TakeTurnAtWrite`).
    bool HoldsEarlyTurn() const;
    /// For anything that changes what the catching up would make of that turn, or reads the body before it: the turn
    /// waits for the catching up again, in the place that its write gave it among the stale bodies.
    void GiveBackEarlyTurn() {
        if (HoldsEarlyTurn()) {
            TakeBackEarlyTurn();
        }
    }
    Vector3 LocalCenter();
    Vector3 Center() { return pose.position + pose.rotation * LocalCenter(); }
    /// The change of angular velocity that an angular impulse makes on a mass of 1.
    Vector3 SpinFrom(Vector3 impulse);
    /// 1 on the axes that are free, else 0. The argument is PositionX or RotationX.
    Vector3 FreeAxes(Freeze firstAxis) const;
    /// The free axes of rotation, none in a step after a turn was set from outside.
    Vector3 TurningAxes() const;

    // One step, in order.
    void Accelerate(float seconds);
    /// Null for a body that contacts neither move nor are moved by.
    btRigidBody* EnterSolver();
    void LeaveSolver();
    void Advance(float seconds);

    void Show(const BodyPose& shownPose);

    // Copies of the body's, kept by the body: its transform, whether it is active and enabled, and kinematic.
    Transform* transform = nullptr;
    bool isActive = false;
    bool isKinematic = false;

    bool isStale = false;
    bool isAwake = false;

private:
    friend struct ColliderProxy;
    friend class PhysicsWorld;

    /// While set, its colliders' boxes in the tree hold every turn of them about the upright through `hullCenter`, from
    /// `hullRotation`.
    bool turnsInHull = false;
    bool isUnnoticed = false;  ///< Known that none of its colliders waits for the step, nor has a pair that hears.
    /// Some of its colliders have pairs, each with a trigger, whose overlap nobody hears and was passed over; each turn
    /// unnoticed looks at them again.
    bool hasQuietPairs = false;
    /// The records of its colliders' quiet pairs wait for the pose of an earlier turn unnoticed (`duePose`), for the
    /// steps from `dueVisit` on, unless a later turn's records come due first.
    bool hasDueRecords = false;
    bool holdsEarlyTurn = false;
    /// Set by a turn taken as it was written, and cleared by whatever may change what that turn found of the body
    /// alone: that it is active, asleep, turning in its hull and unnoticed, and that its four poses hold one pose at
    /// the hull's centre. While set, the next such turn need not look at these again.
    bool isTurnReady = false;
    std::uint8_t awaitingCount = 0;
    std::uint8_t carriedCount = 0;

public:
    /// A dynamic sleeper that lies as it did after every turn about the upright where it stands, under that gravity:
    /// until something pairs with it or wakes it, such a turn needs no look at the ground, and where nothing hears it,
    /// it leaves its colliders' shapes where they were as a kinematic sleeper's does.
    bool liesForEveryTurn = false;
    /// Counts the turns that left its colliders' shapes where they were, to be put in place when asked for.
    std::uint32_t turns = 0;

private:
    /// Its place among the world's early turns while it holds a turn taken as it was written (`TakeTurnAtWrite`).
    std::uint32_t earlySlot = 0;
    /// A turn taken as it was written found the transform's world position at `hullCenter`, and its scale held for
    /// every turn about the upright, at the transform's count of moves `steadyMoves` (`Transform::Moves`): while that
    /// count stays, the next such turn need not look at them again.
    bool isSteady = false;

public:
    /// The step that would have tested its colliders' quiet pairs after its last turn unnoticed, until their records
    /// are settled; -1 while none waits.
    std::int64_t quietVisit = -1;
    BodyPose pose;
    BodyPose shown;  ///< What the transform held when last looked at.
    BodyPose lastStep;

private:
    std::uint32_t steadyMoves = 0;
    /// The pass over the stale bodies that a turn taken as it was written stands for, and its place among the early
    /// turns is valid for, while it is `PhysicsWorld::bodyPasses`.
    std::uint64_t earlyPass = ~std::uint64_t{0};

public:
    BodyPose stepBefore;

private:
    Vector3 hullCenter;
    Quaternion hullRotation;
    float scaleSlack = 0;
    /// Whether that scale held at the last look, with the object's own scale and its parent's stamp then.
    bool scaleHeld = false;
    Vector3 scaleLocal;
    std::uint64_t scaleParent = 0;
    /// The world's hearing stamp when its pairs were last found quiet, 0 if they were not: while it stays and its
    /// colliders gain no pair, they are quiet still.
    std::uint64_t quietHearing = 0;
    /// The parent's stamp and the object's own position when its world position was last found at `hullCenter`, the
    /// stamp 0 if it was not since that was set: while both stay, the world position does too, as it is the parent's
    /// pose applied to the own position, and a turn need not read the transform's matrix for it.
    std::uint64_t positionParent = 0;
    Vector3 positionLocal;

public:
    BodyPose restingPose;  ///< Where it last fell asleep; the turns it then takes in place are measured from there.
    Vector3 liesUnder;     ///< The gravity under which it lies for every turn.

private:
    /// The colliders on children of its object that wait for it to take in its write (`ColliderProxy::HearTransform`).
    std::array<ColliderProxy*, 2> awaiting{};

public:
    /// Read and written by a turn with quiet pairs, and with the awaiting colliders as they settle.
    std::int64_t dueVisit = -1;
    BodyPose duePose;

private:
    /// The object's scale when it was last found unnoticed, and how far it may stray from it without a collider on the
    /// object needing a new shape.
    Vector3 hullScale;
    /// The place among the world's early records of what its early turn kept of its quiet pairs' records, if it did.
    std::uint32_t earlyRecordsSlot = 0;

public:
    PhysicsBody& owner;
    std::vector<ColliderProxy*> colliders;
    int depth = 0;  ///< In the hierarchy.
    std::optional<Vector3> targetPosition;
    std::optional<Quaternion> targetRotation;

    Vector3 acceleration;
    Vector3 angularAcceleration;
    float secondsAtRest = 0;

    bool isListed = false;
    bool knowsMass = false;
    bool isInSolver = false;
    bool isTurnedFromOutside = false;
    bool isTurnedAsleep = false;  ///< Listed for the next step to see whether it may sleep on.

private:
    /// The colliders that it carries (`Carry`), read only as they go.
    std::array<ColliderProxy*, 2> carried{};

    /// The same as `TakeWrite`, within a pass over the writes heard of if `pass` is given.
    void TakeWrite(PhysicsWorld& world, Pass* pass);
    /// Has the colliders that it carries catch up by themselves.
    void LetCarriedGo();
    /// Takes in the transform, placing the colliders on its object; false when it left them, for a turn unnoticed.
    bool Follow();
    /// Takes a written turn before the catching up, in the pass over the writes heard of, where the catching up would
    /// find it unnoticed with nothing else to do: its four poses hold one pose, and the turn changes
    /// only their rotation. False where the catching up must look.
    bool TakeTurnAtWrite(PhysicsWorld& world, Pass* pass);
    /// Takes in the write, and gives whether as a turn at once (`TakeTurnAtWrite`).
    bool TakeWriteAsTurn(PhysicsWorld& world, Pass* pass);
    /// Whether catching up a collider of it now, for the step of that visit, would write records that its quiet pairs
    /// wait for.
    bool HasRecordsDue(std::int64_t visit) const {
        return (hasDueRecords && dueVisit < visit) || (quietVisit >= 0 && quietVisit < visit);
    }
    /// False for a turn that the catching up going on has passed already: it stands, and the body is not listed.
    bool TakeBackEarlyTurn();
    /// The end of its first lines, which a turn taken as it is written reads.
    const char* EarlyLinesEnd() const { return reinterpret_cast<const char*>(&duePose + 1); }
    /// The end of the lines among them that a steady turn of a kinematic body reads (`isSteady`), which lie first.
    const char* SteadyLinesEnd() const { return reinterpret_cast<const char*>(&hullRotation + 1); }
    /// Whether its next turn is likely steady, as far as its first line tells.
    bool MayTurnSteadily() const { return isSteady && isTurnReady && isKinematic && !hasQuietPairs; }
    /// Whether the written pose is a sleeper's turn about the upright where it stands, which its colliders' boxes
    /// already hold, which no pair of theirs may notice, and, for a dynamic one, after which it lies as it did: their
    /// shapes then wait to be asked for.
    bool TurnsUnnoticed(const BodyPose& written, bool isSmoothed);
    /// For a dynamic sleeper: whether it lies for that turn of it as it did, with no look at the ground, under that
    /// gravity, whose upright is given.
    bool LiesForTurn(const BodyPose& written, bool isSmoothed, Vector3 gravity, Vector3 upright) const;
    bool LiesForTurn(const BodyPose& written, bool isSmoothed) const;
    /// Whether every pair of its colliders that hears the turn is one with a trigger whose overlap nobody hears and was
    /// passed over: for a kinematic body every pair, for a dynamic sleeper, which turned in place disturbs nobody,
    /// those with a trigger. Found so for every turn, it stays so while the hearing stamp stays.
    bool PairsAreQuiet(const BodyPose& written);
    /// Has the records of its colliders' quiet pairs wait, for a turn unnoticed that the step of that visit would see.
    void KeepQuietTurn(std::int64_t visit);
    /// Whether the object's scale is still near enough that of the colliders on it.
    bool ScaleHolds(PhysicsWorld& world);
    /// The same, with its parent's stamp.
    bool ScaleHoldsUnder(std::uint64_t parentStamp, bool isUniform);
    /// Measures that scale again, under a parent of that stamp.
    bool MeasureScale(std::uint64_t parentStamp);
    /// Starts or keeps the boxes that hold every turn about the upright, for a kinematic sleeper turned so.
    void KeepTurnHull(const BodyPose& before, bool isSmoothed);
    void MeasureMass();
    Vector3 UnhinderedPart(Vector3 motion) const;
    void MoveFreely(float seconds);

    Vector3 center;
    Vector3 unitInertia = Vector3::One;  ///< About the body's own axes, for a mass of 1.
    btRigidBody solverBody;
};

/// A turn that a body took as it was written (`BodyProxy::TakeTurnAtWrite`), with what it changed in the body, so that
/// the body can give it back to the catching up as it was, in its place.
struct EarlyTurn {
    BodyProxy* body = nullptr;  ///< Null once the body went.
    std::uint32_t place = 0;    ///< How many stale bodies were listed before it.
    bool isGivenBack = false;
    bool isDynamic = false;  ///< Taken for a dynamic sleeper, which a change of gravity or a fixed step would look at.
    bool isQuiet = false;    ///< Taken with quiet pairs, found so at the world's hearing stamp of the early turns.
    /// What its quiet pairs' records waited for was kept (`EarlyRecords`). Without, none waited: no quiet pairs, no
    /// visit of them, no due records.
    bool keptRecords = false;
    Quaternion rotation;  ///< What its four poses held.
};

/// What the quiet pairs' records of a body that took an early turn waited for before it, for the few bodies that have
/// such records; the turns of the others stay small, as each pass writes hundreds.
struct EarlyRecords {
    std::int64_t quietVisit = -1;
    std::int64_t dueVisit = -1;
    BodyPose duePose;
    bool hadDueRecords = false;
};

/// The early turns of a world or their records, in the order of the writes. Room for those of a pass over the writes
/// heard of is made before it, so that each is written in its place without a look at the room left.
template <class Entry>
class EarlyList {
public:
    std::size_t size() const { return count; }
    Entry& operator[](std::size_t index) { return entries[index]; }
    Entry* begin() { return entries.get(); }
    Entry* end() { return entries.get() + count; }
    void clear() { count = 0; }
    /// Room for that many more.
    void MakeRoom(std::size_t more) {
        if (count + more > room) [[unlikely]] {
            room = std::max(count + more, 2 * room);
            auto grown = std::make_unique<Entry[]>(room);
            std::copy(begin(), end(), grown.get());
            entries = std::move(grown);
        }
    }
    /// The next, within the room made, to be filled in whole.
    Entry& Add() { return entries[count++]; }

private:
    std::unique_ptr<Entry[]> entries;
    std::size_t count = 0;
    std::size_t room = 0;
};

}  // namespace tavrik
