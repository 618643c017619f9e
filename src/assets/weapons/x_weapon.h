#pragma once

#include "assets/gameplay/items/x_custom_item.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/weapons/weapon_settings.h"
#include "core/types/weapon_types.h"

namespace tavrik {

class Renderer;
class X_CharacterAsset;
class X_CustomItem_PassiveBuff;
class X_Weapon_Ammunition;
class X_Weapon_Attack;
class X_Weapon_FirstpersonAnim;
class X_Weapon_Flashlight;
class X_Weapon_GunShoot;
class X_Weapon_Punch;
class X_Weapon_Scope;
class X_Weapon_Shoot;
struct PlaySavegameWeapon;
struct WeaponPickupCustomValues;

/// A held item. What it can do follows from the parts on its object.
class X_Weapon : public X_CustomItem {
public:
    static void Describe(Fields<X_Weapon>& fields);

    /// The generation of its model. A new one is modelled upright, and is turned into the hand.
    enum class AssetType { Default, Old, New, Replacement };

    static constexpr float NotCustomised = -1;  ///< In a play save.

    AssetType WeaponAssetType = AssetType::Default;
    WeaponTypes Type = WeaponTypes::Fist;
    HandEquipTypes MainHand = HandEquipTypes::RightHand;
    HandEquipTypes AttachAtHand = HandEquipTypes::RightHand;  ///< Empty stays where it was put.
    std::vector<HandEquipTypes> PossibleHands;
    Ref<Transform> WeaponOriginalTemplate;  ///< The model.
    WeaponRigSettings RigSettings;
    WeaponAnimationSettings AnimationSettings;
    std::vector<SoundBundle> soundBundles;  ///< Played in place of the holder's sounds of the same names.

    Ref<X_CharacterAsset> FactionAsset;  ///< The holder, when that is a character.
    int PickupId = 0;                    ///< Of the pickup that it came from.
    HandEquipTypes HandWielding = HandEquipTypes::Empty;

    // Its parts, where it has them. A template has them too, after FindParts.
    Ref<X_Weapon_Attack> Attack;
    Ref<X_Weapon_Punch> Punch;
    Ref<X_Weapon_Shoot> Shoot;
    Ref<X_Weapon_GunShoot> Gun;
    Ref<X_Weapon_Ammunition> Ammo;
    Ref<X_Weapon_Scope> Scope;
    Ref<X_CustomItem_PassiveBuff> Buff;
    Ref<X_Weapon_Flashlight> Flashlight;
    Ref<X_Weapon_FirstpersonAnim> FirstpersonAnim;

    void Init() override;
    void FindParts();

    Archetype CharacterArchetype() const;
    bool IsNewWeapon() const { return WeaponAssetType == AssetType::New; }
    bool IsLegacyCharacterWithNewWeapon() const;
    bool HasAmmunitionProp() const { return RigSettings.AmmunitionProp.IsAlive(); }
    bool FitsHand(HandEquipTypes hand) const;
    /// Null when there are none.
    const CharacterArchetypeSettings* GetCharacterArchetypeSettings(Archetype archetype) const;
    /// The number by which weapons are compared, with those overrides if any.
    int GetPowerValue(const WeaponPickupCustomValues* customValues = nullptr);
    /// What has been changed on it, for the pickup that it becomes.
    WeaponPickupCustomValues CustomValues() const;

    void InitForArchetype();
    void CacheOriginalTemplateTransform();
    void ApplyCachedOriginalTemplateTransform();
    void ResetAmmunitionProp();
    void SetHandWielding(HandEquipTypes hand) { HandWielding = hand; }
    virtual void SetVisible(bool isVisible);
    virtual void OnStartScope();
    virtual void OnEndScope();

    PlaySavegameWeapon CreatePlaySavegameWeapon() const;
    void LoadPlaySavegameWeapon(const PlaySavegameWeapon& record);

    void OnRestoreSnapshot() override;
    void AddComponentToLists(Component& component) override;
    void RemoveComponentFromLists(Component& component) override;

private:
    RoleList<IScope> onScopes;
    std::vector<Ref<Renderer>> rends;
    WeaponDefaultTransform originalTransform;
    Ref<Transform> originalAmmunitionPropParent;
    Vector3 ammunitionPropPosition;
    bool isSetUp = false;  ///< IsInit stays false in a holder's hand.
};

namespace WeaponsHelper {
/// How much stronger the character would be with that weapon in the hand that would take it.
float CalculateWeaponPowerDifference(X_CharacterAsset& characterAsset, X_Weapon& nextWeapon,
                                     const WeaponPickupCustomValues* customValues);
}  // namespace WeaponsHelper

}  // namespace tavrik
