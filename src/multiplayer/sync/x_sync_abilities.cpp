/*
 * Sends the start of an ability as an index and a movement input, and the other clients start the
 * same ability on their copies. A start that comes before the copy is ready is dropped, not played
 * late.
 */
#include "multiplayer/sync/x_sync_abilities.h"

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_character_asset.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Abilities);

namespace {

const RemoteCalls abilityCalls{{"RpcStartAbility", &X_Sync_Abilities::RpcStartAbility, SentBy::Owner, IfEarly::Drop}};

}  // namespace

bool X_Sync_Abilities::IsNeededOnAsset(X_Asset& asset) {
    const Ref<X_CharacterAsset> character = asset.CharacterAsset;
    return character && character->Abilities && !character->Abilities->StartingAbilities.empty();
}

void X_Sync_Abilities::StartAbility(int index, Vector2 movementInput) {
    Rpc("RpcStartAbility", RpcTarget::Others, index, movementInput);
}

void X_Sync_Abilities::RpcStartAbility(int index, Vector2 movementInput) {
    X_Abilities& abilities = *asset->CharacterAsset->Abilities;
    // The index comes from another client and is checked against this copy's own list. With 3
    // abilities, 0 to 2 start one, while -1 and 3 do nothing.
    if (index >= 0 && index < abilities.Count()) {
        abilities.StartAbility(index, movementInput);
    }
}

}  // namespace tavrik
