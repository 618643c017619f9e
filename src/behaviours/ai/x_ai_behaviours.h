#pragma once

#include <optional>
#include <vector>

#include "behaviours/ai/x_ai_character_behaviour.h"

namespace tavrik {

class X_FactionAsset;

/// Waits for an enemy, and then chases and attacks it.
class X_AI_DefaultBehaviour : public X_AI_CharacterBehaviour {};

/// Attacks what comes into its range, and never leaves its place.
class X_AI_StandGuardBehaviour : public X_AI_CharacterBehaviour {
private:
    void ExecCheckAttackingState() override;
    void DoAttackingState() override { KeepAttacking(); }
};

/// Runs from every enemy.
class X_AI_FleeBehaviour : public X_AI_CharacterBehaviour {
private:
    void ExecCheckAttackingState() override;
    void DoFleeingState() override { RunFromTarget(); }
};

/// Strolls about while it has no enemy, and never strays far from the player.
class X_AI_RoamBehaviour : public X_AI_CharacterBehaviour {
private:
    void DoIdleState() override;
    void ChooseGoalInFront();
    void ChooseGoalBehind();
    void HeadFor(Vector3 offset);

    Rhythm walking{.usualOn = 3, .usualOff = 0.8f};
    Vector3 idleWalkDestination;
};

/// Goes to where an enemy was, wherever that is, while it sees none.
class X_AI_DeathmatchBehaviour : public X_AI_CharacterBehaviour {
private:
    void DoIdleState() override;
    Vector3 ChooseTargetPos() const;

    std::optional<Vector3> targetPos;
};

/// Walks beside a player of its side, and takes on whoever that player fights.
class X_AI_DefendPlayerBehaviour : public X_AI_CharacterBehaviour {
public:
    void Init() override;
    Ref<X_Asset> GetAttackingTarget() const override;
    Vector3 GetAimDirection(X_Asset* target) override;
    void OnRestoreSnapshot() override;

private:
    void ExecCheckAttackingState() override;
    void DoFollowingState() override;
    bool HasSomethingToDefend();
    void FindDefendedTarget();
    void GoFollow();
    Vector3 FollowPoint() const;

    Ref<X_FactionAsset> defendedTarget;
    bool randomLeft = false;
    float untilSideSwitch = 5;
    float searchInterval = 1;
    float sinceSearch = 0;
};

/// Walks round its waypoints, and fights only near that path. With fewer than two it acts as the default does.
class X_AI_PatrollingBehaviour : public X_AI_CharacterBehaviour {
public:
    std::vector<Ref<X_Asset>> patrolWayPoints;
    float distanceToConsiderWaypointIsReached = 1;
    float waypointPauseDuration = 3;
    bool allowAbandoningPatrolToPursueHostiles = false;
    float maxPursuitDistanceFromPatrolPath = 3;

private:
    void ExecCheckAttackingState() override;
    void DoPatrollingState() override;
    bool HasPath();
    X_Asset& Waypoint(std::size_t index) const { return *patrolWayPoints[index % patrolWayPoints.size()]; }
    bool IsTooFarFromPath() const;
    void GoPatrol(bool isNearPath);

    std::size_t previousPatrolWayPointIndex = 0;
    std::optional<float> waypointPauseRemainingTime;
    bool amNearThePatrolPath = true;
    bool hasReportedPath = false;
};

}  // namespace tavrik
