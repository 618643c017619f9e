/*
 * Runs a character's mind as a state machine in two beats. The frame update decides: it looks at
 * the enemies and calls a Go method, which ends what the old state was doing and sets ActionState.
 * The physics step then acts through the Do method of that state, which may itself switch state,
 * for instance when the target is gone. Both beats rest while AI->IsAIControlled is false. Targets
 * come from AI->Targetting and directions from AI->Pathfinder, which an immovable asset lacks, so
 * walking code asks CanWalk() first.
 */
#include "behaviours/ai/x_ai_character_behaviour.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/ai/ai_helpers.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_pathfinder.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"

namespace tavrik {

namespace {

constexpr float HurtSeconds = 5;
constexpr float AlarmRadius = 5.5f;
constexpr int FailedLooksToGiveUp = 4;  ///< One a second.
constexpr float FleeMaxDuration = 5;
constexpr float FleeDistance = 100;
constexpr float CorneredDistance = 2;
constexpr float TalkingDistance = 2;
constexpr float CarefulPace = 0.7f;
constexpr float StrafeArrival = 0.25f;
constexpr float StuckSeconds = 1.5f;
constexpr float StuckDistance = 0.3f;
/// A target nearer than this many half widths may be behind the muzzle.
constexpr float MuzzleAimDistance = 10;
constexpr float FullErrorDistance = 5;

}  // namespace

// Each span is half to one and a half times the usual one: a usualOn of 3 gives 1.5 to 4.5 s.
void X_AI_CharacterBehaviour::Rhythm::Redraw() {
    on = usualOn * Random::Range(0.5f, 1.5f);
    off = usualOff * Random::Range(0.5f, 1.5f);
}

// True only in the step that flips the phase; callers then read isOn to learn which one has begun.
// Each call adds the frame's time, so it is to be called once a step.
bool X_AI_CharacterBehaviour::Rhythm::Advance() {
    elapsed += Clock::DeltaTime();
    if (elapsed <= (isOn ? on : off)) {
        return false;
    }
    elapsed = 0;
    isOn = !isOn;
    Redraw();
    return true;
}

void X_AI_CharacterBehaviour::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    Asset->Anim->Run(0);
    strafing.Redraw();
    bursts.Redraw();
    strafing.isOn = Random::Range(0, 100) > 50;
    // Strafing may begin switched on before a destination has been chosen; this one keeps it in
    // place.
    attackWalkDestination = Asset->transform->Position();
    // About four characters in ten can flee at all, once their health falls below a share between
    // 0.1 and 0.3.
    hasFlee = Random::Range(0, 100) > 60;
    fleeHpThreshold = Random::Range(0.1f, 0.3f);
}

void X_AI_CharacterBehaviour::OnEnable() {
    X_Power::OnEnable();
    GoIdle();
}

void X_AI_CharacterBehaviour::UpdateMe() {
    if (!AI->IsAIControlled) {
        return;
    }
    if (AI->Targetting->DialogueTarget) {
        GoTalking();
    } else {
        ExecCheckAttackingState();
    }
    // Both run down only while the AI has control, so a reaction delay is not used up in a
    // cutscene.
    hurtTime -= Clock::DeltaTime();
    reactionDelay -= Clock::DeltaTime();
}

// The order ranks the states: flight, then rest if the enemy is gone or long unseen, then attack,
// with the charge as what remains. HasLostSightOfTarget() adds time at each call, so it must be
// asked only once a frame.
void X_AI_CharacterBehaviour::ExecCheckAttackingState() {
    if (HasEnemiesNearby() && WantsToFlee()) {
        GoFlee();
    } else if (!HasEnemiesNearby() || HasLostSightOfTarget()) {
        GoIdle();
    } else if (AI->Targetting->IsInAttackRange() && AI->Targetting->HasVisionToTarget) {
        GoAttack();
    } else {
        GoCharge();
    }
}

// HasAlreadyFleed() blocks a new flight, but the test for Flee lets the one under way go on.
bool X_AI_CharacterBehaviour::WantsToFlee() const {
    return hasFlee && CanWalk() && (!HasAlreadyFleed() || ActionState == ActionState::Flee) && Asset->Health &&
           Asset->Health->HPFill() < fleeHpThreshold;
}

