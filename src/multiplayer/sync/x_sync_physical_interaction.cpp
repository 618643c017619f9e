/*
 * Lets a player's asset push loose bodies without waiting for their present owner. Both
 * RequestOwnership overloads filter the target through CanRequest and then hand over to the
 * target's own X_Sync_Ownership. FixedUpdate records the velocity that the collision overload
 * needs to keep the asset moving.
 */
#include "multiplayer/sync/x_sync_physical_interaction.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_PhysicalInteraction);

bool X_Sync_PhysicalInteraction::IsNeededOnAsset(X_Asset& asset) {
    return IsPlayable(asset);
}

void X_Sync_PhysicalInteraction::FixedUpdate() {
    if (IsInit && asset->Rigid) {
        // Kept because, once a collision is reported, the body's own velocity may already have
        // been changed by it.
        lastVelocity = asset->Rigid->Velocity();
    }
}

bool X_Sync_PhysicalInteraction::CanRequest(X_Asset* other) const {
    if (!GameManager::IsRunning() || !networking->IsMine || !other || !other->Networking ||
        !other->Networking->Ownership) {
        return false;
    }
    // Characters, immovable bodies and anything currently being played are never asked for.
    const Ref<X_Controls> controls = other->FactionAsset ? other->FactionAsset->Controls : nullptr;
    return !other->CharacterAsset && other->Rigid && other->Rigid->IsMovable() &&
           !(controls && controls->IsCurrentlyPlayed);
}

void X_Sync_PhysicalInteraction::RequestOwnership(const Collision& collision) {
    X_Asset* other = collision.other ? collision.other->GetComponentInParent<X_Asset>().Get() : nullptr;
    // CanRequest comes first because it rejects null, and the later conditions dereference other.
    if (!CanRequest(other) || other->Networking->IsMine || other->GetPickedUp) {
        return;
    }
    other->Networking->Ownership->ClientRequestOwnershipOverSceneAsset(-collision.relativeVelocity);
    // It met a body that could not yet give way, and would otherwise have stopped dead.
    if (asset->Rigid) {
        // Half the earlier speed is restored: an asset that arrived at 6 goes on at 3.
        asset->Rigid->Move(lastVelocity / 2);
    }
}

void X_Sync_PhysicalInteraction::RequestOwnership(X_Asset* physicalAsset) {
    if (CanRequest(physicalAsset)) {
        // The empty vector asks for ownership without adding a push.
        physicalAsset->Networking->Ownership->ClientRequestOwnershipOverSceneAsset({});
    }
}

}  // namespace tavrik
