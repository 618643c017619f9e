#pragma once

#include "assets/model/asset_roles.h"
#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/vector.h"

namespace tavrik {

enum class ActionState { Idle, Charge, Talking, FaceEnemyWithoutMoving, Follow, Patrol, Attack, Flee };

/// The mind of a character that X_AI drives. In every frame it decides on a state, and in every fixed step it acts on
/// that. Subclasses replace the decision or some of the actions.
class X_AI_CharacterBehaviour : public X_Power,
                                public IRestoreSnapshot,
                                public IDead,
                                public IFixedUpdate,
                                public IUpdate,
                                public ITakeDamage,
                                public IAttack {
public:
    tavrik::ActionState ActionState = ActionState::Idle;
    float accuracy = 0.5f;  ///< 1 never misses.

    bool IsHurt() const { return hurtTime > 0; }
    bool IsInReactionDelay() const { return reactionDelay > 0; }
    bool HasAlreadyFleed() const { return fleeDuration > 0; }
    bool HasEnemiesNearby() const { return GetAttackingTarget().IsAlive(); }

    virtual Ref<X_Asset> GetAttackingTarget() const;
    /// Where its attack goes; not of length 1. Without a target, at the one that it fights.
    virtual Vector3 GetAimDirection(X_Asset* target = nullptr);

    void GoIdle();
    void SetIdle();
    void GoCharge();
    void GoAttack();
    void GoFlee();
    void GoTalking();
    void GoFaceEnemyWithoutMoving();
    void FaceTarget(X_Asset* target);

    void StartReactionDelay(float duration) { reactionDelay = duration; }
    void StartHurtTime();
    /// Turns those of its side who stand near on the attacker.
    void AlarmNearbyTeammateAIs(X_Asset& attacker);

    float DistanceFrom(Vector3 point) const;
    bool CloseEnoughTo(Vector3 point, float maximum) const { return DistanceFrom(point) < maximum; }
    bool TooFarFrom(Vector3 point, float minimum) const { return DistanceFrom(point) > minimum; }

    void Init() override;
    void UpdateMe() override;
    void FixedUpdateMe() override;
    void OnRestoreSnapshot() override { GoIdle(); }
    void OnDead() override { GoIdle(); }
    void OnTakeDamage(float damage, X_Asset* damageMaker) override;
    void OnAttack() override { startedAttack = true; }

protected:
    /// Takes turns at being on and off, each time for between half and one and a half times as long as is usual.
    struct Rhythm {
        float usualOn = 0;
        float usualOff = 0;
        bool isOn = false;
        float on = 0;
        float off = 0;
        float elapsed = 0;

        void Redraw();
        /// Whether it switched in this step.
        bool Advance();
    };

    void OnEnable() override;

    virtual void ExecCheckAttackingState();
    virtual void DoIdleState() {}
    virtual void DoAttackingState();
    virtual void DoFleeingState();
    virtual void DoGuardingState();
    virtual void DoPatrollingState() {}
    virtual void DoFollowingState() {}

    bool CanWalk() const;
    Vector3 Facing() const;
    void WalkTowards(Vector3 goal, float speedMultiplier);
    void RunFromTarget();
    /// Faces the target and strikes, or shoots in bursts.
    void KeepAttacking();
    void StopAttacking();
    /// Whether it has hardly moved in the last one and a half seconds.
    bool CheckIsStuck();
    void ForgetStuck();

private:
    bool WantsToFlee() const;
    bool HasLostSightOfTarget();
    void DoChargingState();
    void DoTalkingState();
    void DoWalkInShooting(X_Asset& target);
    void ChooseAttackWalkDestination(X_Asset& target);
    Vector3 GetInaccurateAim(Vector3 aim, X_Asset& target);

    float reactionDelay = 0;
    float hurtTime = 0;
    float checkLostSightCounter = 0;
    int lostSightCounter = 0;

    bool hasFlee = false;
    float fleeHpThreshold = 0;
    float fleeDuration = 0;
    Vector3 desiredFleePos;
    float untilNextFleePos = 0;

    bool isStuck = false;
    float isStuckCounter = 0;
    Vector3 lastIsStuckPosition;

    Rhythm bursts{.usualOn = 1, .usualOff = 0.7f, .isOn = true};
    Rhythm strafing{.usualOn = 2, .usualOff = 2};
    Vector3 attackWalkDestination;
    bool startedAttack = false;  ///< The next aim gets a new error.
    Vector3 inaccurateAim;
};

}  // namespace tavrik
