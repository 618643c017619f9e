#include "engine/physics/simulation/body_proxy.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/collider_pair.h"
#include "engine/physics/simulation/collider_proxy.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/physics/simulation/resting.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

/// A longer move of the transform is a jump to another place, and is not smoothed.
constexpr float LongestShift = 1;
constexpr float RestingSpeed = RestRule::Speed;
constexpr float FastestSpeed = 10000;

/// Whether a rotation is one about the world's upright alone, to the bit: its x and z are zero.
[[gnu::always_inline]] inline bool IsLevel(const Quaternion& rotation) {
    std::uint32_t x = 0;
    std::uint32_t z = 0;
    std::memcpy(&x, &rotation.x, sizeof x);
    std::memcpy(&z, &rotation.z, sizeof z);
    // Either zero, of either sign.
    return ((x | z) << 1) == 0;
}

/// Whether the turn from one to the other is about the world's upright.
[[gnu::always_inline]] inline bool IsLevelTurn(const Quaternion& to, const Quaternion& from) {
    // The x and z of `to * from.Inverse()`, each worked out as the product works it out.
    const Quaternion back = from.Inverse();
    const float x = to.w * back.x + to.x * back.w + to.y * back.z - to.z * back.y;
    const float z = to.w * back.z + to.z * back.w + to.x * back.y - to.y * back.x;
    return x * x + z * z < 1e-10f;
}

/// The same, answered again without working it out for the rotations that the pass last asked about, or for two
/// rotations each about the upright alone, whose turn's x and z `IsLevelTurn` would find zero.
[[gnu::always_inline]] inline bool IsLevelTurnIn(BodyProxy::Pass* pass, const Quaternion& to, const Quaternion& from) {
    if (!pass) {
        return IsLevelTurn(to, from);
    }
    if (IsLevel(to) && IsLevel(from)) [[likely]] {
        return true;
    }
    if (!pass->knowsTurn || !HasSameBits(pass->to, to) || !HasSameBits(pass->from, from)) {
        pass->isLevel = IsLevelTurn(to, from);
        pass->to = to;
        pass->from = from;
        pass->knowsTurn = true;
    }
    return pass->isLevel;
}

