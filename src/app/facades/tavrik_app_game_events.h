#pragma once

#include "core/facades/tavrik_game_events.h"

namespace tavrik {

/// Answers the player's fortunes with floating numbers, camera shakes, and messages that advance challenges.
class TavrikAppGameEvents : public TavrikGameEvents::IImplementation {
public:
    void PlayerTookDamage(X_Asset* player, float damage) override;
    void PlayerDealtDamage(X_Asset* player, X_Asset* target, float damage, DamageType damageType) override;
    void XAssetReceivedHealth(X_Asset* asset, float health) override;
    void PlayerDied() override;
    void PlayerAchievedKill() override;
    void AssetGainedPoints(X_Asset* asset, float points) override;
    void SavepointReached(X_Asset* savepoint) override;
};

}  // namespace tavrik
