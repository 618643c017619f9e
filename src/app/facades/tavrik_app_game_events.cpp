#include "app/facades/tavrik_app_game_events.h"

#include "assets/model/x_asset.h"
#include "controls/cameras/cam_shake.h"
#include "core/messages/messages.h"
#include "engine/math/scalar.h"

namespace tavrik {

void TavrikAppGameEvents::PlayerTookDamage(X_Asset* player, float damage) {
    MessageBroker::Instance().Publish(TakeDamageEvent{.DamageCount = RoundToInt(std::trunc(damage))});
    // TODO(hud): EffectNumbers::ShowEffectNumber(player dead ? SelfDie : DamageSelf, player, damage, player dead).
    CamShake::StartShake(player->IsDead() ? 0.15f : 0.13f);
}

void TavrikAppGameEvents::PlayerDealtDamage(X_Asset* /*player*/, X_Asset* /*target*/, float /*damage*/,
                                            DamageType /*damageType*/) {
    // TODO(hud): one EffectNumbers::ShowEffectNumber on the target. When it is dead and X_Die::GetPoinzOnDead is at
    // least 1, show those points: as ExplodeDie if it was no headshot and its X_ExplodeOnDeath is enabled, else as
    // Poinz. Otherwise show the damage, as HeadshotDamage or DamageNormal.
}

void TavrikAppGameEvents::XAssetReceivedHealth(X_Asset* /*asset*/, float /*health*/) {
    // TODO(hud): EffectNumbers::ShowEffectNumber(Heal, asset, health, false).
}

void TavrikAppGameEvents::PlayerDied() {
    MessageBroker::Instance().Publish(DeathEvent{});
}

void TavrikAppGameEvents::PlayerAchievedKill() {
    MessageBroker::Instance().Publish(KillEvent{});
}

}  // namespace tavrik
