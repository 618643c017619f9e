#pragma once

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// A checkpoint. The player wins by going through them all.
class X_WinWhenPassedInTime : public X_Power,
                              public IRecycle,
                              public IRestoreSnapshot,
                              public ITriggerEnter,
                              public ITriggerExit {
public:
    bool IsPassed = false;

    /// -1 in front, and 1 behind.
    int CheckInFrontOrBehindOf(const Transform& other) const;
    void Passed();
    void CallVictory();

    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;
    void Recycle() override { IsPassed = false; }
    void OnRestoreSnapshot() override { IsPassed = false; }

private:
    int carInFrontOrBehind = 0;
};

/// A gate that gives points once.
class X_ScoreWhenPassed : public X_Power, public IRecycle, public IRestoreSnapshot, public ITriggerExit {
public:
    void Passed();

    void TriggerExit(Collider& other) override;
    void Recycle() override { passed = false; }
    void OnRestoreSnapshot() override { passed = false; }

private:
    bool passed = false;
};

/// On a player's asset, it makes a game with checkpoints a race: the score drains, and at 0 the player has lost.
class X_FailWithTimer : public X_Power, public IUpdate, public ISubstateChange {
public:
    void UpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    void CountSeconds();
    void CheckFail();

    float seconds = 0;  ///< Since the last point was taken.
    bool useTimer = false;
};

}  // namespace tavrik
