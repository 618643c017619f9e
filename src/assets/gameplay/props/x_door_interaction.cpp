/*
 * Passes a character's door requests on, either to the door's networking or to the listeners on
 * the character's own asset. It checks no lock and changes no door state itself; missing doors are
 * ignored.
 */
#include "assets/gameplay/props/x_door_interaction.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_door.h"

namespace tavrik {

TAVRIK_REGISTER(X_DoorInteraction);

void X_DoorInteraction::RequestToggleDoor(X_Asset* targetDoor, int openerId, DoorState targetState) {
    if (targetDoor && targetDoor->Networking && targetDoor->Networking->Door) {
        targetDoor->Networking->Door->ToggleDoor(targetDoor->id, openerId, targetState);
    }
}

void X_DoorInteraction::ToggleDoor(X_Asset* targetDoor) {
    if (targetDoor) {
        Asset->OnDoorToggle(targetDoor->DoorHandle, Asset->FactionAsset);
    }
}

}  // namespace tavrik