// Looks once a second and gives up after four misses in a row, so about four seconds; one glimpse
// sets the count back to 0. A defendable target is not given up this way.
bool X_AI_CharacterBehaviour::HasLostSightOfTarget() {
    if (AI->Targetting->IsTargettingDefendable || (checkLostSightCounter += Clock::DeltaTime()) < 1) {
        return false;
    }
    checkLostSightCounter = 0;
    lostSightCounter = AI->Targetting->HasVisionToTarget ? 0 : lostSightCounter + 1;
    return lostSightCounter >= FailedLooksToGiveUp;
}

// Ask here rather than read Targetting: X_AI_DefendPlayerBehaviour overrides this with whoever
// fights its player.
Ref<X_Asset> X_AI_CharacterBehaviour::GetAttackingTarget() const {
    return AI->Targetting->AttackingTarget;
}

void X_AI_CharacterBehaviour::GoIdle() {
    if (ActionState == ActionState::Idle) {
        return;
    }
    // With enemies still about, the time spent fleeing is kept, so a short rest does not start the
    // five seconds of DoFleeingState() anew.
    if (!HasEnemiesNearby()) {
        fleeDuration = 0;
    }
    SetIdle();
}

// Works without the check in GoIdle(), since GoFollow() also needs it to clear up after another
// state.
void X_AI_CharacterBehaviour::SetIdle() {
    ActionState = ActionState::Idle;
    lostSightCounter = 0;
    StopAttacking();
    if (Asset->CanAttack()) {
        Asset->Attack->CancelAttack();
    }
    if (Asset->Rigid) {
        Asset->Rigid->SetFriction(true);
    }
    AI->Targetting->ResetAggression();
    Asset->Anatomy->SetBackBoneRotation(Quaternion::Identity);
    Asset->Anim->Run(0);
}

void X_AI_CharacterBehaviour::StopAttacking() {
    strafing.isOn = false;
    if (Asset->CanAttack()) {
        Asset->Attack->EndAttack();
    }
}

// During the reaction delay the old state stays, and a later update asks again.
void X_AI_CharacterBehaviour::GoCharge() {
    if (!IsInReactionDelay() && ActionState != ActionState::Charge) {
        StopAttacking();
        ActionState = ActionState::Charge;
    }
}

// A refusal leaves the state as it was, for instance during a reload, and later updates try again.
// Once it attacks, further calls do nothing, so the attack is not restarted in each frame.
void X_AI_CharacterBehaviour::GoAttack() {
    if (IsInReactionDelay() || ActionState == ActionState::Attack || Asset->IsMounted() || !Asset->CanAttack()) {
        return;
    }
    if (const X_Weapon* weapon = Asset->Attack->CurrentWeapon; weapon && weapon->Ammo && weapon->Ammo->IsReloading) {
        return;
    }
    ActionState = ActionState::Attack;
    if (!AI->isStaticAsset) {
        FaceTarget(GetAttackingTarget());
    }
    // The first burst begins at once, and startedAttack makes the next aim draw a new error.
    startedAttack = bursts.isOn = true;
    Asset->Attack->StartAttack();
}

void X_AI_CharacterBehaviour::GoFlee() {
    if (ActionState != ActionState::Flee) {
        StopAttacking();
        ActionState = ActionState::Flee;
    }
}

void X_AI_CharacterBehaviour::GoTalking() {
    if (std::exchange(ActionState, ActionState::Talking) != ActionState::Talking) {
        StopAttacking();
        Asset->Anim->Trigger_Idle();
    }
}

void X_AI_CharacterBehaviour::GoFaceEnemyWithoutMoving() {
    ActionState = ActionState::FaceEnemyWithoutMoving;
    Asset->Anim->Run(0);
    if (Asset->CanAttack() && Asset->Attack->IsAttacking()) {
        Asset->Attack->EndAttack();
        Asset->Attack->CancelAttack();
    }
}

void X_AI_CharacterBehaviour::FixedUpdateMe() {
    // The asset may have died or lost its AI control since the state was set, so both are tested
    // again here.
    if (!AI->IsAIControlled || Asset->IsDead()) {
        return;
    }
    switch (ActionState) {
        case ActionState::Idle:
            return DoIdleState();
        case ActionState::Charge:
            return DoChargingState();
        case ActionState::Talking:
            return DoTalkingState();
        case ActionState::FaceEnemyWithoutMoving:
            return DoGuardingState();
        case ActionState::Follow:
            return DoFollowingState();
        case ActionState::Patrol:
            return DoPatrollingState();
        case ActionState::Attack:
            return DoAttackingState();
        case ActionState::Flee:
            return DoFleeingState();
    }
}

