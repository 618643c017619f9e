#pragma once

#include "assets/gameplay/characters/player_actions.h"
#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class ControlsInterfaceJoystick;

/// Makes an asset playable: it chooses among the asset's control schemes, and turns the active one's sticks and
/// buttons into what the asset does.
class X_Controls : public X_Power,
                   public ISubstateChange,
                   public ICustomizableValues,
                   public IUpdate,
                   public IFixedUpdate,
                   public IDead,
                   public IWeaponChange,
                   public IPlaySave {
public:
    static void Describe(Fields<X_Controls>& fields);

    std::vector<std::string> AssetControlSlugs;
    bool IsPlayable = false;
    bool IsCurrentlyPlayedByMe = false;
    bool IsCurrentlyPlayed = false;  ///< By anyone, while a game runs.
    Ref<ControlsInterface> ActiveControls;
    Ref<ControlsInterfaceJoystick> ActiveControlsJoystick;  ///< The active scheme, when it is of that kind.
    int ActiveControlsIndex = 0;                            ///< In AssetControlSlugs; -1 when it is not there.

    void Init() override;
    /// Chooses the default scheme, unless one is active.
    void TrySetActiveControl();
    /// An index or scheme that does not exist is logged, and the choice stays.
    void SetActiveControls(int index);
    void SetActiveControls(ControlsInterface* controls);
    virtual void StartControls();
    virtual void StopControls();
    /// Works out anew who plays the asset.
    void Refresh();
    bool IsSprinting() const;

    void TryInteract();
    void DoInteractiveAction(PlayerActions actionType, X_Asset* assetToInteractWith);
    virtual void StartDialogue(X_Asset* dialogAsset);
    void StopDialogue();
    void PickupWeapon(X_Asset* weaponPickup);
    void ExchangeItem(X_Asset* weaponPickup);
    void ToggleDoor(X_Asset* doorAsset);

    void UpdateMe() override;
    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnDead() override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    bool TakesInput() const;
    void Face(Vector3 direction);
    void StartAbility(int index, Vector2 movement);
    void UpdateMovingActions(ControlsInterfaceJoystick& scheme);
    void UpdateAttack(ControlsInterfaceJoystick& scheme);
    void UpdateWeapon(const ControlsInterfaceJoystick& scheme);
};

}  // namespace tavrik
