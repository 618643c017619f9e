#pragma once

#include <algorithm>
#include <array>

#include "engine/object/immortal.h"
#include "engine/physics/simulation/collider_pair.h"
#include "engine/physics/simulation/collider_tree.h"
#include "engine/physics/simulation/contact_notices.h"
#include "engine/physics/simulation/contact_solver.h"
#include "engine/scene/transform.h"

namespace tavrik {

/// Runs Bullet's tree, distance tests and solver over lists of what changed or is awake, so that everything else costs
/// nothing. Each collider is in the tree by itself, with its own layer and material; its body only gathers the forces.
class PhysicsWorld {
public:
    /// Takes in every change made to transforms and components since the last call.
    void CatchUp();
    void Step(float seconds);
    /// Puts the transforms of interpolating bodies that far between their last two steps; without a value, back.
    void ShowBetweenSteps(std::optional<float> fraction);
    /// For a collider that is being destroyed.
    void Forget(ColliderProxy& collider);
    /// For a body whose memory goes.
    void Forget(const BodyProxy& body) {
        if (heardCount > 0) {
            std::replace_if(
                heard.begin(), heard.begin() + heardCount, [&body](const BodyProxy* one) { return one == &body; },
                nullptr);
        }
    }
    /// Has the body take in the write that it heard of with the others heard since the last catching up, in one pass
    /// in the order of the writes, before anything looks at the bodies: a pass over the turns of many bodies in a row
    /// looks once at what they share.
    void Hear(BodyProxy& body) {
        if (isCatchingUpBodies || isShowingBody || heardCount == heard.size()) [[unlikely]] {
            // Out of line and last, so that the usual write's watcher keeps no registers of its own.
            HearOtherwise(body);
            return;
        }
        heard[heardCount++] = &body;
    }
    /// Has the bodies heard of take in their writes now.
    void TakeHeard() {
        if (heardCount > 0) {
            TakeHeardWrites();
        }
    }
    /// The step that will look at a change caught up now: this one while it catches up, else the next.
    std::int64_t NextVisit() const { return isCatchingUpStep ? step : step + 1; }
    /// A number for the world pose of a transform's parent, or for none: the same while that parent and its pose stay
    /// the same to the bit. Never 0. Also says whether the parent's scale is the same along every axis.
    [[gnu::always_inline]] std::uint64_t StampOfParent(const Transform* parent, bool& isUniform) {
        if (!parent) {
            isUniform = true;
            return 1;
        }
        const Matrix4& localToWorld = parent->LocalToWorld();
        if (parent != stampedParent.parent || !HasSameBits(localToWorld, stampedParent.localToWorld)) [[unlikely]] {
            StampParent(parent, localToWorld);
        }
        isUniform = stampedParent.isUniform;
        return stampedParent.stamp;
    }
    /// A number that stays the same while no overlap that nobody hears can come to be heard, which takes a trigger
    /// listener made or destroyed, a collider that joins another body, or an overlap marked unheard for bodies that its
    /// colliders have since left. Never 0.
    std::uint64_t HearingStamp() const { return TriggerListener::Generation() + hearingChanges; }
    /// For a change of the pairs' bodies that may let such an overlap be heard.
    void HearingMayChange() { ++hearingChanges; }
    /// Whether a turn may be taken as it is written with pairs found quiet at that hearing stamp: the stamp stands, and
    /// so it did for the other such turns since the last pass, which looks at them again if it moved by then.
    bool MayTakeQuietTurn(std::uint64_t hearing) {
        if (hearing != HearingStamp()) {
            return false;
        }
        if (earlyHearing == 0) {
            earlyHearing = hearing;
        }
        return hearing == earlyHearing;
    }
    /// For a change of gravity, which changes what a dynamic sleeper's turn makes of it.
    void GravityChanges();

