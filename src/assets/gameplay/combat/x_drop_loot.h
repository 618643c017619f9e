#pragma once

#include "assets/model/x_power.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

/// One entry of a template's own loot list.
struct Loot {
    static void Describe(Fields<Loot>& fields);

    std::string itemSlug;
    int amount = 1;
    bool multiplyAmountWithAssetHealth = false;
    float multiplyExplosionForce = 1;
    int Probability = 50;
};

/// The single loot entry of older savegames. It is only read.
struct CustomLoot {
    std::string id;
    std::string itemSlug;
    int amount = 1;
    bool multiplyAmountWithAssetHealth = false;
    float multiplyExplosionForce = 1;
    int Probability = 100;
    bool IsInventoryEnabled = false;
    TAVRIK_RECORD(id, itemSlug, amount, multiplyAmountWithAssetHealth, multiplyExplosionForce, Probability,
                  IsInventoryEnabled)
};

/// Scatters items when its asset dies. Only the master client spawns them.
class X_DropLoot : public X_Power, public IDead, public ICustomizableValues {
public:
    static void Describe(Fields<X_DropLoot>& fields);

    static constexpr const char* LegacyLootDropPropertiesCustomValueName = "CustomLootDropItem";

    std::vector<Loot> allLoot;  ///< For games from before creators could set the loot.
    tavrik::LootProperties LootProperties;

    bool IsDropLootEnabled() const { return LootProperties.IsActive(); }
    bool IsDropLootInventoryEnabled() const { return LootProperties.canAddToInventory; }

    virtual void DropLoot();
    void DropWeapons();
    void DisableDrop() { LootProperties = {}; }
    /// Marks a dropped pickup as an inventory item, once this client has had the time to make it.
    void SyncCustomDropItem(const std::string& assetId);

    void OnDead() override { DropLoot(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

private:
    void OnEnable() override;

    void PortLegacyLoot(const CustomLoot& legacy);
    void LoadLootTemplates();
    void DropCreatorLoot();
    void DropTemplateLoot();
    int CountDrops(int amount, int probability, bool multiplyWithSize) const;
    Ref<X_Asset> SpawnDrop(X_Asset& original, float forceFactor);

    bool legacyMultiplyAmountWithAssetHealth = false;
    float legacyMultiplyExplosionForce = 1;
};

}  // namespace tavrik
