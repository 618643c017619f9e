/*
 * Follows hit points through damage, healing, level-ups, death and respawn, and checks what a kill
 * leaves behind. The custom values go into the scene before Begin; after it the tests hurt
 * characters directly through Damage or Health, not with the attack button, and read hit points,
 * score and assets after fixed waits. Pairs of waits often enclose a delay from both sides, so a
 * change of such a delay in the game moves both.
 */
#include "assets/gameplay/combat/health_bar_assets.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"
#include "savegames/records/savepoint_data.h"
#include "savegames/records/trade_properties.h"
#include "tests/assets/gameplay/combat/arena.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

using Health = Arena;

TEST_F(Health, AKillPaysAndTheBodyLiesAndSinks) {
    PutFighter();
    const int enemy = PutDummy({0, 0, 6});
    Begin();

    Player().Damage->DealDamage(&At(enemy), {}, false, 1, 1);
    EXPECT_NEAR(Hitpoints(enemy), 80, 3.81);
    const auto bar = FindComponent<HealthBarAssets>();
    ASSERT_TRUE(bar);
    app.Wait(2.6);
    EXPECT_TRUE(bar->IsActiveAndEnabled());
    // The bar is still there 2.6 seconds after the hit and gone at 3.1.
    app.Wait(0.5);
    EXPECT_FALSE(bar->IsActiveAndEnabled());

    Player().Damage->DealDamage(&At(enemy), {}, true, 2.5f, 1);
    app.Wait(4.9);
    EXPECT_EQ(GameManager::Score, 100);
    const float lying = At(enemy).transform->Position().y;
    // Counted from the deadly hit, the body lies still at 4.9 seconds, is about 0.5 lower at 5.5
    // and is no longer registered at 6.1. From then on At must not be used with this id, because
    // it dereferences the result of the lookup.
    app.Wait(0.6);
    EXPECT_NEAR(At(enemy).transform->Position().y, lying - 0.5f, 0.1f);
    app.Wait(0.6);
    EXPECT_FALSE(X_Assets::GetAssetById(enemy));
}

TEST_F(Health, WhichHitsCount) {
    PutFighter();
    const int friendly = PutDummy({4, 0, 0}, {{"CustomFraction", "1"}});
    const int invincible = PutDummy({8, 0, 0}, {{"IsInvincible", "True"}});
    const int enemy = PutDummy({12, 0, 0});
    Begin({"x_shield"});
    const auto loss = [](int victim, int maker, bool hitAll) {
        const float before = Hitpoints(victim);
        At(victim).Health->TakeDamage(20, 0, {}, &At(maker), hitAll);
        return before - Hitpoints(victim);
    };

    EXPECT_EQ(loss(friendly, PlayerId, true), 0);
    EXPECT_EQ(loss(invincible, PlayerId, true), 0);
    EXPECT_EQ(loss(enemy, enemy, false), 0);
    // The same hit on oneself counts as soon as hitAll is set, whereas the friendly and the
    // invincible one above lose nothing even with it.
    EXPECT_EQ(loss(enemy, enemy, true), 20);
    EXPECT_EQ(loss(PlayerId, enemy, false), 15) << "behind a shield";
    // The shield sits in hand 1 although Begin wields with hand 0, so a fist in hand 1 removes it
    // and the full 20 comes through instead of 15.
    Wield("x_fist", 1);
    app.Wait(0.1);
    EXPECT_EQ(loss(PlayerId, enemy, false), 20);
}

TEST_F(Health, HealsByItselfFiveSecondsAfterTheLastHit) {
    PutFighter({{"IsAutoHealEnabled", "True"}});
    Begin();
    Player().Health->TakeDamage(60, 0, {}, nullptr, true);
    app.Wait(4.9);
    EXPECT_EQ(Hitpoints(PlayerId), 40);
    app.Wait(1.1);
    // Healing sets in 5 seconds after the hit, so one second of it has brought about 30 points at
    // 6 seconds: 40 + 30 = 70.
    EXPECT_NEAR(Hitpoints(PlayerId), 70, 2);
    Player().Health->TakeDamage(10, 0, {}, nullptr, true);
    app.Wait(4.9);
    EXPECT_NEAR(Hitpoints(PlayerId), 60, 2);
    // The second hit restarted the delay. At 7.1 seconds about 2.1 seconds of healing would give
    // 60 + 63 = 123, which stops at the maximum of 100.
    app.Wait(2.2);
    EXPECT_NEAR(Hitpoints(PlayerId), 100, 0.011);
}