    ColliderTree tree;
    ContactSolver solver;
    /// The proxies themselves, so that neither listing nor catching up reads the table of live objects; a body's
    /// destructor takes its own out.
    std::vector<BodyProxy*> staleBodies;
    /// The turns taken as they were written since the last pass, in the order of the writes; `givenBack` counts those
    /// given back and still to be put among the stale bodies.
    EarlyList<EarlyTurn> earlyTurns;
    EarlyList<EarlyRecords> earlyRecords;
    std::size_t givenBack = 0;
    std::vector<Ref<Collider>> staleColliders;
    std::vector<Ref<Collider>> movedColliders;
    std::vector<Ref<PhysicsBody>> awakeBodies;     ///< May hold some that have since gone or fallen asleep.
    std::vector<Ref<PhysicsBody>> turnedSleepers;  ///< Turned in place while asleep since the last step.
    /// Counts the passes over the stale bodies: a turn taken as it was written stands for the next one.
    std::uint64_t bodyPasses = 0;
    bool isCatchingUpBodies = false;
    bool isShowingBody = false;   ///< A body writes its own pose to its transform, which it need not hear.
    std::size_t visitedBody = 0;  ///< The place among the stale bodies of the one being caught up with.

private:
    /// Within a pass, or while a body shows its own pose: the body takes its write now, after those heard before.
    void HearAtOnce(BodyProxy& body);
    /// Either that, or the writes heard of are taken in to make room for this one. A write's watcher, which hears it,
    /// may not throw.
    void HearOtherwise(BodyProxy& body) noexcept;
    /// Gives the parent's pose a stamp of its own.
    void StampParent(const Transform* parent, const Matrix4& localToWorld);
    void UpdatePairs(ColliderProxy& collider);
    void DropPairs(ColliderProxy& collider);
    void UpdateOverlaps(ColliderProxy& collider);
    void UpdateContacts(ColliderProxy& collider);
    void SetTouching(ColliderPair& pair, bool isTouching);
    /// Brings the overlaps that were passed over up to date where somebody may now hear them.
    void TakeUpPassedOver();
    /// Gives the pair the state that its last test, passed over, would have found; nobody heard the change.
    void TakeUp(const std::shared_ptr<ColliderPair>& pair);
    /// Wakes those of the turned sleepers that no longer lie as they did.
    void SettleTurnedSleepers();
    /// Has the turns taken as they were written wait for this pass where it would make more of them than their writes
    /// did: in a fixed step, which smooths an interpolating body's turn and is part of a dynamic body's motion, and
    /// once the hearing stamp has moved since quiet pairs were found so.
    void GiveBackOutdatedTurns();
    /// Puts the bodies that gave their early turns back among the stale bodies, each where its write listed it.
    void ListGivenBack();
    void MoveBodies(float seconds);
    void LetBodiesRest();
    void DropSleepers();

    std::int64_t step = 0;
    bool isCatchingUpStep = false;
    /// The parent last stamped, as the objects of a scene mostly share one.
    struct StampedParent {
        const Transform* parent = nullptr;
        Matrix4 localToWorld;
        std::uint64_t stamp = 0;
        bool isUniform = false;
    } stampedParent;
    std::uint64_t lastStamp = 1;  ///< 1 stands for no parent.
    void TakeHeardWrites();
    /// The bodies whose writes are still to be taken in, in the order of the writes, the first `heardCount`; a body
    /// written again after its transform was read is there again. Where nothing catches up for a while, they are
    /// taken in once it is full.
    std::array<BodyProxy*, 4096> heard{};
    std::size_t heardCount = 0;
    std::uint64_t hearingChanges = 1;
    /// The hearing stamp at which the early turns since the last pass found their pairs quiet, 0 before the first.
    std::uint64_t earlyHearing = 0;
    /// The hearing stamp at the last look at the passed-over pairs, and how many were listed after it.
    std::uint64_t passedOverHearing = 0;
    std::size_t passedOverLooked = 0;
    ContactNotices notices;
    std::vector<std::shared_ptr<ColliderPair>> overlaps;  ///< The touching pairs with a trigger, from earlier steps.
    std::vector<std::shared_ptr<ColliderPair>> newOverlaps;
    std::vector<std::shared_ptr<ColliderPair>> passedOver;
    std::vector<ColliderPair*> contacts;  ///< The touching solid pairs of this step.
    std::vector<ColliderPair*> untested;
};

/// Inline, as every write of a watched transform and every catching up asks for it.
inline PhysicsWorld& Simulation() {
    static PhysicsWorld& world = Immortal<PhysicsWorld>();
    return world;
}

inline void BodyProxy::MarkStale() {
    // The pass that takes the write in asks for the proxy's lines itself, a few bodies ahead.
    Simulation().Hear(*this);
}

}  // namespace tavrik