/// The transform's world scale along its own axes, as `WorldScale` gives it but to rounding, for the frequent test of
/// whether a turned body's scale stayed: the axes come from the rotation at once rather than each by a turn of its own.
Vector3 ScaleAlongOwnAxes(const Transform& transform) {
    const Quaternion q = transform.Rotation();
    const Vector3 right{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    const Vector3 up{2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    const Vector3 forward{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
    const auto& columns = transform.LocalToWorld().columns;
    return {Dot(columns[0].XYZ(), right), Dot(columns[1].XYZ(), up), Dot(columns[2].XYZ(), forward)};
}

float SmallestAxis(Vector3 vector) {
    return std::min({vector.x, vector.y, vector.z});
}

/// For a mass of 1, about the middle and along the axes of its own bounds.
Vector3 InertiaOf(const Solid& solid) {
    const Vector3 extents = solid.OwnBounds().extents;
    const Vector3 squares = extents * extents / (solid.AsConvex().kind == Convex::Kind::Round ? 5 : 3);
    return {squares.y + squares.z, squares.x + squares.z, squares.x + squares.y};
}

}  // namespace

BodyProxy::BodyProxy(PhysicsBody& owner) : owner(owner), solverBody(0, nullptr, nullptr) {
    solverBody.setFlags(0);
}

// Taking a write in, and its turn at once, make one function with the pass over the writes: every turned body's
// write passes through it.
[[gnu::always_inline]] inline void BodyProxy::TakeWrite(PhysicsWorld& world, Pass* pass) {
    const bool isTurnTaken = TakeWriteAsTurn(world, pass);
    if ((awaitingCount | carriedCount) != 0) [[unlikely]] {
        const bool settles = isTurnTaken && scaleSlack != Infinity && !HasRecordsDue(world.NextVisit());
        for (std::uint8_t index = 0; index < awaitingCount; ++index) {
            awaiting[index]->SettleAfterBody(settles);
        }
        awaitingCount = 0;
        // Those carried stay as they lie on it, unless the write was otherwise.
        if (!settles) {
            LetCarriedGo();
        }
    }
}

void BodyProxy::LetCarriedGo() {
    const std::uint8_t count = std::exchange(carriedCount, 0);
    for (std::uint8_t index = 0; index < count; ++index) {
        carried[index]->LeaveBody();
    }
}

void BodyProxy::TakeWrite() {
    TakeWrite(Simulation(), nullptr);
}

void BodyProxy::TakeWrites(std::span<BodyProxy* const> heard) {
    // The bodies lie scattered over memory: each asks for the lines that a steady turn reads some bodies ahead, and
    // nearer, once the first of them is at hand, for the others that taking its write reads, unless its turn is likely
    // a steady one. The transforms were written just before, and are at hand.
    constexpr std::size_t Ahead = 8;
    constexpr std::size_t Nearer = 4;
    PhysicsWorld& world = Simulation();
    Pass pass;
    // Nothing within the pass shows a body's pose, catches up, or passes over the stale bodies.
    pass.takesTurns = !world.isShowingBody && !world.isCatchingUpBodies;
    pass.bodyPasses = world.bodyPasses;
    pass.stale = static_cast<std::uint32_t>(world.staleBodies.size());
    if (pass.takesTurns) {
        // Room for a turn of every body heard of, so that each is written without a look at the room left.
        world.earlyTurns.MakeRoom(heard.size());
        world.earlyRecords.MakeRoom(heard.size());
    }
    const auto ask = [](const char* from, const char* end) {
        for (const char* line = from; line < end; line += 64) {
            __builtin_prefetch(line, 1);
        }
    };
    for (std::size_t index = 0; index < heard.size(); ++index) {
        if (index + Ahead < heard.size()) {
            if (const BodyProxy* far = heard[index + Ahead]) {
                ask(reinterpret_cast<const char*>(far), far->SteadyLinesEnd());
            }
        }
        if (index + Nearer < heard.size()) {
            if (const BodyProxy* near = heard[index + Nearer]; near && !near->MayTurnSteadily()) {
                ask(near->SteadyLinesEnd(), near->EarlyLinesEnd());
            }
        }
        if (BodyProxy* body = heard[index]) {
            body->TakeWrite(world, &pass);
        }
    }
}

[[gnu::always_inline]] bool BodyProxy::TakeWriteAsTurn(PhysicsWorld& world, Pass* pass) {
    if (isStale) {
        return false;
    }
    // A second write: the catching up takes both as one, as it would have.
    if (holdsEarlyTurn && earlyPass == (pass ? pass->bodyPasses : world.bodyPasses) && TakeBackEarlyTurn()) {
        return false;
    }
    if ((pass ? pass->takesTurns : !world.isShowingBody) && TakeTurnAtWrite(world, pass)) {
        return true;
    }
    isStale = true;
    world.staleBodies.push_back(this);
    if (pass) {
        ++pass->stale;
    }
    return false;
}

void BodyProxy::StopAwaiting(const ColliderProxy& collider) {
    const auto end = awaiting.begin() + awaitingCount;
    if (const auto found = std::find(awaiting.begin(), end, &collider); found != end) {
        std::copy(found + 1, end, found);
        --awaitingCount;
    }
}

void BodyProxy::StopCarrying(const ColliderProxy& collider) {
    const auto end = carried.begin() + carriedCount;
    if (const auto found = std::find(carried.begin(), end, &collider); found != end) {
        std::copy(found + 1, end, found);
        --carriedCount;
    }
}

bool BodyProxy::HoldsEarlyTurn() const {
    return holdsEarlyTurn && earlyPass == Simulation().bodyPasses;
}

[[gnu::always_inline]] bool BodyProxy::TakeTurnAtWrite(PhysicsWorld& world, Pass* pass) {
    // What `TurnsUnnoticed` asks, and no more; a turn that it would look at further waits. Quiet pairs are taken as
    // found at the hearing stamp of this pass's early turns, which the catching up looks at again should it move.
    // What the body's own state gave for the last such turn holds while nothing changed it since.
    if (!pass && world.isCatchingUpBodies) {
        return false;
    }
    if (!isTurnReady &&
        (!isActive || isAwake || !turnsInHull || !isUnnoticed || !HasSameBits(pose.position, hullCenter) ||
         !HasSameBits(shown, pose) || !HasSameBits(lastStep, pose) || !HasSameBits(stepBefore, pose))) {
        return false;
    }
    if (hasQuietPairs && (quietHearing == 0 || !world.MayTakeQuietTurn(quietHearing))) {
        return false;
    }
    // The shown position is the pose's, so only a new rotation at the same position is a turn. While the transform
    // has neither moved nor changed its scale since the last such turn, its position and scale are as that turn found.
    const std::uint32_t moves = transform->Moves();
    const bool isSteadyNow = isSteady && moves == steadyMoves;
    bool isUniform = false;
    std::uint64_t parentStamp = 0;
    if (!isSteadyNow) [[unlikely]] {
        const Transform* parent = transform->Parent().Get();
        if (pass && pass->stamp != 0 && pass->parent == parent) {
            parentStamp = pass->stamp;
            isUniform = pass->isUniform;
        } else {
            parentStamp = world.StampOfParent(parent, isUniform);
            if (pass) {
                pass->parent = parent;
                pass->stamp = parentStamp;
                pass->isUniform = isUniform;
            }
        }
        if (parentStamp != positionParent || !HasSameBits(transform->LocalPosition(), positionLocal)) {
            if (!HasSameBits(transform->Position(), hullCenter)) {
                return false;
            }
            positionParent = parentStamp;
            positionLocal = transform->LocalPosition();
        }
    }
    // Read as the catching up would, which also has the transform tell of its next turn.
    const Quaternion rotation = transform->Rotation();
    if (HasSameBits(rotation, shown.rotation) || !IsLevelTurnIn(pass, rotation, hullRotation)) {
        return false;
    }
    if (!isSteadyNow) [[unlikely]] {
        if (scaleSlack != Infinity && !ScaleHoldsUnder(parentStamp, isUniform)) {
            return false;
        }
        // Under a parent whose scale is the same along every axis, a turn about the upright leaves the scale along the
        // object's own axes as it was.
        steadyMoves = moves;
        isSteady = scaleSlack == Infinity || isUniform;
    }
    // A fixed step gives the turns of dynamic bodies back, as a turn written within one is part of its motion.
    if (!isKinematic) {
        if (!pass) {
            if (!LiesForTurn({hullCenter, rotation}, Clock::InFixedStep())) {
                return false;
            }
        } else {
            if (!pass->knowsGravity) {
                pass->knowsGravity = true;
                pass->isFixedStep = Clock::InFixedStep();
                pass->gravity = Physics::Gravity();
                pass->upright = pass->gravity.Normalized();
            }
            if (!LiesForTurn({hullCenter, rotation}, pass->isFixedStep, pass->gravity, pass->upright)) {
                return false;
            }
        }
    }
    // Without quiet pairs, a visit of them or due records, the turn leaves their records as they were.
    const bool keepsRecords = hasQuietPairs || quietVisit >= 0 || hasDueRecords;
    if (!pass) {
        world.earlyTurns.MakeRoom(1);
        world.earlyRecords.MakeRoom(1);
    }
    earlySlot = static_cast<std::uint32_t>(world.earlyTurns.size());
    EarlyTurn& turn = world.earlyTurns.Add();
    turn.body = this;
    turn.place = pass ? pass->stale : static_cast<std::uint32_t>(world.staleBodies.size());
    turn.isGivenBack = false;
    turn.isDynamic = !isKinematic;
    turn.isQuiet = hasQuietPairs;
    turn.keptRecords = keepsRecords;
    turn.rotation = pose.rotation;
    if (keepsRecords) [[unlikely]] {
        earlyRecordsSlot = static_cast<std::uint32_t>(world.earlyRecords.size());
        EarlyRecords& records = world.earlyRecords.Add();
        records.quietVisit = quietVisit;
        records.dueVisit = dueVisit;
        records.duePose = duePose;
        records.hadDueRecords = hasDueRecords;
        KeepQuietTurn(world.NextVisit());
    }
    pose.rotation = rotation;
    shown.rotation = rotation;
    lastStep.rotation = rotation;
    stepBefore.rotation = rotation;
    ++turns;
    holdsEarlyTurn = isTurnReady = true;
    earlyPass = pass ? pass->bodyPasses : world.bodyPasses;
    return true;
}

bool BodyProxy::TakeBackEarlyTurn() {
    PhysicsWorld& world = Simulation();
    holdsEarlyTurn = isTurnReady = false;
    EarlyTurn& turn = world.earlyTurns[earlySlot];
    std::size_t at = world.staleBodies.size();
    if (world.isCatchingUpBodies) {
        // Its place among the stale bodies as the pass sees them: after those given back before it.
        at = turn.place +
             static_cast<std::size_t>(std::count_if(world.earlyTurns.begin(), world.earlyTurns.begin() + earlySlot,
                                                    [](const EarlyTurn& before) { return before.isGivenBack; }));
        if (at <= world.visitedBody) {
            return false;
        }
    }
    pose.rotation = shown.rotation = lastStep.rotation = stepBefore.rotation = turn.rotation;
    if (turn.keptRecords) {
        const EarlyRecords& records = world.earlyRecords[earlyRecordsSlot];
        quietVisit = records.quietVisit;
        dueVisit = records.dueVisit;
        duePose = records.duePose;
        hasDueRecords = records.hadDueRecords;
    } else {
        // The due pose and visit are read only while records are due.
        quietVisit = -1;
        hasDueRecords = false;
    }
    // Shapes put in place at the turn's pose meanwhile are put in place again.
    ++turns;
    isStale = true;
    turn.isGivenBack = true;
    if (world.isCatchingUpBodies) {
        world.staleBodies.insert(world.staleBodies.begin() + static_cast<std::ptrdiff_t>(at), this);
    } else {
        ++world.givenBack;
    }
    return true;
}

void BodyProxy::LeaveStaleList() {
    PhysicsWorld& world = Simulation();
    world.Forget(*this);
    for (std::uint8_t index = 0; index < awaitingCount; ++index) {
        awaiting[index]->SettleAfterBody(false);
    }
    awaitingCount = 0;
    LetCarriedGo();
    holdsEarlyTurn = isTurnReady = false;
    if (earlyPass == world.bodyPasses && earlySlot < world.earlyTurns.size()) {
        EarlyTurn& turn = world.earlyTurns[earlySlot];
        // Given back in a pass, it is among the stale bodies already, where its place is emptied below; given back
        // before, it is not put there.
        if (turn.isGivenBack && !world.isCatchingUpBodies) {
            turn.isGivenBack = false;
            --world.givenBack;
        }
        turn.body = nullptr;
    }
    // Its place is emptied rather than taken out, as it may go while the list is being caught up with.
    if (std::exchange(isStale, false)) {
        std::ranges::replace(world.staleBodies, this, nullptr);
    }
}

void BodyProxy::CatchUp() {
    isStale = isTurnReady = false;
    if (!Follow()) {
        return;
    }
    // Those on its own object that it could not settle catch up by themselves.
    for (ColliderProxy* collider : colliders) {
        if (collider->isStale) {
            collider->MarkStale();
        }
    }
}

bool BodyProxy::Follow() {
    if (!isActive) {
        return true;
    }
    const BodyPose written{transform->Position(), transform->Rotation()};
    if (HasSameBits(written, shown)) {
        // As when the step showed its own pose: the colliders on the body's object are still where it put them.
        for (ColliderProxy* collider : colliders) {
            collider->SettleOnBody();
        }
        return true;
    }
    // What is written within a fixed step is part of that step's motion; any other change shows at once.
    const bool isSmoothed = Clock::InFixedStep();
    const std::int64_t visit = Simulation().NextVisit();
    if (TurnsUnnoticed(written, isSmoothed)) {
        KeepQuietTurn(visit);
        pose.rotation = written.rotation;
        lastStep = stepBefore = pose;
        shown = written;
        ++turns;
        return false;
    }
    SettleQuietPairs(visit);
    const Vector3 shift = written.position - shown.position;
    const BodyPose before = pose;
    if (shift.Length() > LongestShift) {
        pose.position = lastStep.position = stepBefore.position = written.position;
    } else {
        pose.position = HasSameBits(pose.position, shown.position) ? written.position : pose.position + shift;
        lastStep.position += isSmoothed ? Vector3::Zero : shift;
        stepBefore.position += isSmoothed ? Vector3::Zero : shift;
    }
    if (!HasSameBits(written.rotation, shown.rotation)) {
        pose.rotation = written.rotation;
        if (!isSmoothed) {
            lastStep.rotation = stepBefore.rotation = written.rotation;
            // A turn set from outside replaces the one the body was making, and holds for the next step: a spin that
            // its contacts gave it would never show, and the body would sink through the ground while something turns
            // it frame after frame.
            if (!isKinematic) {
                owner.angularVelocity = {};
                isTurnedFromOutside = true;
            }
        }
    }
    shown = written;
    // A body turned about an upright where it stands may rest on: it is not pushed and needs no contacts to stay where
    // it is, unless the ground under it is other than it was.
    const bool turnsInPlace = !isKinematic && !isSmoothed && TurnsInPlace(isAwake ? before : restingPose);
    if (turnsInPlace && isAwake) {
        // Rest goes on counting; what the turn changes under the body shows in the step as a push.
    } else if (turnsInPlace && liesForEveryTurn && HasSameBits(liesUnder, Physics::Gravity()) &&
               IsHullAt(pose.position) && IsLevelTurn(pose.rotation, hullRotation)) {
        lastStep = stepBefore = pose;
        isTurnedFromOutside = false;
    } else if (turnsInPlace) {
        lastStep = stepBefore = pose;
        if (!std::exchange(isTurnedAsleep, true)) {
            Simulation().turnedSleepers.emplace_back(&owner);
        }
    } else if (!isKinematic || (isSmoothed && owner.interpolates)) {
        Wake();
    } else if (!isAwake) {
        lastStep = stepBefore = pose;
    }
    KeepTurnHull(before, isSmoothed);
    for (ColliderProxy* collider : colliders) {
        collider->Place();
        if (!turnsInPlace) {
            collider->Disturb();
        }
        collider->SettleOnBody();
    }
    return true;
}

void BodyProxy::KeepQuietTurn(std::int64_t visit) {
    // The records that the steps since the last such turn would have kept wait for somebody to read them, as the next
    // turn's do.
    if (quietVisit >= 0 && quietVisit < visit) {
        duePose = pose;
        dueVisit = quietVisit;
        hasDueRecords = true;
        quietVisit = -1;
    }
    if (hasQuietPairs) {
        quietVisit = visit;
    }
}

bool BodyProxy::LiesForTurn(const BodyPose& written, bool isSmoothed) const {
    if (isSmoothed || !liesForEveryTurn) {
        return false;
    }
    const Vector3 gravity = Physics::Gravity();
    return HasSameBits(liesUnder, gravity) && LiesForTurn(written, false, gravity, gravity.Normalized());
}

[[gnu::always_inline]] bool BodyProxy::LiesForTurn(const BodyPose& written, bool isSmoothed, Vector3 gravity,
                                                   Vector3 upright) const {
    // What the catching up would find of such a turn: in place, and with every turn held, under the same gravity.
    if (isSmoothed || !liesForEveryTurn || !HasSameBits(liesUnder, gravity)) {
        return false;
    }
    const Quaternion turn = written.rotation * restingPose.rotation.Inverse();
    return upright != Vector3::Zero && HasSameBits(written.position, restingPose.position) &&
           Cross(Vector3{turn.x, turn.y, turn.z}, upright).LengthSquared() < 1e-10f;
}

bool BodyProxy::TurnsUnnoticed(const BodyPose& written, bool isSmoothed) {
    if (!turnsInHull || isAwake || !HasSameBits(written.position, hullCenter) ||
        !HasSameBits(pose.position, hullCenter) || !IsLevelTurn(written.rotation, hullRotation) ||
        (isKinematic ? isSmoothed && owner.interpolates : !LiesForTurn(written, isSmoothed))) {
        return false;
    }
    if (!isUnnoticed) {
        hasQuietPairs = false;
        isUnnoticed = std::ranges::all_of(colliders, [this](const ColliderProxy* collider) {
            hasQuietPairs |= isKinematic ? !collider->pairs.empty() : collider->triggerPairs > 0;
            return !collider->hasMoved && !collider->needsNewSolid;
        });
        // The colliders on its own object keep their shapes while the object's scale stays near enough theirs.
        hullScale = ScaleAlongOwnAxes(*transform);
        scaleSlack = Infinity;
        for (const ColliderProxy* collider : colliders) {
            if (collider->owner.transform == transform) {
                const float scale = collider->scale.Length();
                scaleSlack = std::min(scaleSlack, 1e-5f * scale - (hullScale - collider->scale).Length());
            }
        }
        isUnnoticed = isUnnoticed && scaleSlack >= 0;
        scaleHeld = false;
        isSteady = false;
        quietHearing = 0;
    }
    return isUnnoticed && (scaleSlack == Infinity || ScaleHolds(Simulation())) &&
           (!hasQuietPairs || PairsAreQuiet(written));
}

[[gnu::always_inline]] bool BodyProxy::ScaleHolds(PhysicsWorld& world) {
    // A turn about the upright under a parent whose scale is the same along every axis leaves the object's scale
    // along its own axes as it was, while neither its own scale nor its parent changes: reading the transform's
    // matrix would only find it again.
    bool isUniform = false;
    const std::uint64_t parentStamp = world.StampOfParent(transform->Parent().Get(), isUniform);
    return ScaleHoldsUnder(parentStamp, isUniform);
}

[[gnu::always_inline]] bool BodyProxy::ScaleHoldsUnder(std::uint64_t parentStamp, bool isUniform) {
    if (scaleHeld && isUniform && parentStamp == scaleParent && HasSameBits(transform->LocalScale(), scaleLocal))
        [[likely]] {
        return true;
    }
    return MeasureScale(parentStamp);
}

bool BodyProxy::MeasureScale(std::uint64_t parentStamp) {
    scaleHeld = (ScaleAlongOwnAxes(*transform) - hullScale).LengthSquared() <= scaleSlack * scaleSlack;
    scaleParent = parentStamp;
    scaleLocal = transform->LocalScale();
    return scaleHeld;
}

bool BodyProxy::PairsAreQuiet(const BodyPose& written) {
    // A trigger that somebody listens to hears the turn in the step. Only the record of a passed-over overlap notes
    // where the colliders lay, and it can be written later just as the step would have written it. A kinematic turn
    // in its box does nothing to a dynamic sleeper but wake it, which it does only where the sleeper's box comes
    // within contact reach of the turned shapes: one whose box lies clear of every turn of them never hears it. Such
    // pairs stay so while the world's hearing stamp stays, as only a moved stamp lets the step take them up and a
    // sleeper that wakes or gets another box moves it; one dropped leaves the others as they were, and a new one has
    // the body look again. A sleeper within reach of some turns but clear of this one's shapes does not hear this one
    // either, as the step's look at the moved shapes would find: that holds for this turn alone. So does a trigger
    // pair that somebody hears, not touching, whose boxes this turn leaves apart: the step's test of it begins with
    // those boxes, and would find it not touching still.
    const std::uint64_t hearing = Simulation().HearingStamp();
    if (quietHearing == hearing) {
        return true;
    }
    bool isForEveryTurn = true;
    const bool isQuiet = std::ranges::all_of(colliders, [&](const ColliderProxy* collider) {
        std::optional<btDbvtVolume> reach;
        std::optional<Bounds> boundsNow;
        std::optional<btDbvtVolume> reachNow;
        const auto now = [&]() -> const Bounds& {
            if (!boundsNow) {
                boundsNow = collider->PlacedOnBodyAt(written).WorldBounds();
            }
            return *boundsNow;
        };
        return std::ranges::all_of(collider->pairs, [&](const std::shared_ptr<ColliderPair>& pair) {
            if (pair->hasTrigger) {
                const bool isUnheard = pair->IsUnheard();
                if (pair->isPassedOver || isUnheard || pair->isTouching) {
                    return pair->isPassedOver && isUnheard;
                }
                // In the order in which the step's test takes them.
                const Bounds& other = pair->Other(*collider).PlacedBounds();
                if (pair->first == collider ? now().Intersects(other) : other.Intersects(now())) {
                    return false;
                }
                isForEveryTurn = false;
                return true;
            }
            if (!isKinematic) {
                return true;
            }
            const ColliderProxy& other = pair->Other(*collider);
            if (pair->isTouching || !other.IsDynamic() || other.body->isAwake || !other.IsInWorld()) {
                return false;
            }
            if (!reach) {
                reach = ColliderTree::BoxAround(AroundEveryTurn(collider->PlacedBounds(), hullCenter));
            }
            if (!Intersect(*reach, other.boxInTree)) {
                return true;
            }
            if (!reachNow) {
                reachNow = ColliderTree::BoxAround(now());
            }
            isForEveryTurn = false;
            return !Intersect(*reachNow, other.boxInTree);
        });
    });
    quietHearing = isQuiet && isForEveryTurn ? hearing : 0;
    return isQuiet;
}

void BodyProxy::SettleDueRecords(std::int64_t visit) {
    if (!hasDueRecords || dueVisit >= visit) {
        return;
    }
    hasDueRecords = false;
    // A later turn's records, due as well, would replace these.
    if (quietVisit >= 0 && quietVisit < visit) {
        return;
    }
    for (ColliderProxy* collider : colliders) {
        for (const std::shared_ptr<ColliderPair>& pair : collider->pairs) {
            if (pair->isPassedOver && pair->lastStep < dueVisit) {
                pair->RecordPassedOver(*collider, duePose);
                pair->lastStep = dueVisit;
            }
        }
    }
}

void BodyProxy::SettleQuietPairs(std::int64_t visit) {
    SettleDueRecords(visit);
    if (quietVisit < 0 || quietVisit >= visit) {
        return;
    }
    // The colliders lie as the last turn unnoticed left them, which is where that step would have found them.
    for (ColliderProxy* collider : colliders) {
        for (const std::shared_ptr<ColliderPair>& pair : collider->pairs) {
            if (pair->isPassedOver && pair->lastStep < quietVisit) {
                pair->RecordPassedOver(*collider);
                pair->lastStep = quietVisit;
            }
        }
    }
    quietVisit = -1;
}

void BodyProxy::KeepTurnHull(const BodyPose& before, bool isSmoothed) {
    isTurnReady = false;
    if (!isKinematic) {
        // A dynamic body's boxes are left to its sleep: waking it ends them.
        return;
    }
    const bool turnsLevel = !isAwake && !(isSmoothed && owner.interpolates) &&
                            HasSameBits(pose.position, before.position) && IsLevelTurn(pose.rotation, before.rotation);
    if (!turnsLevel) {
        turnsInHull = false;
        return;
    }
    if (!turnsInHull || !HasSameBits(pose.position, hullCenter) || !IsLevelTurn(pose.rotation, hullRotation)) {
        turnsInHull = true;
        isUnnoticed = false;
        hullCenter = pose.position;
        positionParent = 0;
        isSteady = false;
        hullRotation = pose.rotation;
    }
}

void BodyProxy::KeepEveryTurn() {
    GiveBackEarlyTurn();
    isTurnReady = false;
    if (!IsHullAt(pose.position) || !IsLevelTurn(pose.rotation, hullRotation)) {
        turnsInHull = true;
        isUnnoticed = false;
        hullCenter = pose.position;
        positionParent = 0;
        isSteady = false;
        hullRotation = pose.rotation;
    }
}

bool BodyProxy::TurnsInPlace(const BodyPose& from) const {
    // About an upright axis through a point that stays, every point of the body keeps its height.
    const Vector3 upright = Physics::Gravity().Normalized();
    const Quaternion turn = pose.rotation * from.rotation.Inverse();
    return upright != Vector3::Zero && HasSameBits(pose.position, from.position) &&
           Cross(Vector3{turn.x, turn.y, turn.z}, upright).LengthSquared() < 1e-10f;
}

void BodyProxy::StartAfresh() {
    GiveBackEarlyTurn();
    SettleQuietPairs(Simulation().NextVisit());
    isKinematic = owner.isKinematic;
    turnsInHull = isUnnoticed = liesForEveryTurn = isTurnReady = false;
    pose = shown = lastStep = stepBefore = {owner.transform->Position(), owner.transform->Rotation()};
    targetPosition.reset();
    targetRotation.reset();
    acceleration = angularAcceleration = {};
    isAwake = false;
    if (!owner.isKinematic) {
        Wake();
    }
    InvalidateColliders();
}

void BodyProxy::InvalidateColliders() const {
    for (const Ref<Collider>& collider : owner.GetComponentsInChildren<Collider>()) {
        if (collider->IsActiveAndEnabled()) {
            ColliderProxy& proxy = ColliderProxy::Of(*collider);
            proxy.needsNewSolid = true;
            proxy.MarkStale();
        }
    }
}

void BodyProxy::Wake() {
    GiveBackEarlyTurn();
    isTurnReady = false;
    if (!owner.IsActiveAndEnabled()) {
        return;
    }
    secondsAtRest = 0;
    liesForEveryTurn = false;
    if (!owner.isKinematic) {
        turnsInHull = false;
    }
    const bool wasAwake = std::exchange(isAwake, true);
    // Kinematic turns may have found their pairs with it quiet while it slept.
    if (!wasAwake && !owner.isKinematic) {
        Simulation().HearingMayChange();
    }
    if (!std::exchange(isListed, true)) {
        Simulation().awakeBodies.emplace_back(&owner);
    }
    if (!wasAwake && !owner.woken.IsEmpty()) {
        owner.woken();
    }
}

void BodyProxy::Prefetch() const {
    // The first line is asked for with the list's entry; the line of its body and colliders only where the turn will
    // likely be noticed, which reads them.
    const auto* end = MayTurnUnnoticed() ? EarlyLinesEnd() : reinterpret_cast<const char*>(&colliders + 1);
    for (const char* line = reinterpret_cast<const char*>(this) + 64; line < end; line += 64) {
        __builtin_prefetch(line);
    }
    if (isActive) {
        transform->Prefetch();
    }
}

void BodyProxy::StartTravel() {
    Wake();
    for (ColliderProxy* collider : colliders) {
        collider->Disturb();
    }
}

void BodyProxy::MeasureDepth() {
    depth = 0;
    for (Ref<Transform> above = owner.transform->Parent(); above; above = above->Parent()) {
        ++depth;
    }
}

void BodyProxy::FallAsleep() {
    GiveBackEarlyTurn();
    isAwake = isTurnReady = false;
    owner.velocity = owner.angularVelocity = acceleration = angularAcceleration = {};
    lastStep = stepBefore = restingPose = pose;
    Show(pose);
}

void BodyProxy::Show(const BodyPose& shownPose) {
    Transform& transform = *owner.transform;
    PhysicsWorld& world = Simulation();
    isTurnReady = false;
    world.isShowingBody = true;
    // Keeping the rotation untouched while it does not change keeps its local form exact.
    if (HasSameBits(shownPose.rotation, shown.rotation) && HasSameBits(shown.rotation, transform.Rotation())) {
        transform.SetPosition(shownPose.position);
    } else {
        transform.SetPose(shownPose.position, shownPose.rotation);
    }
    world.isShowingBody = false;
    shown = {transform.Position(), transform.Rotation()};
}

void BodyProxy::MeasureMass() {
    if (std::exchange(knowsMass, true)) {
        return;
    }
    float volume = 0;
    Vector3 moment;
    Vector3 inertia;
    const auto aboutOrigin = [](Vector3 point) { return Vector3::One * point.LengthSquared() - point * point; };
    const btTransform intoBody = ToBullet(pose.position, pose.rotation).inverse();
    for (const ColliderProxy* collider : colliders) {
        if (!collider->IsSolid()) {
            continue;
        }
        const Solid& solid = collider->Placed();
        const Bounds own = solid.OwnBounds();
        const Vector3 extents = Max(own.extents, Vector3::One * 0.005f);
        const float share = extents.x * extents.y * extents.z;
        const btTransform local = intoBody * solid.AsConvex().pose;
        const Vector3 middle = FromBullet(local(ToBullet(own.center)));
        const btVector3 ownInertia = ToBullet(InertiaOf(solid));
        const btMatrix3x3 turned = local.getBasis().scaled(ownInertia).timesTranspose(local.getBasis());
        volume += share;
        moment += middle * share;
        inertia += (Vector3{turned[0][0], turned[1][1], turned[2][2]} + aboutOrigin(middle)) * share;
    }
    center = volume > 0 ? moment / volume : Vector3::Zero;
    unitInertia = volume > 0 ? Max(inertia / volume - aboutOrigin(center), Vector3::One * 1e-4f) : Vector3::One;
}

Vector3 BodyProxy::LocalCenter() {
    MeasureMass();
    return owner.centerOfMass.value_or(center);
}

Vector3 BodyProxy::SpinFrom(Vector3 impulse) {
    MeasureMass();
    return pose.rotation * FromBullet(ToBullet(pose.rotation.Inverse() * impulse) / ToBullet(unitInertia));
}

Vector3 BodyProxy::FreeAxes(Freeze firstAxis) const {
    const int frozen = static_cast<int>(owner.frozen) / static_cast<int>(firstAxis);
    return {frozen & 1 ? 0.0f : 1.0f, frozen & 2 ? 0.0f : 1.0f, frozen & 4 ? 0.0f : 1.0f};
}

void BodyProxy::Accelerate(float seconds) {
    Vector3& velocity = owner.velocity;
    Vector3& spin = owner.angularVelocity;
    if (owner.isKinematic) {
        velocity = (targetPosition.value_or(pose.position) - pose.position) / seconds;
        const Quaternion turn = targetRotation.value_or(pose.rotation) * pose.rotation.Inverse();
        const Vector3 axis = Vector3{turn.x, turn.y, turn.z} * Sign(turn.w);
        spin = axis.Normalized() * (2 * std::atan2(axis.Length(), std::abs(turn.w)) / seconds);
        return;
    }
    velocity += (std::exchange(acceleration, {}) + (owner.usesGravity ? Physics::Gravity() : Vector3::Zero)) * seconds;
    velocity = ClampLength(velocity * FreeAxes(Freeze::PositionX), FastestSpeed);
    velocity *= Clamp01(1 - owner.linearDamping * seconds);
    spin += std::exchange(angularAcceleration, {}) * seconds;
    spin = ClampLength(spin * FreeAxes(Freeze::RotationX), owner.maxAngularSpeed);
    spin *= Clamp01(1 - owner.angularDamping * seconds);
}

btRigidBody* BodyProxy::EnterSolver() {
    if (!isAwake || (!owner.isKinematic && owner.frozen == Freeze::All)) {
        return nullptr;
    }
    if (std::exchange(isInSolver, true)) {
        return &solverBody;
    }
    const Vector3 worldCenter = Center();
    const float mass = owner.isKinematic ? 0 : owner.mass;
    solverBody.setMassProps(mass, ToBullet(unitInertia * mass));
    solverBody.setCollisionFlags(owner.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    solverBody.setLinearFactor(ToBullet(FreeAxes(Freeze::PositionX)));
    solverBody.setAngularFactor(ToBullet(TurningAxes()));
    solverBody.setCenterOfMassTransform(ToBullet(worldCenter, pose.rotation));
    solverBody.setLinearVelocity(ToBullet(owner.velocity));
    solverBody.setAngularVelocity(ToBullet(owner.angularVelocity));
    Simulation().solver.Add(solverBody);
    return &solverBody;
}

void BodyProxy::LeaveSolver() {
    if (!std::exchange(isInSolver, false) || owner.isKinematic) {
        return;
    }
    isTurnReady = false;
    const btTransform& pushed = solverBody.getWorldTransform();
    const Vector3 velocity = FromBullet(solverBody.getLinearVelocity());
    const Vector3 spin = FromBullet(solverBody.getAngularVelocity());
    if (!(velocity + spin + FromBullet(pushed.getOrigin())).IsFinite()) {
        owner.velocity = owner.angularVelocity = {};
        return;
    }
    owner.velocity = velocity;
    owner.angularVelocity = spin;

    // The solver pushes overlapping bodies apart without giving them speed.
    const Vector3 lever = pose.rotation * LocalCenter();
    pose.position += FromBullet(pushed.getOrigin()) - Center();
    if (TurningAxes() != Vector3::Zero) {
        pose.rotation = FromBullet(pushed.getRotation());
        pose.position += lever - pose.rotation * LocalCenter();
    }
}

Vector3 BodyProxy::TurningAxes() const {
    return isTurnedFromOutside ? Vector3::Zero : FreeAxes(Freeze::RotationX);
}

Vector3 BodyProxy::UnhinderedPart(Vector3 motion) const {
    // The body stops just inside what it hits, and the next step finds the contact.
    constexpr float Inset = 0.01f;
    constexpr float LongestUnsweptMotion = 0.1f;
    const bool isContinuous = owner.detection == Detection::Continuous;
    const float wholeLength = motion.Length();
    float length = wholeLength;
    for (const ColliderProxy* collider : colliders) {
        if (!collider->IsSolid()) {
            continue;
        }
        const float safeLength = std::max(SmallestAxis(collider->Placed().OwnBounds().extents) / 2, ContactRange);
        if (wholeLength < (isContinuous ? std::min(safeLength, LongestUnsweptMotion) : safeLength)) {
            continue;
        }
        const Vector3 direction = motion / wholeLength;
        Simulation().tree.ForEachAlong(collider->PlacedBounds(), direction, length, [&](const ColliderProxy& other) {
            if (!(isContinuous || other.Placed().IsConcave()) || !other.IsSolid() || !MayPair(*collider, other)) {
                return;
            }
            // Something that moves on at least as fast is not in the way.
            const Vector3 otherVelocity = other.body ? other.body->owner.velocity : Vector3::Zero;
            const auto impact = other.Placed().SweptBy(collider->Placed(), ToBullet(direction), length, Inset, 0);
            if (impact && Dot(owner.velocity - otherVelocity, FromBullet(impact->normal)) < -RestingSpeed) {
                length = impact->travel;
            }
        });
    }
    return length < wholeLength ? motion * (length / wholeLength) : motion;
}

void BodyProxy::MoveFreely(float seconds) {
    isTurnReady = false;
    pose.position += UnhinderedPart(owner.velocity * seconds);
    const float angularSpeed = owner.angularVelocity.Length();
    if (angularSpeed > 1e-5f) {
        const Vector3 lever = pose.rotation * LocalCenter();
        const btQuaternion turn(ToBullet(owner.angularVelocity), angularSpeed * seconds);
        pose.rotation = (FromBullet(turn) * pose.rotation).Normalized();
        pose.position += lever - pose.rotation * LocalCenter();
    }
    const bool isResting = owner.velocity.Length() < RestingSpeed && angularSpeed < RestingSpeed;
    secondsAtRest = isResting ? secondsAtRest + seconds : 0;
}

void BodyProxy::Advance(float seconds) {
    isTurnReady = false;
    SettleQuietPairs(Simulation().NextVisit());
    if (owner.isKinematic) {
        pose.position = std::exchange(targetPosition, {}).value_or(pose.position);
        pose.rotation = std::exchange(targetRotation, {}).value_or(pose.rotation);
        secondsAtRest = HasSameBits(pose, lastStep) ? Infinity : 0;
    } else {
        MoveFreely(seconds);
    }
    isTurnedFromOutside = false;
    stepBefore = std::exchange(lastStep, pose);
    for (ColliderProxy* collider : colliders) {
        collider->Place();
        if (owner.isKinematic) {
            collider->Disturb();
        }
    }
    Show(pose);
}

}  // namespace tavrik
