/*
 * Varies the state machine of X_AI_CharacterBehaviour for each kind of AI. A class changes the
 * decision by overriding ExecCheckAttackingState(), or the work of a state by overriding its Do
 * method. Roaming and deathmatch put their wandering into the idle state, so the shared decision
 * to go idle sets it off. Defending and patrolling add a state of their own, and hand over to the
 * shared decision when they have nobody to defend or no usable path.
 */
#include "behaviours/ai/x_ai_behaviours.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/ai/ai_helpers.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_pathfinder.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

namespace {

constexpr float StrollingPace = 0.9f;
constexpr float RoamArrival = 1.5f;
constexpr float RoamLeash = 55;
constexpr float HuntArrival = 2;
constexpr float HuntRetreat = 7;
// Two limits keep a follower from flickering between states: at 1 unit from its point one that
// walks goes on, and one that stands stays.
constexpr float DefendMaxDistance = 1.5f;
constexpr float DefendArrival = 0.5f;
constexpr float PatrolPace = 0.4f;

bool IsHeldByPlayer(const X_Asset* asset) {
    return asset && asset->Networking && asset->Networking->IsPlayer;
}

bool IsLivingFoe(const X_Asset* asset) {
    return asset && asset->Health && !asset->IsDead() && asset->sceneObject->IsActiveInHierarchy();
}

}  // namespace

TAVRIK_REGISTER(X_AI_DefaultBehaviour);
TAVRIK_REGISTER(X_AI_StandGuardBehaviour);
TAVRIK_REGISTER(X_AI_FleeBehaviour);
TAVRIK_REGISTER(X_AI_RoamBehaviour);
TAVRIK_REGISTER(X_AI_DeathmatchBehaviour);
TAVRIK_REGISTER(X_AI_DefendPlayerBehaviour);
TAVRIK_REGISTER(X_AI_PatrollingBehaviour);

// Leaves out the charge and the test for vision: an enemy in range is attacked, and one further
// off is only faced.
void X_AI_StandGuardBehaviour::ExecCheckAttackingState() {
    if (!HasEnemiesNearby() || IsInReactionDelay()) {
        GoIdle();
    } else if (AI->Targetting->IsInAttackRange()) {
        GoAttack();
    } else {
        GoFaceEnemyWithoutMoving();
    }
}

// Health plays no part here, unlike in WantsToFlee(); an enemy nearby is enough.
void X_AI_FleeBehaviour::ExecCheckAttackingState() {
    if (HasEnemiesNearby()) {
        GoFlee();
    } else {
        GoIdle();
    }
}

void X_AI_RoamBehaviour::DoIdleState() {
    if (!CanWalk()) {
        return;
    }
    // Standing still in a pause must not count as being stuck, so the timer is held at zero.
    if (!walking.isOn) {
        ForgetStuck();
    } else if (CheckIsStuck()) {
        ChooseGoalBehind();
        // The stuck flag holds until the next sample, so without this it would choose a new goal
        // on every step until then.
        ForgetStuck();
    }
    if (walking.Advance()) {
        if (walking.isOn) {
            ChooseGoalInFront();
        } else {
            Asset->Rigid->Move(Vector3::Zero);
            Asset->Anim->Run(0);
            Asset->Rigid->SetFriction(true);
        }
    }
    if (walking.isOn) {
        WalkTowards(idleWalkDestination, StrollingPace);
        // Height is left out, so a goal above or below the ground can still be reached.
        if (Distance(Asset->transform->Position().XZ(), idleWalkDestination.XZ()) < RoamArrival) {
            ChooseGoalInFront();
        }
    }
}

// Within 55 units of the player it keeps its own heading, and further off it turns towards the
// player. With no player the zero vector has length 0 and falls under the first case.
void X_AI_RoamBehaviour::ChooseGoalInFront() {
    const auto& playable = TavrikObjectRegistry::PlayableAssets();
    const auto player = std::ranges::find_if(playable, [](const auto& entry) { return IsHeldByPlayer(entry.second); });
    const Vector3 toPlayer = player == playable.end()
                                 ? Vector3::Zero
                                 : (player->second->transform->Position() - Asset->transform->Position()).WithY(0);
    const Vector3 heading = toPlayer.Length() > RoamLeash ? toPlayer.Normalized() : Facing();
    HeadFor(TurnedByChance(heading, 30) * static_cast<float>(Random::Range(5, 11)));
}

