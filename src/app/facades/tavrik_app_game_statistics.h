/*
 * Adds up what happens during play in the GamePlaySession held by GameManager. Single events raise
 * their counter by one, while damage and health add the amount they are given. The class has no
 * totals of its own, so whoever reads the session sees each count at once.
 */
#pragma once

#include "core/facades/tavrik_game_statistics.h"
#include "game/play/game_manager.h"

namespace tavrik {

/// Counts into the current play session.
class TavrikAppGameStatistics : public TavrikGameStatistics::IImplementation {
public:
    void CountWeaponHit(WeaponTypes weaponType) override {
        // Each comparison adds 1 when it holds and 0 when not. A TwoHandedMagicWand hit thus
        // raises only hitsMagicWand, and a weapon type not named here changes nothing.
        session.hitsBow += weaponType == WeaponTypes::Bow;
        session.hitsMagicWand += weaponType == WeaponTypes::MagicWand || weaponType == WeaponTypes::TwoHandedMagicWand;
        session.hitsPistol += weaponType == WeaponTypes::Pistol;
        session.hitsRifle += weaponType == WeaponTypes::Rifle;
    }
    void CountMeleeHit() override { ++session.hitsMelee; }
    // Amounts are added as they come, without a check of sign: 10 and then 5 give 15, and a
    // negative amount would lower the total.
    void CountDealtDamage(int damage) override { session.damageDealt += damage; }
    void CountTakenDamage(int damage) override { session.damageReceived += damage; }

    void CountJump() override { ++session.actionJumps; }
    void CountSprint() override { ++session.actionSprints; }
    void CountDash() override { ++session.actionDashes; }

    void CountCollectedHealth(int collectedHealth) override { session.collectedHealth += collectedHealth; }
    void CountPassedCheckpoint() override { ++session.collectedCheckpoints; }
    void CountPassedSavepoint() override { ++session.collectedSavepoints; }
    void CountCollectedObjective() override { ++session.collectedObjectives; }
    void CountDestroyedObjective() override { ++session.destroyedObjectives; }

    void CountDefeatedPlayer() override { ++session.defeatedPlayers; }
    void CountDefeatedNeutral() override { ++session.defeatedNeutral; }
    void CountDefeatedEnemyMinion() override { ++session.defeatedEnemyMinions; }
    void CountDeathByPlayer() override { ++session.deathsByPlayer; }
    void CountDeathByNeutral() override { ++session.deathsByNeutral; }
    void CountDeathByEnemy() override { ++session.deathsByEnemy; }
    void CountDeathByEnvironment() override { ++session.deathsByEnvironment; }

private:
    // Bound once, when the object is made, and a reference cannot be pointed elsewhere. A new play
    // session must therefore be written into the same GameManager object for counting to carry on
    // in it.
    GamePlaySession& session = GameManager::GamePlaySession;
};

}  // namespace tavrik
