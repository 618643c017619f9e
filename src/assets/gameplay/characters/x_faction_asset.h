#pragma once

#include "assets/model/x_asset.h"

namespace tavrik {

class X_Abilities;
class X_Controls;
class X_DoorInteraction;
class X_FirstPerson;
class X_NPC_Player;
class X_PlayerName;
class X_Progression;

/// An asset that belongs to a faction and can be played. Its front is the negative of its transform's forward axis.
class X_FactionAsset : public X_Asset, public IControls, public IGrounded, public IMasterClientSwitch {
public:
    // Its parts, where it has them.
    Ref<X_Controls> Controls;
    Ref<X_Abilities> Abilities;
    Ref<X_Progression> Progression;
    Ref<X_FirstPerson> FirstPerson;
    Ref<X_DoorInteraction> DoorInteraction;
    Ref<X_NPC_Player> NpcPlayer;
    Ref<X_PlayerName> PlayerName;

    void Init() override;
    Ray GetAimRay() const;
    /// For when it can no longer be played.
    void CleanUp();

    // Each of these is passed on to the components that have its role.
    void OnGrounded(bool isGrounded) override;
    void OnMasterClientSwitch(const RoomPlayer& newMaster) override;
    void OnStartControls(ControlsInterface* controls) override;
    void OnEndControls(ControlsInterface* controls) override;

    void OnRestoreSnapshot() override;
    void Recycle() override;
    void OnRemove() override;
    void OnEquip() override;

    void AddComponentToLists(Component& component) override;
    void RemoveComponentFromLists(Component& component) override;

protected:
    void EarlyInitPowers() override;

private:
    void FirstAssetInEditorCheck();

    RoleList<IControls> controlUsers;
    RoleList<IMasterClientSwitch> masterClientSwitchs;
    RoleList<IGrounded> onGrounds;
};

}  // namespace tavrik
