#include "engine/physics/simulation/physics_world.h"

#include <algorithm>
#include <array>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/resting.h"
#include "engine/physics/simulation/wheels.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

constexpr float SecondsUntilSleep = RestRule::Seconds;

void StepBodies() {
    if (Physics::IsSimulating()) {
        Simulation().Step(Clock::FixedStep());
    }
}

const FrameSystem showTruePoses{FramePhase::Input, "physics poses", [] { Simulation().ShowBetweenSteps({}); }, 100};
const FrameSystem stepBodies{FramePhase::Physics, "physics", &StepBodies};
const FrameSystem smoothPoses{FramePhase::BeforeUpdate, "physics interpolation",
                              [] { Simulation().ShowBetweenSteps(Clock::FixedStepFraction()); }, -100};

void WakeBodyOf(const ColliderProxy& collider) {
    if (collider.IsDynamic()) {
        collider.body->Wake();
    }
}

void WakeAround(const ColliderProxy& collider) {
    WakeBodyOf(collider);
    const auto reach = collider.WakingBox();
    for (const auto& pair : collider.pairs) {
        if (const ColliderProxy& other = pair->Other(collider);
            !pair->hasTrigger && (!reach || Intersect(*reach, other.boxInTree))) {
            WakeBodyOf(other);
        }
    }
}

/// Whether the three corners of the triangle lie round the point, seen from above.
bool IsOver(const Convex& triangle, const btVector3& point) {
    const btVector3& normal = triangle.core;
    const btVector3 corners[] = {triangle.pose.getOrigin(), triangle.pose.getOrigin() + triangle.edges[0],
                                 triangle.pose.getOrigin() + triangle.edges[1]};
    for (int corner = 0; corner < 3; ++corner) {
        const btVector3& from = corners[corner];
        const btVector3& to = corners[(corner + 1) % 3];
        if (normal.dot((to - from).cross(point - from)) < 0) {
            return false;
        }
    }
    return true;
}

/// Whether a sleeping body that was turned in place still lies as it did: every solid pair that it may touch is one it
/// touched, with a mesh that nothing moves, whose triangles there are all level and at the height of the body's
/// underside, and one of them lies under its centre of mass. Anything else wakes it, for the step to settle. For every
/// turn, what it may touch is what any turn of it about the upright may, and a triangle lies under each of the places
/// of its centre that eight turns an eighth apart give.
bool LiesAsItDid(BodyProxy& body, bool forEveryTurn = false) {
    constexpr float Level = 0.9999f;
    constexpr float Settled = 0.002f;
    constexpr int Turns = 8;
    const btVector3 up = ToBullet(-Physics::Gravity().Normalized());
    const btVector3 origin = ToBullet(body.pose.position);
    std::array<btVector3, Turns> centres;
    for (int turn = 0; turn < (forEveryTurn ? Turns : 1); ++turn) {
        centres[turn] = origin + (ToBullet(body.Center()) - origin).rotate(up, SIMD_2_PI * turn / Turns);
    }
    std::array<bool, Turns> held{};
    if (!forEveryTurn) {
        held.fill(true);
        held[0] = false;
    }
    for (const ColliderProxy* collider : body.colliders) {
        if (!collider->IsSolid()) {
            continue;
        }
        const Bounds bounds =
            forEveryTurn ? AroundEveryTurn(collider->PlacedBounds(), body.pose.position) : collider->PlacedBounds();
        const Bounds reach{bounds.center, bounds.extents + Vector3::One * ContactRange};
        const float underside = -collider->Placed().AsConvex().Reach(-up);
        for (const auto& pair : collider->pairs) {
            const ColliderProxy& other = pair->Other(*collider);
            if (pair->hasTrigger || !MayPair(*collider, other)) {
                continue;
            }
            if (!reach.Intersects(other.PlacedBounds())) {
                if (pair->isTouching) {
                    return false;
                }
                continue;
            }
            if (!pair->isTouching || other.IsDynamic() || !other.Placed().IsConcave()) {
                return false;
            }
            bool isLevel = true;
            bool isUnder = false;
            other.Placed().ForEachPiece(reach, [&](const Convex& piece) {
                isLevel = isLevel && piece.kind == Convex::Kind::Triangle && piece.core.dot(up) > Level &&
                          std::abs(underside - up.dot(piece.pose.getOrigin())) < Settled;
                isUnder = true;
                for (int turn = 0; turn < (forEveryTurn ? Turns : 1); ++turn) {
                    held[turn] = held[turn] || (isLevel && IsOver(piece, centres[turn]));
                }
            });
            if (!isLevel || !isUnder) {
                return false;
            }
        }
    }
    return std::ranges::all_of(held, std::identity());
}

