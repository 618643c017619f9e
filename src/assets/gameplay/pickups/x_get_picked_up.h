#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/scalar.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

class ActionNote_PickupExchange;
class X_PickupEffect;

/// Why a pickup cannot be used now.
enum class PickupUnusableReason { None, HealthFull, AmmoFull, LifeFull, CannotUseEffect, IsSetUnusable };

/// Lets a character or vehicle pick its asset up. It gives its gifts at once, or goes into the inventory and gives them
/// from there. Every client looks for pickers; the one that owns the picker tells the others.
class X_GetPickedUp : public X_Power,
                      public IRecycle,
                      public ILateUpdate,
                      public ISubstateChange,
                      public ICustomizableValues,
                      public IRemove,
                      public IRestoreSnapshot,
                      public IPlaySave {
public:
    static void Describe(Fields<X_GetPickedUp>& fields);

    enum class PickupType { None, Health, Score, Ammo, Lives, Effect };

    static constexpr int NoPicker = -1;

    int poinz = 10;  ///< The template's points; see Points.
    int health = 0;
    int lives = 0;
    float ammoMagazines = 0;
    bool isWobbling = false;

    bool IsPicked = false;  ///< Taken, or blocked for a while.
    int PickerId = NoPicker;
    bool IsInventoryAsset = false;
    bool IsWinningAsset = false;
    bool IsUsable = true;
    std::optional<int> CustomPoinz;
    /// Never null. Both are shared with the menus that edit them.
    std::shared_ptr<NewExchangeProperties> NewPickupExchangeProperties = std::make_shared<NewExchangeProperties>();
    std::shared_ptr<tavrik::PremiumExchangeProperties> PremiumExchangeProperties;
    Ref<SceneObject> PremiumAssetHighlight;

    int Points() const { return CustomPoinz.value_or(poinz); }
    PickupType GetPickupType() const;
    bool IsItemUsed() const { return isPickableUsed; }
    /// Taken and flying to its taker, after which it leaves the game (an inventory item goes to the taker instead), or
    /// used up and to be removed at the next frame.
    virtual bool IsLeaving() const { return isGone || (flight.IsRunning() && !IsInventoryAsset); }
    bool IsEffectsPickable(X_FactionAsset* picker) const;
    /// The reason is empty when it is usable.
    virtual bool IsUseable(X_FactionAsset* picker, std::optional<PickupUnusableReason>& reason);
    virtual bool IsPickable(X_FactionAsset* picker);

    /// Flies to the picker, and then is used or stored.
    virtual void PickUp(X_FactionAsset* picker);
    /// Gives the gifts.
    virtual void GetPickedUp(X_Asset* picker, std::optional<int> loadOutId = std::nullopt);
    /// Goes straight into the inventory of a picker who has paid for it.
    Task<> ExchangePickUp(Ref<X_FactionAsset> picker);
    /// Nobody can take it for that long.
    virtual Task<> DelayBeforePickup(float delay);
    virtual Task<> InitActionNote();
    /// Makes it a solid body that falls and lies where it lands, as for a drop.
    void Loosen();
    void ClearUsedItemStatus();
    void StartDelayCheck();

    void Init() override;
    void LateUpdateMe() override;
    void Recycle() override;
    void OnRemove() override;
    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

protected:
    virtual void CheckPicking();
    virtual Task<> PickupRoutine(Ref<X_FactionAsset> picker);
    virtual void FinishPickUp(X_FactionAsset* picker);
    static FrameWait SceneIsReady();

    float pickupDistance = 1.5f;

private:
    bool Accepts(X_FactionAsset& picker);
    void GivePoints(X_Asset& picker);
    void SetCollidersEnabled(bool enabled);
    void Wobble();
    void ResetBody();
    void Leave();
    Task<> BecomeReady();

    std::vector<Ref<X_PickupEffect>> effects;
    Ref<ActionNote_PickupExchange> actionNote;
    bool waitToPickUp = true;
    bool isPickableUsed = false;
    bool isGone = false;          ///< Taken, and its removal asked for.
    bool wasTrigger = false;      ///< Until it was loosened.
    double dirtyFrom = Infinity;  ///< A restore after this time forgets its use; one that is part of loading does not.
    float timeSinceCheck = 0;
    float randomValue01 = 0;  ///< The phase of the wobble.
    Ref<Transform> model;
    Vector3 modelStartScale = Vector3::One;
    TaskHandle readyWait;
    TaskHandle flight;
};

}  // namespace tavrik
