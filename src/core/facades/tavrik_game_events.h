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
    };

    static void PlayerTookDamage(X_Asset* player, float damage) { Installed().PlayerTookDamage(player, damage); }
    static void PlayerDealtDamage(X_Asset* player, X_Asset* target, float damage, DamageType damageType) {
        Installed().PlayerDealtDamage(player, target, damage, damageType);
    }
    static void XAssetReceivedHealth(X_Asset* asset, float health) { Installed().XAssetReceivedHealth(asset, health); }
    static void PlayerDied() { Installed().PlayerDied(); }
    static void PlayerAchievedKill() { Installed().PlayerAchievedKill(); }
};

}  // namespace tavrik
