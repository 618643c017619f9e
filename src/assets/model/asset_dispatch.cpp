/*
 * Turns an event on an asset into calls on those of its components that have the matching role.
 * The role lists are members of the asset, and `Call` walks one in hierarchy order with the same
 * arguments for each component, so a component that throws keeps the later ones from hearing of
 * it. Paired events such as mount and dismount share one list, as one role declares both. A few
 * methods also change the asset's own state or tell its networking or faction part, and there the
 * order matters.
 */
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_equipping.h"
#include "core/types/gui_state.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

void X_Asset::OnStartGame() {
    onStartGames.Call(&IStartGame::OnStartGame);
}

void X_Asset::OnEndGame() {
    onStartGames.Call(&IStartGame::OnEndGame);
}

void X_Asset::OnTakeDamage(float damage, X_Asset* damageMaker) {
    onTakeDamages.Call(&ITakeDamage::OnTakeDamage, damage, damageMaker);
}

void X_Asset::OnDealDamage(X_Asset* damageTaker) {
    onDamages.Call(&IDamage::OnDealDamage, damageTaker);
}

void X_Asset::OnGainHealthpoints(float amount) {
    onGainHealthpoints.Call(&IGainHealthpoints::OnGainHealthpoints, amount);
}

void X_Asset::OnDead() {
    onDeads.Call(&IDead::OnDead);
}

void X_Asset::OnSetAlive() {
    onSetAlives.Call(&ISetAlive::OnSetAlive);
}

void X_Asset::OnAttack() {
    onAttacks.Call(&IAttack::OnAttack);
}

void X_Asset::TriggerAttackByAnimation() {
    triggerAttacks.Call(&ITriggerAttack::TriggerAttackByAnimation);
}

void X_Asset::OnUnequip() {
    onEquips.Call(&IEquip::OnUnequip);
}

void X_Asset::OnMount() {
    onMounts.Call(&IMount::OnMount);
}

void X_Asset::OnDismount() {
    onMounts.Call(&IMount::OnDismount);
}

void X_Asset::OnDoorToggle(X_DoorHandle* handle, X_FactionAsset* opener) {
    doors.Call(&IDoor::OnDoorToggle, handle, opener);
}

void X_Asset::OnDialogueStart() {
    onDialogues.Call(&IDialogue::OnDialogueStart);
}

void X_Asset::OnDialogueEnd() {
    onDialogues.Call(&IDialogue::OnDialogueEnd);
}

void X_Asset::OnPickedUp() {
    onPickedUps.Call(&IPickedUp::OnPickedUp);
}

void X_Asset::OnCollideStay(const Collision& collision) {
    onCollisionStays.Call(&ICollisionStay::CollisionStay, collision);
}

void X_Asset::OnCollideExit(const Collision& collision) {
    onCollisionExits.Call(&ICollisionExit::CollisionExit, collision);
}

void X_Asset::TriggerEnter(tavrik::Collider& other) {
    onTriggerEnters.Call(&ITriggerEnter::TriggerEnter, other);
}

void X_Asset::TriggerStay(tavrik::Collider& other) {
    onTriggerStays.Call(&ITriggerStay::TriggerStay, other);
}

void X_Asset::TriggerExit(tavrik::Collider& other) {
    onTriggerExits.Call(&ITriggerExit::TriggerExit, other);
}

void X_Asset::OnStartDragging() {
    onDrags.Call(&IDrag::OnStartDragging);
}

void X_Asset::OnStopDragging() {
    onDrags.Call(&IDrag::OnStopDragging);
}

void X_Asset::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    customizables.Call(&ICustomizableValues::SaveCustomizableValues, savegameAsset);
}

void X_Asset::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // Comes before the flag: if a component throws while loading, `AreCustomValuesLoaded` stays as
    // it was. `Recycle` sets it back to false for the asset's next use.
    customizables.Call(&ICustomizableValues::LoadCustomizableValues, savegameAsset);
    AreCustomValuesLoaded = true;
}

void X_Asset::OnEquip() {
    // The flag is set before the components are told, so one that reads `IsEquipped` inside
    // `OnEquip` already sees true. The selection circle is updated after they have reacted.
    if (Equipping) {
        Equipping->IsEquipped = true;
    }
    onEquips.Call(&IEquip::OnEquip);
    if (Faction) {
        Faction->UpdateSelectionCircle();
    }
}

void X_Asset::OnCollideEnter(const Collision& collision) {
    onCollisionEnters.Call(&ICollisionEnter::CollisionEnter, collision);
    // Networking hears of the start of a collision only, after the local components; stay and exit
    // are not passed on to it.
    if (Networking) {
        Networking->OnCollision(collision);
    }
}

void X_Asset::OnSubstateChange(GuiSubstate substate) {
    X_Item::OnSubstateChange(substate);
    // Networking is made on entering play from the editor, after the base class has handled the
    // change.
    if (substate == GuiSubstate::EditorPlay) {
        InstantiateNetworkingIfNeeded();
    }
}

}  // namespace tavrik
