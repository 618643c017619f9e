#pragma once

#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "core/types/faction.h"

namespace tavrik {

class PhysicsBody;

/// The flag, on a child of its base. An enemy carries it off, drops it on dying, and wins by bringing it to their own
/// base; its own team sends it home with a touch.
class X_GetPickedUp_Flag : public X_GetPickedUp, public IUpdate {
public:
    static void Describe(Fields<X_GetPickedUp_Flag>& fields);

    Ref<X_Asset> Picker;
    bool IsAtHome = true;

    void ResetFlag();
    /// Taken, it goes to its taker or home, and stays in the game.
    bool IsLeaving() const override { return false; }

    void Init() override;
    bool IsPickable(X_FactionAsset* picker) override;
    void GetPickedUp(X_Asset* picker, std::optional<int> loadOutId = std::nullopt) override;
    void UpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnRestoreSnapshot() override { ResetFlag(); }
    void OnRemove() override;
    // Saved as picked, it would take its whole base out of the game. It starts at home instead.
    void OnPlaySave(PlaySavegameAsset&) override {}
    void OnPlayLoad(const PlaySavegameAsset&) override {}

private:
    void CheckPicking() override;
    Task<> PickupRoutine(Ref<X_FactionAsset> picker) override;

    void CheckScoring();
    void AttachFlagToPicker(X_Asset& picker);
    void PlaceBeside(X_Asset& carrier);
    void UnAttachFlag();
    void Release();
    void ResetFlagModel();
    Faction FlagFaction() const;

    std::string modelName = "Model";  ///< Of the flag's piece of the asset's model.

    Ref<X_Asset> attachedTo;
    Faction pickerFaction = Faction::Neutral;
    Ref<Transform> flagParent;
    Vector3 flagLocalPos;
    Quaternion flagLocalRot;
    Vector3 flagLocalScale;
    Ref<PhysicsBody> flagRigid;
    Ref<Collider> flagCollider;
    Ref<Transform> flagModel;
};

/// A flag's base, to which the other team's flag is brought.
class X_WinWhenEnteredByFlag : public X_Power, public ISubstateChange {
public:
    void Init() override;
    void OnSubstateChange(GuiSubstate substate) override;
    /// Wins only while its own flag is at home.
    void ScoreWithFlag();

private:
    Ref<X_GetPickedUp_Flag> flag;
};

}  // namespace tavrik
