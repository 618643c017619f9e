#pragma once

#include <memory>
#include <string>

#include "core/components/init_role.h"

// What a component of an asset can ask to be told. It announces that by deriving from the role; the asset finds its
// components by role once, and calls them in hierarchy order. An X_Asset* argument may be null.
namespace tavrik {

class Collider;
class ControlsInterface;
class Texture;
class X_Asset;
class X_DoorHandle;
class X_FactionAsset;
class X_Weapon;
enum class GuiSubstate;
struct Collision;
struct LockableProperties;
struct PlaySavegameAsset;
struct RoomPlayer;
struct SaveGameSceneAsset;

struct ISubstateChange {
    virtual void OnSubstateChange(GuiSubstate substate) = 0;
};

/// Goes back to its state in the editor.
struct IRestoreSnapshot {
    virtual void OnRestoreSnapshot() = 0;
};

struct IStartGame {
    virtual void OnStartGame() = 0;
    virtual void OnEndGame() = 0;
};

/// Has properties that the creator sets and the savegame keeps.
struct ICustomizableValues {
    virtual void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) = 0;
    virtual void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) = 0;
};

/// Has state that a player's progress keeps.
struct IPlaySave {
    virtual void OnPlaySave(PlaySavegameAsset& saveAsset) = 0;
    virtual void OnPlayLoad(const PlaySavegameAsset& saveAsset) = 0;
};

/// Its asset goes into the pool.
struct IRecycle {
    virtual void Recycle() = 0;
};

struct IRemove {
    virtual void OnRemove() = 0;
};

struct ITakeDamage {
    virtual void OnTakeDamage(float damage, X_Asset* damageMaker) = 0;
};

struct IDamage {
    virtual void OnDealDamage(X_Asset* damageTaker) = 0;
};

struct IGainHealthpoints {
    virtual void OnGainHealthpoints(float amount) = 0;
};

struct IDead {
    virtual void OnDead() = 0;
};

struct ISetAlive {
    virtual void OnSetAlive() = 0;
};

struct IAttack {
    virtual void OnAttack() = 0;
};

/// The attack clip has reached its moment of striking.
struct ITriggerAttack {
    virtual void TriggerAttackByAnimation() = 0;
};

struct IEquip {
    virtual void OnEquip() = 0;
    virtual void OnUnequip() = 0;
};

struct IMount {
    virtual void OnMount() = 0;
    virtual void OnDismount() = 0;
};

/// Told before the door changes.
struct IDoor {
    virtual void OnDoorToggle(X_DoorHandle* handle, X_FactionAsset* opener) = 0;
};

struct IDialogue {
    virtual void OnDialogueStart() = 0;
    virtual void OnDialogueEnd() = 0;
};

struct IPickedUp {
    virtual void OnPickedUp() = 0;
};

struct ICollisionEnter {
    virtual void CollisionEnter(const Collision& collision) = 0;
};

struct ICollisionStay {
    virtual void CollisionStay(const Collision& collision) = 0;
};

struct ICollisionExit {
    virtual void CollisionExit(const Collision& collision) = 0;
};

struct ITriggerEnter {
    virtual void TriggerEnter(Collider& other) = 0;
};

struct ITriggerStay {
    virtual void TriggerStay(Collider& other) = 0;
};

struct ITriggerExit {
    virtual void TriggerExit(Collider& other) = 0;
};

/// Its asset is dragged in the editor.
struct IDrag {
    virtual void OnStartDragging() = 0;
    virtual void OnStopDragging() = 0;
};

// Called by a faction asset.

struct IControls {
    virtual void OnStartControls(ControlsInterface* controls) = 0;
    virtual void OnEndControls(ControlsInterface* controls) = 0;
};

struct IGrounded {
    virtual void OnGrounded(bool isGrounded) = 0;
};

struct IMasterClientSwitch {
    virtual void OnMasterClientSwitch(const RoomPlayer& newMaster) = 0;
};

// Called by a character.

struct ISprint {
    virtual void OnStartSprint() = 0;
    virtual void OnEndSprint() = 0;
};

/// Either hand may be empty.
struct IWeaponChange {
    virtual void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) = 0;
};

/// Called by a weapon.
struct IScope {
    virtual void OnStartScope() = 0;
    virtual void OnEndScope() = 0;
};

struct IActivatable {
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    bool IsActive = false;
};

/// A door or portal that can ask a price.
struct ILockable {
    virtual bool IsLockable() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual bool GetLock() const = 0;
    virtual std::shared_ptr<Texture> GetIcon() const = 0;
    virtual std::string UnlockTipLocaKey() const = 0;

    /// Shared with the menus that edit it, and between the two portals of a pair.
    std::shared_ptr<tavrik::LockableProperties> LockableProperties;
};

}  // namespace tavrik