/// For a sleeper that lies as it did after a turn about its upright: once its colliders' boxes hold every such turn and
/// it would lie as it did after any of them, its later turns need no look at the ground.
void ExpectEveryTurn(BodyProxy& body) {
    body.KeepEveryTurn();
    if (std::ranges::all_of(
            body.colliders,
            [](const ColliderProxy* collider) { return !collider->IsInWorld() || collider->HoldsEveryTurn(); }) &&
        LiesAsItDid(body, true)) {
        body.liesForEveryTurn = true;
        body.liesUnder = Physics::Gravity();
    }
}

/// Asks memory for one stage of what catching the body up reads: the rest of its proxy and its transform first, then
/// its body and the list of its colliders, the colliders, and their components last, unless its turn will likely go
/// unnoticed, which reads none of them. Each stage reads only what an earlier one asked for.
void Fetch(const BodyProxy& proxy, int stage) {
    if (stage == 0) {
        proxy.Prefetch();
    } else if (proxy.MayTurnUnnoticed()) {
        // Its body and colliders are likely left alone.
    } else if (stage == 1) {
        __builtin_prefetch(&proxy.owner);
        __builtin_prefetch(proxy.colliders.data());
    } else if (stage == 2) {
        for (const ColliderProxy* collider : proxy.colliders) {
            __builtin_prefetch(collider);
        }
    } else {
        for (const ColliderProxy* collider : proxy.colliders) {
            __builtin_prefetch(&collider->owner);
        }
    }
}

void Fetch(const Collider& collider, int stage) {
    if (stage == 0) {
        __builtin_prefetch(&ColliderProxy::Of(collider));
        __builtin_prefetch(collider.sceneObject);
    }
}

template <class Part>
Part* Target(const Ref<Part>& ref) {
    return ref.Get();
}

BodyProxy* Target(BodyProxy* proxy) {
    return proxy;
}

void Ask(const RefBase& ref) {
    ref.Prefetch();
}

void Ask(const BodyProxy* proxy) {
    if (proxy) {
        __builtin_prefetch(proxy);
    }
}

/// Visits each live one of the list in order, having asked for the records of those ahead, in stages two places
/// apart: the bodies and colliders that moved lie scattered over memory, and each visit would otherwise wait for its
/// own in turn. The list may grow meanwhile.
template <std::size_t Stages = 3, class Item, class Visit>
void VisitScattered(const std::vector<Item>& list, const Visit& visit, std::size_t* visited = nullptr) {
    constexpr std::size_t Apart = 2;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (index + (Stages + 1) * Apart < list.size()) {
            Ask(list[index + (Stages + 1) * Apart]);
        }
        for (std::size_t stage = 0; stage < Stages; ++stage) {
            if (const std::size_t ahead = index + (Stages - stage) * Apart; ahead < list.size()) {
                if (const auto* part = Target(list[ahead])) {
                    Fetch(*part, static_cast<int>(stage));
                }
            }
        }
        if (auto* part = Target(list[index])) {
            if (visited) {
                *visited = index;
            }
            visit(*part);
        }
    }
}

}  // namespace

void PhysicsWorld::StampParent(const Transform* parent, const Matrix4& localToWorld) {
    const Vector3 x = localToWorld.columns[0].XYZ();
    const Vector3 y = localToWorld.columns[1].XYZ();
    const Vector3 z = localToWorld.columns[2].XYZ();
    const float squared = x.LengthSquared();
    const float slack = 1e-6f * squared;
    const bool uniform = std::abs(y.LengthSquared() - squared) <= slack &&
                         std::abs(z.LengthSquared() - squared) <= slack && std::abs(Dot(x, y)) <= slack &&
                         std::abs(Dot(y, z)) <= slack && std::abs(Dot(x, z)) <= slack;
    stampedParent = {parent, localToWorld, ++lastStamp, uniform};
}

void PhysicsWorld::HearAtOnce(BodyProxy& body) {
    // Within a pass it is still to be caught up with in it; a body's own pose, written in a step, is not a turn.
    TakeHeard();
    body.TakeWrite();
}

void PhysicsWorld::HearOtherwise(BodyProxy& body) noexcept {
    if (isCatchingUpBodies || isShowingBody) {
        HearAtOnce(body);
        return;
    }
    TakeHeard();
    heard[heardCount++] = &body;
}