// About two goals in three lie to the left or right and the rest behind, so that a blocked asset
// gets round the obstacle more often than it turns back.
void X_AI_RoamBehaviour::ChooseGoalBehind() {
    const Vector3 sideways = Asset->transform->Right() * (Random::Range(0, 100) > 49 ? 1 : -1);
    const Vector3 heading = Random::Range(0, 100) > 32 ? sideways : -Facing();
    HeadFor(TurnedByChance(heading, 20) * static_cast<float>(Random::Range(2, 5)));
}

void X_AI_RoamBehaviour::HeadFor(Vector3 offset) {
    idleWalkDestination = Asset->transform->Position() + offset;
    if (X_AI_Pathfinder& pathfinder = *AI->Pathfinder; pathfinder.IsAbyss) {
        // It has to look the new way, or it would go on seeing the cliff.
        pathfinder.CurrentMoveDirection = offset.WithY(0).Normalized();
        pathfinder.IsAbyss = pathfinder.CheckAbyss(BodyCenterOf(*Asset), true);
    }
}

// Walks to a remembered place and does not track a moving enemy: targetPos stays until it is
// within 2 units or the asset is stuck. A step that chooses a place does not walk yet.
void X_AI_DeathmatchBehaviour::DoIdleState() {
    if (!CanWalk()) {
        return;
    }
    if (!targetPos || CloseEnoughTo(*targetPos, HuntArrival)) {
        targetPos = ChooseTargetPos();
    } else if (CheckIsStuck()) {
        targetPos = Asset->transform->Position() + TurnedByChance(-Facing(), 30) * HuntRetreat;
        AI->Pathfinder->CurrentMoveDirection = -Facing();
        AI->Pathfinder->IsAbyss = AI->Pathfinder->CheckAbyss(BodyCenterOf(*Asset), true);
        ForgetStuck();
    } else {
        WalkTowards(*targetPos, StrollingPace);
    }
}

// Faction assets are looked at only if no playable enemy is able to act. An asset without a
// faction is an enemy to those that have one, but two without are not enemies, as empty optionals
// are equal. For the same reason the asset never picks itself.
Vector3 X_AI_DeathmatchBehaviour::ChooseTargetPos() const {
    for (const auto* assets : {&TavrikObjectRegistry::PlayableAssets(), &TavrikObjectRegistry::FactionAssets()}) {
        std::vector<Vector3> places;
        for (const auto& [id, other] : *assets) {
            if (other && SideOf(*other) != SideOf(*Asset) && other->Health && other->Health->IsAbleToAct()) {
                places.push_back(other->transform->Position());
            }
        }
        if (!places.empty()) {
            return places[Random::Range(0, static_cast<int>(places.size()))];
        }
    }
    // Just beyond where it would count as having arrived.
    return Asset->transform->Position() + Facing() * (HuntArrival + 0.5f);
}

void X_AI_DefendPlayerBehaviour::Init() {
    if (!IsInit) {
        X_AI_CharacterBehaviour::Init();
        // The guard above makes these draws happen once; the spread keeps defenders from searching
        // in the same frame.
        searchInterval = Random::Range(0.9f, 1.1f);
        randomLeft = Random::Range(0, 100) > 50;
    }
}

void X_AI_DefendPlayerBehaviour::OnRestoreSnapshot() {
    X_AI_CharacterBehaviour::OnRestoreSnapshot();
    defendedTarget = nullptr;
}

// The timer runs only while there is no target, because the sum stands behind the first test.
bool X_AI_DefendPlayerBehaviour::HasSomethingToDefend() {
    if (!defendedTarget && (sinceSearch += Clock::DeltaTime()) > searchInterval) {
        sinceSearch = 0;
        FindDefendedTarget();
    }
    return defendedTarget && !defendedTarget->IsDead();
}

