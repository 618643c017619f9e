#pragma once

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"

namespace tavrik {

class X_Asset_Sound;
class X_Sync_Attack;

/// One part of a weapon, on the weapon's own object. What a weapon can do follows from the parts that it has.
class X_Weapon_Power : public Component, public IInit {
public:
    /// An override returns at once when IsInit is set, and otherwise calls this first.
    void Init() override;

    Ref<X_Weapon> weapon;
    Ref<X_Asset> asset;  ///< The holder. A weapon in a preview has none.
    Ref<X_FactionAsset> factionAsset;

protected:
    bool IsHeldLocally() const;
    bool IsHeldInFirstPerson() const;
    bool IsHeldByPlayerHere() const;
    /// The way to tell the other clients; null unless the holder is owned here.
    X_Sync_Attack* OwnAttackSync() const;
    void EndHoldersSprint() const;
    /// The weapon's own sound of that name, or else the holder's.
    void PlaySound(const std::string& name) const;
};

}  // namespace tavrik