void X_AI_CharacterBehaviour::DoChargingState() {
    if (!CanWalk()) {
        return;
    }
    const Vector3 direction = AI->Pathfinder->GetDirectionTo(GetAttackingTarget());
    Asset->Move->Move(direction, 1);
    // A zero direction gives no heading to turn to, so it is turned to the target here.
    if (direction == Vector3::Zero && !AI->isStaticAsset) {
        FaceTarget(GetAttackingTarget());
    }
    if (Asset->CanAttack() && Asset->Attack->IsAttacking()) {
        Asset->Attack->CancelAttack();
    }
}

void X_AI_CharacterBehaviour::DoTalkingState() {
    X_Asset* partner = AI->Targetting->DialogueTarget;
    if (!CanWalk() || !partner) {
        return;
    }
    const bool isThere = CloseEnoughTo(partner->transform->Position(), TalkingDistance);
    const Vector3 direction = isThere ? Vector3::Zero : AI->Pathfinder->GetDirectionTo(partner);
    if (direction == Vector3::Zero) {
        FaceTarget(partner);
    }
    Asset->Transform->SetTargetRotation(direction, 1);
    Asset->Move->Move(direction, CarefulPace);
}

void X_AI_CharacterBehaviour::DoGuardingState() {
    // An asset without a movable body can stand guard too, so the body is tested before it is
    // halted.
    if (Asset->Rigid && Asset->Rigid->IsMovable()) {
        Asset->Rigid->Move(Vector3::Zero);
    }
    if (!AI->isStaticAsset) {
        FaceTarget(GetAttackingTarget());
    }
}

void X_AI_CharacterBehaviour::DoAttackingState() {
    const Ref<X_Asset> target = GetAttackingTarget();
    if (!target) {
        GoIdle();
        return;
    }
    const bool isMelee = Asset->Attack->IsMeele();
    // A shooter out of range may finish its strafe, whose goal was chosen within range. Melee goes
    // back to charging at once.
    if (!AI->Targetting->IsInAttackRange() && (isMelee || !strafing.isOn)) {
        GoCharge();
        return;
    }
    if (CanWalk() && isMelee) {
        Asset->Move->Stand();
    } else if (CanWalk()) {
        DoWalkInShooting(*target);
    }
    KeepAttacking();
}

void X_AI_CharacterBehaviour::KeepAttacking() {
    X_Attack& attack = *Asset->Attack;
    if ((attack.IsAttacking() || bursts.isOn) && !AI->isStaticAsset) {
        FaceTarget(GetAttackingTarget());
    }
    // Melee does not advance the rhythm, so bursts stays on from GoAttack() and a new blow starts
    // when the last is over. Guns stop and resume fire where it flips.
    const bool hasSwitched = !attack.IsMeele() && bursts.Advance();
    if (hasSwitched && !bursts.isOn) {
        attack.EndAttack();
    } else if (bursts.isOn && (hasSwitched || !attack.IsAttacking())) {
        // Also when a blow has cut the attack short.
        attack.StartAttack();
    }
}

void X_AI_CharacterBehaviour::DoWalkInShooting(X_Asset& target) {
    if (strafing.Advance() && strafing.isOn) {
        ChooseAttackWalkDestination(target);
    }
    if (!strafing.isOn) {
        Asset->Move->Stand();
        return;
    }
    WalkTowards(attackWalkDestination, CarefulPace);
    if (CloseEnoughTo(attackWalkDestination, StrafeArrival)) {
        strafing.isOn = false;
        // Arriving early begins the pause at once, and counting from 0 gives it its full length.
        strafing.elapsed = 0;
    }
}

