/*
 * Turns what happens to players and assets into feedback. Damage taken, deaths and kills are
 * published through the MessageBroker, while damage, healing, points and savepoints show as effect
 * numbers over the asset concerned. Damage taken does both and shakes the camera as well. No state
 * is kept between events.
 */
#include "app/facades/tavrik_app_game_events.h"

#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/model/x_asset.h"
#include "controls/cameras/cam_shake.h"
#include "core/messages/messages.h"
#include "engine/math/scalar.h"
#include "ui/game/hud/feedback/effect_numbers.h"

namespace tavrik {

void TavrikAppGameEvents::PlayerTookDamage(X_Asset* player, float damage) {
    // Truncating before rounding drops the fraction, so 7.9 damage is published as 7. The effect
    // number below still gets the full 7.9.
    MessageBroker::Instance().Publish(TakeDamageEvent{.DamageCount = RoundToInt(std::trunc(damage))});
    CamShake::StartShake(player->IsDead() ? 0.15f : 0.13f);
    const bool isDead = player->IsDead();
    EffectNumbers::ShowEffectNumber(isDead ? EffectNumberTypes::SelfDie : EffectNumberTypes::DamageSelf, player, damage,
                                    isDead);
}

// Shows one number over the target. A kill worth at least 1 point shows the points in place of the
// damage, so a headshot kill worth 5 shows Poinz with 5. If it is worth 0, HeadshotDamage appears
// with the damage.
void TavrikAppGameEvents::PlayerDealtDamage(X_Asset* /*player*/, X_Asset* target, float damage, DamageType damageType) {
    using enum EffectNumberTypes;
    const bool isHeadshot = damageType == DamageType::Headshot;
    const bool isDead = target->IsDead();
    const auto death = isDead ? target->GetComponent<X_Die>() : nullptr;
    if (death && death->GetPoinzOnDead() >= 1) {
        const auto blast = target->GetComponent<X_ExplodeOnDeath>();
        // A headshot kill keeps the plain points number even when the target has an enabled
        // explosion.
        const bool explodes = !isHeadshot && blast && blast->IsExplosionEnabled();
        EffectNumbers::ShowEffectNumber(explodes ? ExplodeDie : Poinz, target,
                                        static_cast<float>(death->GetPoinzOnDead()), true);
    } else {
        EffectNumbers::ShowEffectNumber(isHeadshot ? HeadshotDamage : DamageNormal, target, damage, isDead);
    }
}

void TavrikAppGameEvents::XAssetReceivedHealth(X_Asset* asset, float health) {
    EffectNumbers::ShowEffectNumber(EffectNumberTypes::Heal, asset, health);
}

void TavrikAppGameEvents::PlayerDied() {
    MessageBroker::Instance().Publish(DeathEvent{});
}

void TavrikAppGameEvents::PlayerAchievedKill() {
    MessageBroker::Instance().Publish(KillEvent{});
}

void TavrikAppGameEvents::AssetGainedPoints(X_Asset* asset, float points) {
    EffectNumbers::ShowEffectNumber(EffectNumberTypes::Poinz, asset, points);
}

void TavrikAppGameEvents::SavepointReached(X_Asset* savepoint) {
    EffectNumbers::ShowEffectNumber(EffectNumberTypes::Savepoint, savepoint, 0);
}

}  // namespace tavrik