void PhysicsWorld::TakeHeardWrites() {
    // Nothing writes a transform while they are taken in, so none is heard meanwhile.
    BodyProxy::TakeWrites({heard.data(), std::exchange(heardCount, 0)});
}

void PhysicsWorld::GiveBackOutdatedTurns() {
    const bool isFixedStep = Clock::InFixedStep();
    const bool hearingMoved = earlyHearing != 0 && earlyHearing != HearingStamp();
    if (!isFixedStep && !hearingMoved) {
        return;
    }
    for (const EarlyTurn& turn : earlyTurns) {
        if (turn.body && !turn.isGivenBack &&
            ((hearingMoved && turn.isQuiet) || (isFixedStep && (turn.isDynamic || turn.body->owner.interpolates)))) {
            turn.body->GiveBackEarlyTurn();
        }
    }
}

void PhysicsWorld::GravityChanges() {
    for (const EarlyTurn& turn : earlyTurns) {
        if (turn.body && !turn.isGivenBack && turn.isDynamic) {
            turn.body->GiveBackEarlyTurn();
        }
    }
}

void PhysicsWorld::ListGivenBack() {
    std::vector<BodyProxy*> listed;
    listed.reserve(staleBodies.size() + givenBack);
    std::size_t next = 0;
    for (const EarlyTurn& turn : earlyTurns) {
        if (turn.body && turn.isGivenBack) {
            for (; next < turn.place; ++next) {
                listed.push_back(staleBodies[next]);
            }
            listed.push_back(turn.body);
        }
    }
    listed.insert(listed.end(), staleBodies.begin() + static_cast<std::ptrdiff_t>(next), staleBodies.end());
    staleBodies.swap(listed);
    givenBack = 0;
}

void PhysicsWorld::CatchUp() {
    TakeHeard();
    GiveBackOutdatedTurns();
    if (givenBack > 0) {
        ListGivenBack();
    }
    const bool wasCatchingUp = std::exchange(isCatchingUpBodies, true);
    VisitScattered(
        staleBodies,
        [](BodyProxy& body) {
            // A destroyed body's proxy stays listed until its memory goes; its body was disabled by then, and catching
            // up reads no more of it than its proxy.
            body.CatchUp();
        },
        &visitedBody);
    isCatchingUpBodies = wasCatchingUp;
    ++bodyPasses;
    staleBodies.clear();
    earlyTurns.clear();
    earlyRecords.clear();
    earlyHearing = 0;
    VisitScattered(staleColliders, [](const Collider& collider) {
        ColliderProxy& proxy = ColliderProxy::Of(collider);
        proxy.isListed = false;
        // Its body may have settled it.
        if (proxy.isStale) {
            proxy.CatchUp();
        }
    });
    staleColliders.clear();
    tree.Balance();
}

void PhysicsWorld::Step(float seconds) {
    ++step;
    isCatchingUpStep = true;
    CatchUp();
    isCatchingUpStep = false;
    DropSleepers();
    TakeUpPassedOver();
    VisitScattered(movedColliders, [this](const Collider& collider) { UpdatePairs(ColliderProxy::Of(collider)); });
    VisitScattered(movedColliders, [this](const Collider& collider) { UpdateOverlaps(ColliderProxy::Of(collider)); });
    movedColliders.clear();
    SettleTurnedSleepers();
    std::erase_if(overlaps, [](const auto& pair) { return !pair->isTouching; });
    for (const auto& pair : overlaps) {
        notices.Add(*pair, ContactStage::Continued);
    }
    overlaps.insert(overlaps.end(), newOverlaps.begin(), newOverlaps.end());
    newOverlaps.clear();

    // The list grows as sleepers are touched.
    for (std::size_t index = 0; index < awakeBodies.size(); ++index) {
        if (const PhysicsBody& body = *awakeBodies[index]; !body.IsKinematic()) {
            for (ColliderProxy* collider : BodyProxy::Of(body).colliders) {
                UpdateContacts(*collider);
            }
        }
    }
    WorkWheels(seconds);
    MoveBodies(seconds);
    LetBodiesRest();
    contacts.clear();
    notices.Deliver();
}

void PhysicsWorld::SettleTurnedSleepers() {
    for (const Ref<PhysicsBody>& owner : turnedSleepers) {
        if (!owner) {
            continue;
        }
        BodyProxy& body = BodyProxy::Of(*owner);
        body.isTurnedAsleep = false;
        if (body.isAwake) {
            continue;
        }
        if (LiesAsItDid(body)) {
            body.isTurnedFromOutside = false;
            ExpectEveryTurn(body);
            continue;
        }

        body.Wake();
        for (const ColliderProxy* collider : body.colliders) {
            if (collider->IsSolid()) {
                WakeAround(*collider);
            }
        }
    }
    turnedSleepers.clear();
}