void X_AI_DefendPlayerBehaviour::FindDefendedTarget() {
    const X_AI_Targetting& eyes = *AI->Targetting;
    const auto nearby = Physics::Volume::Sphere(Asset->transform->Position(), AI->ChargingDistance());
    for (Collider* collider : Physics::Overlap(nearby, TavrikLayers::FactionAssetLayerMask())) {
        X_FactionAsset* other = collider->GetComponent<X_FactionAsset>();
        // IsHeldByPlayer() also rejects null, so it has to stand before SideOf(), which
        // dereferences. The last test keeps the nearest candidate so far.
        if (other != Asset && IsHeldByPlayer(other) && SideOf(*other) == SideOf(*Asset) && eyes.IsAssetInSight(other) &&
            (!defendedTarget || eyes.DistanceToAsset(*other) < eyes.DistanceToAsset(*defendedTarget))) {
            defendedTarget = other;
        }
    }
}

// Whoever hurts the player comes before whomever the player hurts, and the shared target comes
// last. The base class asks through this method, so charging, facing and aiming all follow the
// choice.
Ref<X_Asset> X_AI_DefendPlayerBehaviour::GetAttackingTarget() const {
    if (defendedTarget) {
        for (X_Asset* foe : {defendedTarget->Health ? defendedTarget->Health->CurrentDamageMaker.Get() : nullptr,
                             defendedTarget->Damage ? defendedTarget->Damage->CurrentDamageTaker.Get() : nullptr}) {
            // A blast may have caught either of the two.
            if (IsLivingFoe(foe) && foe != Asset && foe != defendedTarget) {
                return foe;
            }
        }
    }
    return X_AI_CharacterBehaviour::GetAttackingTarget();
}

Vector3 X_AI_DefendPlayerBehaviour::GetAimDirection(X_Asset* target) {
    return ActionState == ActionState::Attack ? X_AI_CharacterBehaviour::GetAimDirection(target) : Facing();
}

void X_AI_DefendPlayerBehaviour::ExecCheckAttackingState() {
    // Has to come first, since FollowPoint() uses the target without a check.
    if (!HasSomethingToDefend()) {
        X_AI_CharacterBehaviour::ExecCheckAttackingState();
    } else if (HasEnemiesNearby()) {
        AI->Targetting->IsInAttackRange() ? GoAttack() : GoCharge();
    } else if (TooFarFrom(FollowPoint(), ActionState == ActionState::Follow ? DefendArrival : DefendMaxDistance)) {
        GoFollow();
    } else {
        GoIdle();
    }
}

void X_AI_DefendPlayerBehaviour::GoFollow() {
    if (ActionState != ActionState::Follow) {
        // SetIdle() clears up the old state but also sets Idle and stops the run animation, so the
        // next two lines must follow it.
        SetIdle();
        ActionState = ActionState::Follow;
        Asset->Anim->SetFloatAnimator("Forward", 1);
    }
}

// Facing() takes characters to look along -Forward, so the point lies beside the player and a
// little behind. With a cached width of 0.5 for both, ownWidth is 1 and aside is 1 + 2 = 3: three
// units to the side and one back.
Vector3 X_AI_DefendPlayerBehaviour::FollowPoint() const {
    const Transform& player = *defendedTarget->transform;
    const float ownWidth = 2 * Asset->Anatomy->GetCachedMaxWidthBounds();
    const float aside = ownWidth + 4 * defendedTarget->Anatomy->GetCachedMaxWidthBounds();
    return player.Position() + player.Right() * (randomLeft ? -aside : aside) + player.Forward() * ownWidth;
}

void X_AI_DefendPlayerBehaviour::DoFollowingState() {
    if (!CanWalk() || !defendedTarget) {
        return;
    }
    Asset->Move->Move(AI->Pathfinder->GetDirectionTo(FollowPoint(), nullptr, false), 1);
    if ((untilSideSwitch -= Clock::DeltaTime()) < 0) {
        untilSideSwitch = Random::Range(3.f, 7.f);
        // FollowPoint() now jumps to the player's other side, and the companion crosses over.
        randomLeft = !randomLeft;
    }
}

