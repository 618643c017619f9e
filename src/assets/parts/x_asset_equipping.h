#pragma once

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

enum class EquipType { None, Handgrab, Stack, Slingshot, Spawner };

/// An asset's side of being put into another's equipment holder. Once docked it follows that holder.
class X_Asset_Equipping : public X_Power, public IRecycle, public IRemove {
public:
    static void Describe(Fields<X_Asset_Equipping>& fields);

    std::vector<tavrik::EquipType> EquipType{tavrik::EquipType::Stack};  ///< The kinds of holder that it fits.
    bool IsEquipped = false;
    bool IsBlockedToEquip = false;
    bool IsOverPotentialEquipment = false;
    bool IsSmalledDown = false;
    Ref<X_Power> dockedAtEquipmentHolder;

    /// Null undocks it.
    void DockAtEquipmentHolder(X_Power* holder);
    /// Shrinks it to nothing while it hangs over a holder or the bin.
    void SmallAssetDown(bool inOut);
    void SubscribeToUpdatesIfNecessary();

    void Recycle() override;
    void OnRemove() override { IsEquipped = false; }

private:
    /// Only a docked asset has one, so that the others are never updated.
    class Follower : public Object, public ILateUpdate {
    public:
        explicit Follower(X_Asset_Equipping& equipping) : equipping(equipping) {}
        void LateUpdateMe() override { equipping.FollowHolder(); }

    private:
        X_Asset_Equipping& equipping;
    };

    void FollowHolder();

    float dockedAtEquipmentHolderScaleFactor = 0;
    std::unique_ptr<Follower> follower;
};

}  // namespace tavrik
