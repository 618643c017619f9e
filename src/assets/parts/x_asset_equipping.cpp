/*
 * Makes a docked asset copy its holder's pose and keep its size in proportion to it. Docking
 * stores the holder and a scale ratio, then registers a small follower object for late updates,
 * which calls back into FollowHolder. Undocking, recycling or a holder that has become null all
 * end in the same subscription check, which unregisters the follower.
 */
#include "assets/parts/x_asset_equipping.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_transform.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Asset_Equipping);

void X_Asset_Equipping::Describe(Fields<X_Asset_Equipping>& fields) {
    fields.Add("EquipType", &X_Asset_Equipping::EquipType);
}

void X_Asset_Equipping::DockAtEquipmentHolder(X_Power* holder) {
    dockedAtEquipmentHolder = holder;
    // The ratio is taken once, at docking. A created scale of 2 on a holder of scale 4 gives 0.5,
    // so if the holder later grows to 6, FollowHolder aims for 3.
    dockedAtEquipmentHolderScaleFactor =
        holder ? Asset->Transform->CreatedScale.x / holder->Asset->transform->LocalScale().x : 0;
    SubscribeToUpdatesIfNecessary();
}

void X_Asset_Equipping::SubscribeToUpdatesIfNecessary() {
    if (dockedAtEquipmentHolder) {
        if (!follower) {
            follower = std::make_unique<Follower>(*this);
        }
        TavrikRuntime::AddUpdateActions(ParentScriptController, nullptr, follower.get());
    } else if (follower) {
        // The follower object is kept for the next docking, and only its updates stop.
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, nullptr, follower.get());
    }
}

void X_Asset_Equipping::FollowHolder() {
    const X_Power* holder = dockedAtEquipmentHolder;
    if (!holder) {
        SubscribeToUpdatesIfNecessary();
        return;
    }
    transform->SetPose(holder->transform->Position(), holder->transform->Rotation());
    Asset->Transform->SetTargetScaleAnimated(holder->Asset->transform->LocalScale() *
                                             dockedAtEquipmentHolderScaleFactor);
}

void X_Asset_Equipping::SmallAssetDown(bool inOut) {
    constexpr float NextToNothing = 1e-8f;
    IsOverPotentialEquipment = IsSmalledDown = inOut;
    Asset->Transform->SetTargetScaleAnimated(inOut ? Vector3::One * NextToNothing : Asset->Transform->CreatedScale);
}

void X_Asset_Equipping::Recycle() {
    IsEquipped = false;
    // Goes through docking with null so that the late updates are unregistered too.
    DockAtEquipmentHolder(nullptr);
}

}  // namespace tavrik