// Destroyed waypoints leave the list before it is counted. The exchange is reached only with too
// few of them, so the warning is logged once for each behaviour.
bool X_AI_PatrollingBehaviour::HasPath() {
    std::erase(patrolWayPoints, nullptr);
    if (patrolWayPoints.size() < 2 && !std::exchange(hasReportedPath, true)) {
        Logging::Log("Patrol waypoints should at least be 2 for the patrol behavior to work.", LogLevel::Warning, this);
    }
    return patrolWayPoints.size() >= 2;
}

void X_AI_PatrollingBehaviour::ExecCheckAttackingState() {
    // Has to come first: Waypoint() takes the index modulo the list's size, which must not be
    // zero.
    if (!HasPath()) {
        X_AI_CharacterBehaviour::ExecCheckAttackingState();
    } else if (HasEnemiesNearby() && (allowAbandoningPatrolToPursueHostiles || !IsTooFarFromPath())) {
        waypointPauseRemainingTime.reset();
        GoAttack();
    } else if (waypointPauseRemainingTime && !HasEnemiesNearby()) {
        Asset->Anim->SetFloatAnimator("Forward", 0);
    } else {
        // Also reached with an enemy nearby but the path too far away: it gives up the chase and
        // walks back.
        waypointPauseRemainingTime.reset();
        GoPatrol(!IsTooFarFromPath());
    }
}

// Measures to the nearest point of the current leg. For a leg from (0, 0, 0) to (10, 0, 0) and an
// asset at (4, 0, 3), along is 40 / 100 = 0.4 and the distance 3, which a limit of 3 already
// counts as too far. Clamping keeps the point between the two ends, and the test for a zero leg
// avoids dividing by zero.
bool X_AI_PatrollingBehaviour::IsTooFarFromPath() const {
    const Vector3 from = Waypoint(previousPatrolWayPointIndex).transform->Position();
    const Vector3 leg = Waypoint(previousPatrolWayPointIndex + 1).transform->Position() - from;
    const float along = leg == Vector3::Zero ? 0 : Dot(Asset->transform->Position() - from, leg) / leg.LengthSquared();
    return DistanceFrom(from + leg * Clamp01(along)) >= maxPursuitDistanceFromPatrolPath;
}

void X_AI_PatrollingBehaviour::GoPatrol(bool isNearPath) {
    amNearThePatrolPath = isNearPath;
    if (std::exchange(ActionState, ActionState::Patrol) != ActionState::Patrol) {
        StopAttacking();
        Asset->Anim->Trigger_Idle();
    }
    // Set on each call, since the pace can change while the state stays Patrol.
    Asset->Anim->SetFloatAnimator("Forward", isNearPath ? PatrolPace : 1);
}

void X_AI_PatrollingBehaviour::DoPatrollingState() {
    if (!CanWalk() || !HasPath()) {
        return;
    }
    // The index just grows and Waypoint() wraps it: with three waypoints, index 2 leads to 3 % 3 =
    // 0, the first.
    X_Asset& waypoint = Waypoint(previousPatrolWayPointIndex + 1);
    if (CloseEnoughTo(waypoint.transform->Position(), distanceToConsiderWaypointIsReached)) {
        // The first step within reach starts the pause at its full length, and later ones count it
        // down.
        waypointPauseRemainingTime = waypointPauseRemainingTime.value_or(waypointPauseDuration) - Clock::DeltaTime();
        if (*waypointPauseRemainingTime <= 0) {
            waypointPauseRemainingTime.reset();
            ++previousPatrolWayPointIndex;
        }
        return;
    }
    const Vector3 direction = AI->Pathfinder->GetDirectionTo(&waypoint);
    if (AI->Pathfinder->IsAbyss) {
        FaceTarget(&waypoint);
    }
    Asset->Transform->SetTargetRotation(direction, 1);
    // A movement speed of 4 with a buff of 0.5 gives 4 * 0.4 * 0.25 * 1.5 = 0.6 units a second
    // near the path, and 1.5 on the way back to it.
    const float speed = Asset->Move->MovementSpeed * (amNearThePatrolPath ? PatrolPace : 1) * 0.25f *
                        (1 + X_Buffs::OfCharacter(*Asset, BuffType::Speed));
    Asset->transform->Move(direction * speed * Clock::DeltaTime());
}

}  // namespace tavrik