TEST_F(Health, TwoExtraLivesRespawnAtTheSavepointTwice) {
    PutFighter({{"CustomAdditionalLives", "2"}});
    Begin();
    const Vector3 savepoint{7, Player().transform->Position().y, 3};
    GameMechanics::RegisterSavepoint({.SavedPosition = savepoint});
    for (const int livesLeft : {1, 0}) {
        MovePlayerTo({0, -6, 0});
        // The respawn falls between 2.3 and 2.8 seconds after the drop below the ground.
        app.Wait(2.3);
        EXPECT_TRUE(Player().IsDead());
        app.Wait(0.5);
        EXPECT_FALSE(Player().IsDead());
        EXPECT_LT(Distance(Player().transform->Position(), savepoint), 0.2f);
        EXPECT_EQ(Player().Health->CurrentAdditionalLives, livesLeft);
    }
    // With no life left, the third fall must end the play instead of leading back to the
    // savepoint.
    MovePlayerTo({0, -6, 0});
    app.Until([] { return Gui::SubState == GuiSubstate::PlayFailure; });
}

TEST_F(Health, BarrelsSetEachOtherOffAndTheKillsAreThePlayers) {
    PutFighter();
    const int first = Put("x_explodingbarrel", {0, 0, 12}).id;
    // Five units behind the first barrel and 17 from the player. The near enemy is 1.2 from this
    // barrel but 6.2 from the first, and the edge enemy is 7.7 from this one.
    Put("x_explodingbarrel", {0, 0, 17});
    const int near = PutDummy({0, 0, 18.2f}, {{"CustomMaxHitpoints", "50"}});
    const int edge = PutDummy({0, 0, 24.7f});
    Begin();
    Player().Damage->DealDamage(&At(first), {}, false, 1, 0);
    app.Wait(0.3);
    EXPECT_TRUE(At(near).IsDead());
    EXPECT_GT(Hitpoints(edge), 90);
    EXPECT_EQ(Hitpoints(PlayerId), 100);
    // The player hits the first barrel only, so this score shows that kills further down the chain
    // are credited to the player as well.
    EXPECT_EQ(GameManager::Score, 120);
}

TEST_F(Health, LevellingKeepsTheDamageTaken) {
    PutFighter({{"IsEnabledProgression", "1"}, {"MaxProgression", "200"}, {"HealthMultiplier", "1"}});
    const int enemy = PutDummy({0, 0, 6});
    Begin();
    Hitpoints(PlayerId) = 70;
    Player().Damage->DealAbsoluteDamage(&At(enemy), {}, 500, 0, &Player());
    app.Wait(0.3);
    EXPECT_EQ(Player().Health->MaxHitpoints(), 150);
    // The 30 points lost before the level-up stay lost: 150 - 30 = 120. Keeping the proportion
    // instead would give 105.
    EXPECT_EQ(Hitpoints(PlayerId), 120);
}

TEST_F(Health, LootFallsToTheGroundAndCanBeTaken) {
    PutFighter();
    LootProperties loot;
    loot.isManuallyEnabled = true;
    // A chance of 100 must drop the three coins, and a chance of 0 must drop no gem.
    loot.lootItems = {{{"x_coin", 3}, 100}, {{"x_gem", 3}, 0}};
    const int enemy =
        PutDummy({0, 0, 8}, {{"LootProperties", ToJsonText(loot, JsonMode::Fields)}, {"CustomGetPoinzOnDead", "0"}});
    Begin();
    const float ground = Player().transform->Position().y;
    Player().Damage->DealAbsoluteDamage(&At(enemy), {}, 500, 0, &Player());
    app.Wait(3);

    EXPECT_TRUE(X_Assets::GetAssetsBySlug("x_gem", true).empty());
    const auto coins = X_Assets::GetAssetsBySlug("x_coin", true);
    ASSERT_EQ(coins.size(), 3u);
    for (const Ref<X_Asset>& coin : coins) {
        // A coin may already have been collected on the way to an earlier one; it is then inactive
        // and needs no visit, but still counts in the score.
        if (coin->sceneObject->IsActiveInHierarchy()) {
            EXPECT_NEAR(coin->transform->Position().y, ground + 0.75f, 0.9f);
            MovePlayerTo(coin->transform->Position().WithY(ground));
            app.Wait(0.6);
        }
    }
    // The kill itself pays nothing here, because CustomGetPoinzOnDead is 0, so the 30 are three
    // coins of 10.
    EXPECT_EQ(GameManager::Score, 30);
}

}  // namespace
}  // namespace tavrik
