#pragma once

#include <map>
#include <optional>

#include "assets/model/x_item.h"
#include "engine/io/format.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/physics/contact_listeners.h"
#include "savegames/records/graph_records.h"

namespace tavrik {

class Behavior3DUi;
class PlayerSpeechBubbleCanvas;
class X_AIDesignerAgent;
class X_Aircraft;
class X_AssetEventListener;
class X_Asset_Anatomy;
class X_Asset_Animation;
class X_Asset_Dialogue;
class X_Asset_Equipping;
class X_Asset_Networking;
class X_Asset_Particles;
class X_Asset_Rigidbody;
class X_Asset_SelectAndDrag;
class X_Asset_Sound;
class X_Asset_Transform;
class X_Attack;
class X_AudioBubble;
class X_BoatAsset;
class X_CharacterAsset;
class X_Composites;
class X_CustomizableText;
class X_Damage;
class X_DamageTrigger;
class X_Die;
class X_DoorHandle;
class X_DropLoot;
class X_ElementExtraUi;
class X_ExplodeOnDeath;
class X_Faction;
class X_FactionAsset;
class X_GetMounted;
class X_GetPickedUp;
class X_GetPickedUp_Weapon;
class X_Health;
class X_Inventory;
class X_InvisibleInPlay;
class X_Jump;
class X_Move;
class X_Move_Platform;
class X_Rotate;
class X_Skins;
class X_Spline;
class X_Teleporter;
class X_TerrainSpline;
class X_UnderWater;
class X_VehicleAsset;
class X_WinWhenDefended;
class X_WinWhenEntered;
class X_WinWhenEnteredByFlag;
class X_WinWhenEnteredBySoccerBall;
class X_WinWhenEnteredSoccerNet;
class X_WinWhenPassedInTime;
class X_WinWhenPickedUpAll;
struct CustomInfos;
struct CustomValue;
struct ITradableProperties;
struct SaveGameAsset;

/// One placed object of a game. It finds its powers once, and passes what happens to it on to the components that have
/// the matching role. It is the first component of its object.
///
/// Some fields are named as a type is. In a subclass, write that type as `tavrik::Transform`, `tavrik::Faction`.
class X_Asset : public X_Item,
                public IStartGame,
                public ITakeDamage,
                public IDead,
                public ISetAlive,
                public IDamage,
                public IAttack,
                public IRemove,
                public IEquip,
                public IGainHealthpoints,
                public ITriggerAttack,
                public ITriggerEnter,
                public ITriggerStay,
                public ITriggerExit,
                public IRecycle,
                public IDoor,
                public IMount,
                public IDialogue,
                public IPickedUp,
                public ICustomizableValues,
                public IDrag,
                public IPlaySave,
                public CollisionListener {
public:
    static void Describe(Fields<X_Asset>& fields);

    Color mainColor = Color::White;
    int PerformanceImpactRating = 0;

    GraphGuid GUID;
    std::map<GraphGuid, GraphGuid> VariableToSceneObjectGuidMap;
    std::shared_ptr<SaveGameSceneAsset> SavegameAsset;             ///< The record it came from, or was last written to.
    std::shared_ptr<tavrik::PlaySavegameAsset> PlaySavegameAsset;  ///< The progress last loaded into it.
    std::optional<int> ClonedFromId;
    bool IsSaved = false;    ///< It belongs in the savegame.
    bool IsSpawned = false;  ///< It was created while a game ran.
    bool IsCulled = false;
    bool IsNeverActive = false;  ///< Culling never activates it.
    bool IsDefendableAsset = false;
    bool AreCustomValuesLoaded = false;

    // The asset itself, where it is of that class.
    Ref<X_FactionAsset> FactionAsset;
    Ref<X_CharacterAsset> CharacterAsset;
    Ref<X_VehicleAsset> VehicleAsset;
    Ref<X_Aircraft> AircraftAsset;
    Ref<X_BoatAsset> BoatAsset;
    Ref<X_Teleporter> Portal;

    // Its parts, where it has them.
    Ref<tavrik::Collider> Collider;
    Bounds ColliderBounds;  ///< As they were at initialisation.
    Ref<X_Asset_Transform> Transform;
    Ref<X_Asset_Rigidbody> Rigid;
    Ref<X_Asset_Animation> Anim;
    Ref<X_Asset_Anatomy> Anatomy;
    Ref<X_Asset_Sound> Sound;
    Ref<X_Asset_Particles> Particles;
    Ref<X_Composites> Composites;
    Ref<X_ExplodeOnDeath> Explode;
    Ref<X_UnderWater> UnderWater;
    Ref<X_Asset_SelectAndDrag> X_SelectAndDrag;
    Ref<X_Faction> Faction;
    Ref<X_Move> Move;
    Ref<X_Rotate> Rotate;
    Ref<X_Move_Platform> MovePlatform;
    Ref<X_Jump> Jump;
    Ref<X_Asset_Equipping> Equipping;
    Ref<X_Health> Health;
    Ref<X_Die> Die;
    Ref<X_Damage> Damage;
    Ref<X_Attack> Attack;
    Ref<X_GetPickedUp> GetPickedUp;
    Ref<X_GetPickedUp_Weapon> GetPickedUpWeapon;
    Ref<X_GetMounted> GetMounted;
    Ref<X_Skins> Skins;
    Ref<X_DropLoot> DropLoot;
    Ref<X_CustomizableText> CustomizableText;
    Ref<X_Asset_Dialogue> Dialogue;
    Ref<X_WinWhenDefended> WinWhenDefended;
    Ref<X_WinWhenEntered> WinWhenEntered;
    Ref<X_WinWhenPickedUpAll> WinWhenPickedUpAll;
    Ref<X_WinWhenEnteredByFlag> WinWhenEnteredByFlag;
    Ref<X_WinWhenEnteredSoccerNet> WinWhenEnteredNet;
    Ref<X_WinWhenEnteredBySoccerBall> WinWhenEnteredBySoccerBall;
    Ref<X_WinWhenPassedInTime> WinWhenPassedInTime;
    Ref<X_Inventory> Inventory;
    Ref<X_DoorHandle> DoorHandle;
    Ref<X_AudioBubble> AudioBubble;
    Ref<X_InvisibleInPlay> InvisibleInPlay;
    Ref<X_DamageTrigger> DamageTrigger;
    Ref<ILockable> Lockable;
    Ref<X_Spline> Spline;
    Ref<X_TerrainSpline> TerrainSpline;
    Ref<X_AIDesignerAgent> aiDesignerAgent;
    Ref<X_AssetEventListener> AssetEventListener;
    Ref<X_ElementExtraUi> behaviourExtraUi;
    Ref<X_Asset_Networking> Networking;  ///< Set by the multiplayer layer.
    Ref<PlayerSpeechBubbleCanvas> SpeechBubble;

    void Init() override;
    void RefreshBehaviorIcon();
    void InstantiateNetworkingIfNeeded();

    bool CanAttack() const { return Attack.IsAlive(); }
    bool IsDead() const;
    bool IsMounted() const;
    bool IsWinElement() const;
    bool HasBehavior() const;
    bool IsAlwaysActive() const;
    bool IsCurrentPlayerAsset() const;
    bool IsPreviousPlayerAssetId() const;
    /// False only for the child of a composite.
    bool IsNotCompositeAssets() const;
    bool IsPlaySaved() const;
    /// What a player must give for it; null when nothing is asked.
    std::shared_ptr<ITradableProperties> GetTradableProperties() const;

    int GetAssetLayer(bool hasHitbox) const;
    void SetLayer(int layer, bool includeChildren) override;
    bool HasNonTriggerColliders() const;
    /// Around its position and its meshes.
    Bounds GetAssetBound() const;
    /// Its collider's, or a unit box.
    Bounds CalculateBounds() const;
    void SetLocalObjectLightOverride(float value);

    /// The editor's duplicate. Empty when it is refused.
    Ref<X_Asset> Clone(bool autoStartDragging, bool isGroupClone, bool cloneWithNewHeight);
    /// Takes it out of the scene one frame later.
    void Kill();

    // Each of these is passed on to the components that have its role.
    void OnStartGame() override;
    void OnEndGame() override;
    void OnTakeDamage(float damage, X_Asset* damageMaker) override;
    void OnDealDamage(X_Asset* damageTaker) override;
    void OnGainHealthpoints(float amount) override;
    void OnDead() override;
    void OnSetAlive() override;
    void OnAttack() override;
    void TriggerAttackByAnimation() override;
    void OnEquip() override;
    void OnUnequip() override;
    void OnMount() override;
    void OnDismount() override;
    void OnDoorToggle(X_DoorHandle* handle, X_FactionAsset* opener) override;
    void OnDialogueStart() override;
    void OnDialogueEnd() override;
    void OnPickedUp() override;
    virtual void OnCollideEnter(const Collision& collision);
    virtual void OnCollideStay(const Collision& collision);
    virtual void OnCollideExit(const Collision& collision);
    void TriggerEnter(tavrik::Collider& other) override;
    void TriggerStay(tavrik::Collider& other) override;
    void TriggerExit(tavrik::Collider& other) override;
    void OnStartDragging() override;
    void OnStopDragging() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnRestoreSnapshot() override;
    void Recycle() override;
    void OnRemove() override;
    void OnPlaySave(tavrik::PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const tavrik::PlaySavegameAsset& saveAsset) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    virtual void OnClick() {}

    void AddComponentToLists(Component& component) override;
    void RemoveComponentFromLists(Component& component) override;

    // Custom values, for the components that save and load them.

    /// Null when the record has no such entry.
    static const CustomValue* GetCustomValue(const SaveGameAsset& record, std::string_view name);
    static void SaveCustomizableText(SaveGameAsset& record, std::string_view name, std::string text);
    /// A flag, number, text or enumeration.
    template <class T>
    static void SaveCustomizableValue(SaveGameAsset& record, std::string_view name, const T& value) {
        SaveCustomizableText(record, name, ToText(value));
    }
    /// Without a value, the record stays as it is.
    template <class T>
    static void SaveCustomizableValue(SaveGameAsset& record, std::string_view name, const std::optional<T>& value) {
        if (value) {
            SaveCustomizableValue(record, name, *value);
        }
    }
    template <class Record>
    static void SaveCustomizableJSonValue(SaveGameAsset& record, std::string_view name, const Record& value) {
        SaveCustomizableText(record, name, ToJsonText(value, JsonMode::Fields));
    }
    /// An entry that does not parse reads as false.
    static bool LoadCustomizableBool(const SaveGameAsset& record, std::string_view name, bool fallback);
    static std::optional<float> LoadCustomizableFloat(const SaveGameAsset& record, std::string_view name);
    static std::optional<int> LoadCustomizableInt(const SaveGameAsset& record, std::string_view name);
    static std::string LoadCustomizableString(const SaveGameAsset& record, std::string_view name);
    static std::optional<CustomInfos> LoadCustomizableCustomInfos(const SaveGameAsset& record);

protected:
    void OnWake() override;
    /// The parts that the others need ready. An override calls this first.
    virtual void EarlyInitPowers();
    void BeforeInit() override;
    void BeforeRestoreSnapshot() override;
    void BeforeAddComponentToLists(Component& component) override;
    void BeforeRemoveComponentFromLists(Component& component) override;

private:
    void OnCollisionBegan(const Collision& collision) final { OnCollideEnter(collision); }
    void OnCollisionContinued(const Collision& collision) final { OnCollideStay(collision); }
    void OnCollisionEnded(const Collision& collision) final { OnCollideExit(collision); }
    bool HearsContinued() const final { return !onCollisionStays.Members().empty(); }

    void FindParts();
    bool IsNonStatic() const;
    void PlaceClone(X_Asset& clone, bool onTop);
    /// Visits every role list but the two that are filled before the update registration.
    template <class Visitor>
    void ForEachRoleList(Visitor visit);
    /// Gives all the lists to one call.
    template <class Visitor>
    void WithRoleLists(Visitor visit);

    RoleList<ICustomizableValues> customizables;
    RoleList<IStartGame> onStartGames;
    RoleList<ITakeDamage> onTakeDamages;
    RoleList<IGainHealthpoints> onGainHealthpoints;
    RoleList<IDead> onDeads;
    RoleList<ISetAlive> onSetAlives;
    RoleList<IDamage> onDamages;
    RoleList<IAttack> onAttacks;
    RoleList<IRemove> onRemoves;
    RoleList<IEquip> onEquips;
    RoleList<IMount> onMounts;
    RoleList<ITriggerAttack> triggerAttacks;
    RoleList<IRecycle> recycles;
    RoleList<IDoor> doors;
    RoleList<IDialogue> onDialogues;
    RoleList<IPickedUp> onPickedUps;
    RoleList<ICollisionEnter> onCollisionEnters;
    RoleList<ICollisionStay> onCollisionStays;
    RoleList<ICollisionExit> onCollisionExits;
    RoleList<ITriggerEnter> onTriggerEnters;
    RoleList<ITriggerStay> onTriggerStays;
    RoleList<ITriggerExit> onTriggerExits;
    RoleList<IPlaySave> playSaves;
    RoleList<IDrag> onDrags;
    Ref<Behavior3DUi> behavior3DUi;
};

}  // namespace tavrik