// Draws a spot on its own side of the target, up to 80 degrees round it, at 40 to 95 percent of
// the smaller distance: with 50 and 20 that is 8 to 19 units from the target.
void X_AI_CharacterBehaviour::ChooseAttackWalkDestination(X_Asset& target) {
    const Vector3 own = Asset->transform->Position();
    const Vector3 theirs = target.transform->Position().WithY(own.y);
    const float distance = Random::Range(0.4f, 0.95f) * std::min(AI->ChargingDistance(), AI->ShootingDistance);
    attackWalkDestination = theirs + TurnedByChance((own - theirs).Normalized(), 80) * distance;
    X_AI_Pathfinder& pathfinder = *AI->Pathfinder;
    // The direction is dropped; the call counts for what it leaves in the pathfinder before the
    // cliff is looked for.
    pathfinder.GetDirectionTo(attackWalkDestination, nullptr, false, true);
    pathfinder.IsAbyss = pathfinder.CheckAbyss(BodyCenterOf(*Asset), true);
}

// For the first five seconds it runs on whatever happens. After that it turns to charge if it is
// stuck, hurt, no longer wants to flee or has the target within 2 units.
void X_AI_CharacterBehaviour::DoFleeingState() {
    const Ref<X_Asset> target = GetAttackingTarget();
    if (!CanWalk() || !target) {
        return;
    }
    fleeDuration += Clock::DeltaTime();
    // Asked on every step, because inside the condition it would be skipped for the first five
    // seconds and take no samples.
    const bool isHeldUp = CheckIsStuck();
    if (fleeDuration > FleeMaxDuration &&
        (isHeldUp || IsHurt() || !WantsToFlee() || AI->Targetting->DistanceToAsset(*target) < CorneredDistance)) {
        GoCharge();
    } else {
        RunFromTarget();
    }
}

// The goal is renewed every 0.6 to 3 s, and an enemy's movement does not count in between. From
// (0, 0, 0), with the enemy at (3, 0, 4), it heads for (-60, 0, -80).
void X_AI_CharacterBehaviour::RunFromTarget() {
    const Ref<X_Asset> target = GetAttackingTarget();
    if (!CanWalk() || !target) {
        return;
    }
    const Vector3 own = Asset->transform->Position();
    if ((untilNextFleePos -= Clock::DeltaTime()) < 0) {
        untilNextFleePos = Random::Range(0.6f, 3.f);
        desiredFleePos = own + (own - target->transform->Position()).Normalized() * FleeDistance;
    }
    WalkTowards(desiredFleePos.WithY(own.y), 1);
}

// Compares positions 1.5 s apart: less than 0.3 units between them means stuck. The answer holds
// until the next sample. A zero last position counts as no sample yet, so it cannot report stuck.
bool X_AI_CharacterBehaviour::CheckIsStuck() {
    if ((isStuckCounter += Clock::DeltaTime()) >= StuckSeconds) {
        isStuckCounter = 0;
        isStuck = lastIsStuckPosition != Vector3::Zero && CloseEnoughTo(lastIsStuckPosition, StuckDistance);
        lastIsStuckPosition = Asset->transform->Position();
    }
    return isStuck;
}

// The last position stays, so the next sample still has something to compare with.
void X_AI_CharacterBehaviour::ForgetStuck() {
    isStuck = false;
    isStuckCounter = 0;
}

bool X_AI_CharacterBehaviour::CanWalk() const {
    return Asset->Move && AI->Pathfinder;
}

// Characters look against their transform's forward axis, so Forward() itself would send them
// backwards.
Vector3 X_AI_CharacterBehaviour::Facing() const {
    return -Asset->transform->Forward();
}

float X_AI_CharacterBehaviour::DistanceFrom(Vector3 point) const {
    return Distance(Asset->transform->Position(), point);
}

void X_AI_CharacterBehaviour::WalkTowards(Vector3 goal, float speedMultiplier) {
    Asset->Move->Move(AI->Pathfinder->GetDirectionTo(goal), speedMultiplier);
}

void X_AI_CharacterBehaviour::FaceTarget(X_Asset* target) {
    if (target) {
        // Kept level, so that a target higher up does not tilt the body.
        Asset->Transform->SetTargetRotation((BodyCenterOf(*target) - BodyCenterOf(*Asset)).WithY(0), 1);
    }
}