void PhysicsWorld::DropSleepers() {
    std::erase_if(awakeBodies, [](const Ref<PhysicsBody>& body) {
        if (!body) {
            return true;
        }
        BodyProxy& proxy = BodyProxy::Of(*body);
        proxy.isListed = proxy.isAwake;
        return !proxy.isListed;
    });
}

void PhysicsWorld::UpdatePairs(ColliderProxy& collider) {
    collider.hasMoved = false;
    const int layer = collider.owner.sceneObject->Layer();
    if (std::exchange(collider.pairedLayer, layer) != layer) {
        collider.isDisturbed = collider.needsNewPairs = true;
    }
    if (!collider.IsInWorld()) {
        collider.needsNewPairs = true;
    }
    if (std::exchange(collider.needsNewPairs, false)) {
        DropPairs(collider);
        const auto pairWith = [&](ColliderProxy& other) {
            const auto& fewer = collider.pairs.size() < other.pairs.size() ? collider : other;
            const auto joinsThem = [&](const auto& pair) {
                return &pair->Other(fewer) == (&fewer == &other ? &collider : &other);
            };
            if (MayPair(collider, other) && std::ranges::none_of(fewer.pairs, joinsThem)) {
                const auto& pair = collider.pairs.emplace_back(std::make_shared<ColliderPair>(collider, other));
                other.pairs.push_back(pair);
                collider.triggerPairs += pair->hasTrigger;
                other.triggerPairs += pair->hasTrigger;
                for (BodyProxy* body : {collider.body, other.body}) {
                    if (body) {
                        body->GainsPair();
                    }
                }
            }
        };
        if (collider.IsInWorld()) {
            tree.ForEachNear(collider, pairWith);
        }
    }
    // A body's own triggers weigh nothing and touch nothing, so it may sleep on when they change.
    if (std::exchange(collider.isDisturbed, false) && collider.IsSolid()) {
        WakeAround(collider);
    }
}

void PhysicsWorld::DropPairs(ColliderProxy& collider) {
    // Before its pairs are gone through: taking one up settles the records of the rest.
    if (collider.body) {
        collider.body->SettleQuietPairs(step);
    }
    std::erase_if(collider.pairs, [&](const std::shared_ptr<ColliderPair>& pair) {
        ColliderProxy& other = pair->Other(collider);
        if (ColliderTree::AreNear(collider, other) && MayPair(collider, other) &&
            pair->hasTrigger == (collider.owner.IsTrigger() || other.owner.IsTrigger())) {
            return false;
        }
        if (pair->isTouching && !pair->hasTrigger) {
            WakeBodyOf(collider);
            WakeBodyOf(other);
        }
        if (pair->isPassedOver) {
            TakeUp(pair);
        }
        SetTouching(*pair, false);
        std::erase(other.pairs, pair);
        collider.triggerPairs -= pair->hasTrigger;
        other.triggerPairs -= pair->hasTrigger;
        return true;
    });
}

void PhysicsWorld::Forget(ColliderProxy& collider) {
    WakeAround(collider);
    for (const auto& pair : std::exchange(collider.pairs, {})) {
        pair->isTouching = pair->isPassedOver = false;
        ColliderProxy& other = pair->Other(collider);
        std::erase(other.pairs, pair);
        other.triggerPairs -= pair->hasTrigger;
    }
    collider.triggerPairs = 0;
    tree.Remove(collider);
    collider.JoinBody(nullptr);
}

void PhysicsWorld::SetTouching(ColliderPair& pair, bool isTouching) {
    if (std::exchange(pair.isTouching, isTouching) != isTouching) {
        notices.Add(pair, isTouching ? ContactStage::Began : ContactStage::Ended);
    } else if (isTouching && !pair.hasTrigger) {
        notices.Add(pair, ContactStage::Continued);
    }
}

void PhysicsWorld::TakeUpPassedOver() {
    // A pair is passed over only while nobody hears it, and stays so until the hearing stamp moves. Until then a look
    // would only let go of the pairs taken up or dropped meanwhile, which are never passed over again, so it waits
    // while they are few.
    const std::uint64_t hearing = HearingStamp();
    if (hearing == passedOverHearing && passedOver.size() <= 2 * passedOverLooked + 64) {
        return;
    }
    passedOverHearing = hearing;
    std::erase_if(passedOver, [this](const std::shared_ptr<ColliderPair>& pair) {
        // A pair that was dropped meanwhile has been taken up, or its colliders are gone.
        if (!pair->isPassedOver) {
            return true;
        }
        if (pair->IsUnheard()) {
            return false;
        }
        TakeUp(pair);
        return true;
    });
    passedOverLooked = passedOver.size();
}

