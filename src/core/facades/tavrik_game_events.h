#pragma once

#include "core/facades/facade.h"
#include "core/types/damage_type.h"

namespace tavrik {

class X_Asset;

/// What befalls the local player, for the screen and the challenges to answer.
class TavrikGameEvents : public Facade<TavrikGameEvents> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        virtual void PlayerTookDamage(X_Asset* player, float damage) = 0;
        virtual void PlayerDealtDamage(X_Asset* player, X_Asset* target, float damage, DamageType damageType) = 0;
        virtual void XAssetReceivedHealth(X_Asset* asset, float health) = 0;
        virtual void PlayerDied() = 0;
        virtual void PlayerAchievedKill() = 0;
        /// Points that a behaviour gave, shown over the asset.
        virtual void AssetGainedPoints(X_Asset* asset, float points) = 0;
        /// A savepoint that the player reached, or whose effect a pick-up gave, shown over it.
        virtual void SavepointReached(X_Asset* savepoint) = 0;
    };

    static void PlayerTookDamage(X_Asset* player, float damage) { Installed().PlayerTookDamage(player, damage); }
    static void PlayerDealtDamage(X_Asset* player, X_Asset* target, float damage, DamageType damageType) {
        Installed().PlayerDealtDamage(player, target, damage, damageType);
    }
    static void XAssetReceivedHealth(X_Asset* asset, float health) { Installed().XAssetReceivedHealth(asset, health); }
    static void PlayerDied() { Installed().PlayerDied(); }
    static void PlayerAchievedKill() { Installed().PlayerAchievedKill(); }
    static void AssetGainedPoints(X_Asset* asset, float points) { Installed().AssetGainedPoints(asset, points); }
    static void SavepointReached(X_Asset* savepoint) { Installed().SavepointReached(savepoint); }
};

}  // namespace tavrik
