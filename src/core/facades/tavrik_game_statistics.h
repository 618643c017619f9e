/*
 * Lets gameplay code report single events and amounts through static calls, each passed straight
 * to the installed implementation. None of them checks IsInstalled first, so a call made before
 * Initialize throws std::logic_error. Nothing is returned, so callers cannot read a tally back
 * from here. A new counter needs both a virtual method and its static forwarder.
 */
#pragma once

#include "core/facades/facade.h"
#include "core/types/weapon_types.h"

namespace tavrik {

/// Counts what the local player does, for the play session's report to the backend.
class TavrikGameStatistics : public Facade<TavrikGameStatistics> {
public:
    // Every count is pure virtual, so a test's own implementation must override them all before it
    // can be created.
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Only bows, wands, pistols and rifles count.
        virtual void CountWeaponHit(WeaponTypes weaponType) = 0;
        virtual void CountMeleeHit() = 0;
        // Whole numbers only: a float passed here is truncated, so a damage of 0.6 arrives as 0.
        virtual void CountDealtDamage(int damage) = 0;
        virtual void CountTakenDamage(int damage) = 0;

        // Without an argument, one call stands for one event.
        virtual void CountJump() = 0;
        virtual void CountSprint() = 0;
        virtual void CountDash() = 0;

        // An amount of health, unlike the calls below it.
        virtual void CountCollectedHealth(int collectedHealth) = 0;
        virtual void CountPassedCheckpoint() = 0;
        virtual void CountPassedSavepoint() = 0;
        virtual void CountCollectedObjective() = 0;
        virtual void CountDestroyedObjective() = 0;

        // The caller names the kind of opponent, or the cause of death, by the method it picks.
        virtual void CountDefeatedPlayer() = 0;
        virtual void CountDefeatedNeutral() = 0;
        virtual void CountDefeatedEnemyMinion() = 0;
        virtual void CountDeathByPlayer() = 0;
        virtual void CountDeathByNeutral() = 0;
        virtual void CountDeathByEnemy() = 0;
        virtual void CountDeathByEnvironment() = 0;
    };

    // Passes on any weapon type; leaving out the kinds that do not count is up to the
    // implementation.
    static void CountWeaponHit(WeaponTypes weaponType) { Installed().CountWeaponHit(weaponType); }
    static void CountMeleeHit() { Installed().CountMeleeHit(); }
    static void CountDealtDamage(int damage) { Installed().CountDealtDamage(damage); }
    static void CountTakenDamage(int damage) { Installed().CountTakenDamage(damage); }

    static void CountJump() { Installed().CountJump(); }
    static void CountSprint() { Installed().CountSprint(); }
    static void CountDash() { Installed().CountDash(); }

    static void CountCollectedHealth(int collectedHealth) { Installed().CountCollectedHealth(collectedHealth); }
    static void CountPassedCheckpoint() { Installed().CountPassedCheckpoint(); }
    static void CountPassedSavepoint() { Installed().CountPassedSavepoint(); }
    static void CountCollectedObjective() { Installed().CountCollectedObjective(); }
    static void CountDestroyedObjective() { Installed().CountDestroyedObjective(); }

    static void CountDefeatedPlayer() { Installed().CountDefeatedPlayer(); }
    static void CountDefeatedNeutral() { Installed().CountDefeatedNeutral(); }
    static void CountDefeatedEnemyMinion() { Installed().CountDefeatedEnemyMinion(); }
    static void CountDeathByPlayer() { Installed().CountDeathByPlayer(); }
    static void CountDeathByNeutral() { Installed().CountDeathByNeutral(); }
    static void CountDeathByEnemy() { Installed().CountDeathByEnemy(); }
    static void CountDeathByEnvironment() { Installed().CountDeathByEnvironment(); }
};

}  // namespace tavrik