void PhysicsWorld::TakeUp(const std::shared_ptr<ColliderPair>& pair) {
    // The record must be what the steps before this one left.
    for (ColliderProxy* side : {pair->first, pair->second}) {
        if (side->body) {
            side->body->SettleQuietPairs(step);
            // Turned unnoticed since the last step: this one finds where it now lies, as after a turn noticed.
            if (side->body->quietVisit == step) {
                side->MarkMoved();
            }
        }
    }
    pair->isPassedOver = false;
    const bool isTouching = pair->OverlappedWhenPassedOver();
    // Had it been tested, it would have joined the lasting overlaps then.
    if (isTouching && !pair->isTouching) {
        overlaps.push_back(pair);
    }
    pair->isTouching = isTouching;
}

void PhysicsWorld::UpdateOverlaps(ColliderProxy& collider) {
    if (collider.triggerPairs == 0) {
        return;
    }
    for (const auto& pair : collider.pairs) {
        if (pair->hasTrigger && std::exchange(pair->lastStep, step) != step) {
            // The test of an overlap that nobody hears waits until somebody may; it is by far the costliest part of
            // a trigger that moves over the ground.
            if (pair->IsUnheard()) {
                if (!std::exchange(pair->isPassedOver, true)) {
                    passedOver.push_back(pair);
                }
                pair->PassOver();
                continue;
            }
            const bool isTouching = pair->Overlaps();
            if (isTouching && !pair->isTouching) {
                newOverlaps.push_back(pair);
            }
            SetTouching(*pair, isTouching);
        }
    }
}

void PhysicsWorld::UpdateContacts(ColliderProxy& collider) {
    untested.clear();
    for (const auto& pair : collider.pairs) {
        if (!pair->hasTrigger && std::exchange(pair->lastStep, step) != step) {
            untested.push_back(pair.get());
        }
    }
    FindContacts(untested);
    for (ColliderPair* pair : untested) {
        SetTouching(*pair, !pair->manifolds.empty());
        if (!pair->isTouching) {
            continue;
        }
        contacts.push_back(pair);
        if (const ColliderProxy& other = pair->Other(collider); other.IsDynamic() && !other.body->isAwake) {
            other.body->Wake();
        }
    }
}

void PhysicsWorld::MoveBodies(float seconds) {
    // A parent must be placed before a body below it.
    std::ranges::sort(awakeBodies, {}, [](const Ref<PhysicsBody>& body) {
        return std::pair(BodyProxy::Of(*body).depth, body.InstanceId());
    });
    for (const Ref<PhysicsBody>& body : awakeBodies) {
        BodyProxy::Of(*body).Accelerate(seconds);
    }
    for (ColliderPair* pair : contacts) {
        solver.Add(*pair);
    }
    solver.Solve(seconds);
    for (const Ref<PhysicsBody>& body : awakeBodies) {
        BodyProxy::Of(*body).LeaveSolver();
    }
    for (const Ref<PhysicsBody>& body : awakeBodies) {
        BodyProxy::Of(*body).Advance(seconds);
    }
}

void PhysicsWorld::LetBodiesRest() {
    // Bodies that touch fall asleep together.
    for (const ColliderPair* pair : contacts) {
        if (pair->second->IsDynamic()) {
            float& first = pair->first->body->secondsAtRest;
            float& second = pair->second->body->secondsAtRest;
            first = second = std::min(first, second);
        }
    }
    for (const Ref<PhysicsBody>& body : awakeBodies) {
        if (BodyProxy& proxy = BodyProxy::Of(*body); proxy.secondsAtRest > SecondsUntilSleep) {
            proxy.FallAsleep();
        }
    }
}

void PhysicsWorld::ShowBetweenSteps(std::optional<float> fraction) {
    CatchUp();
    for (const Ref<PhysicsBody>& body : awakeBodies) {
        if (!body || !body->interpolates || !BodyProxy::Of(*body).isAwake) {
            continue;
        }
        BodyProxy& proxy = BodyProxy::Of(*body);
        BodyPose pose = proxy.pose;
        if (fraction) {
            pose.position = Lerp(proxy.stepBefore.position, pose.position, *fraction);
            pose.rotation = Lerp(proxy.stepBefore.rotation, pose.rotation, *fraction);
        }
        proxy.Show(pose);
    }
}

}  // namespace tavrik
