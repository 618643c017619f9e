#pragma once

#include <vector>

#include "assets/model/x_power.h"
#include "assets/parts/x_asset_equipping.h"

namespace tavrik {

class EquipmentCircle;
class Renderer;

/// A point of an asset at which the creator can put another: into a hand, a slingshot or a spawner.
class X_EquipmentHolder : public X_Power, public IRemove, public IRecycle, public IRestoreSnapshot {
public:
    static void Describe(Fields<X_EquipmentHolder>& fields);

    EquipType equipHolderType = EquipType::None;
    Ref<X_Asset> handgrabItem;
    std::vector<Ref<X_Asset>> stackedItems;  ///< Inactive inside a slingshot or spawner, in the order they came.
    int spawnIndex = 0;
    Ref<EquipmentCircle> equipmentCircle;  ///< Made when a drag first needs it.

    /// Equips what the asset's SavegameAsset has on each of its holders.
    static void RestoreStacks(X_Asset& asset);

    void Init() override;
    /// None when the other does not fit, or the hand is full.
    EquipType CheckEquipmentMatchWithOther(const X_Asset& other) const;
    void ShowEquipmentCircleOnOff(bool on);
    bool HasMarker() const { return marker.IsAlive(); }

    /// False for one that is stacked here already.
    bool Equip(X_Asset& equipment);
    /// The same at the end of a drag, as an undo step.
    void EquipDropped(X_Asset& equipment);
    /// Equips a clone of each.
    void CopyStackOf(const X_EquipmentHolder& source);
    /// Gives it back to the scene at that scale.
    void Unequip(X_Asset& equipment, Vector3 scale);
    /// Only lets go of it.
    void Unequip(X_Asset& equipment);

    void OnRestoreSnapshot() override;
    void OnRemove() override;
    void Recycle() override { stackedItems.clear(); }

private:
    void OnDestroy() override;
    std::size_t IndexInAsset() const;
    void CreateEquipmentCircle();
    void RemoveEquipmentCircle();

    Ref<Renderer> marker;
};

}  // namespace tavrik