// Null stands for the current target. Melee, or an attack at rest, just points ahead. A gun aims
// from its muzzle at targets beyond ten half widths, so 5 units for a half width of 0.5, and from
// the body's centre at nearer ones.
Vector3 X_AI_CharacterBehaviour::GetAimDirection(X_Asset* target) {
    const X_Attack* attack = Asset->Attack;
    target = target ? target : GetAttackingTarget().Get();
    if ((attack && (attack->IsMeele() || !attack->IsAttacking())) || !target || !target->Anatomy) {
        return Facing();
    }
    const X_Weapon* weapon = attack ? attack->CurrentWeapon.Get() : nullptr;
    const bool aimsFromMuzzle =
        weapon && weapon->Gun && !weapon->Shoot->Muzzles.empty() &&
        TooFarFrom(target->transform->Position(), MuzzleAimDistance * Asset->Anatomy->GetCachedMaxWidthBounds());
    const Vector3 origin = aimsFromMuzzle ? weapon->Shoot->Muzzles.front()->Position() : BodyCenterOf(*Asset);
    return GetInaccurateAim(BodyCenterOf(*target) - origin, *target);
}

// The error is drawn once for each attack that GoAttack() starts and then added to every aim, so
// the shots stray together and do not jitter. An accuracy of 1 or more aims exactly.
Vector3 X_AI_CharacterBehaviour::GetInaccurateAim(Vector3 aim, X_Asset& target) {
    if (accuracy >= 1) {
        return aim;
    }
    if (std::exchange(startedAttack, false)) {
        // It sways between trailing a moving target and straying at random.
        const float sway = (static_cast<float>(std::sin(2 * Clock::Now())) + 1) / 2;
        const float miss = (1 - accuracy) * target.Anatomy->GetCachedMaxWidthBounds();
        const Vector3 velocity = target.Rigid ? target.Rigid->Velocity() : Vector3::Zero;
        // Negative, so the aim trails the movement. With accuracy 0.6 and a half width of 0.5,
        // miss is 0.2; at sway 1 a target with speed 4 is trailed by 4 * 1.5 * 1.3 * 0.2 = 1.56
        // units, with no spread.
        const Vector3 lead = velocity * (-1.5f * (sway + 0.3f) * miss);
        const Vector3 spread = Random::OnUnitSphere() * (2 * (1 - sway) * miss);
        // Below 5 units the error shrinks with the distance, to half at 2.5, since the same offset
        // is a wider angle up close.
        const float share = std::min(DistanceFrom(target.transform->Position()) / FullErrorDistance, 1.f);
        // The floor of 0.24 avoids a division by zero for a target that stands still.
        inaccurateAim = (lead + spread / std::max(lead.Length(), 0.24f)) * share;
    }
    return aim + inaccurateAim;
}

void X_AI_CharacterBehaviour::StartHurtTime() {
    hurtTime = HurtSeconds;
}

void X_AI_CharacterBehaviour::OnTakeDamage(float, X_Asset* damageMaker) {
    // One that is already fighting does not raise the alarm again at each hit.
    if (damageMaker && damageMaker->FactionAsset && ActionState == ActionState::Idle &&
        TavrikNetwork::IsMasterClient()) {
        AlarmNearbyTeammateAIs(*damageMaker);
    }
}

void X_AI_CharacterBehaviour::AlarmNearbyTeammateAIs(X_Asset& attacker) {
    const auto side = SideOf(*Asset);
    // Two empty sides would compare as equal, so the first test lets an attacker without a faction
    // still raise the alarm.
    if (attacker.Faction && SideOf(attacker) == side) {
        return;
    }
    const auto allyOf = [&side](const Collider& collider) {
        Ref<X_CharacterAsset> ally = collider.GetComponentInParent<X_CharacterAsset>();
        return ally && ally->AI && SideOf(*ally) == side ? ally : nullptr;
    };
    // Only the allies' shapes are tested, and not those of the crowd of enemies around it.
    const auto earshot = Physics::Volume::Sphere(BodyCenterOf(*Asset), AlarmRadius);
    for (const Collider* collider :
         Physics::Overlap(earshot, TavrikLayers::FactionAssetLayerMask(),
                          [&](const Collider& collider) { return allyOf(collider).IsAlive(); })) {
        // The filter has let through only shapes with a living ally, so allyOf() is not null here.
        allyOf(*collider)->AI->Targetting->StartAgressionTowardsAttacker(&attacker);
    }
}

}  // namespace tavrik
