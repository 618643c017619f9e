/*
 * Answers questions about a player record through links that each client resolves for itself, so a
 * record whose asset or network object is not there yet gives false or an empty string.
 */
#include "multiplayer/room/player_info.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

bool PlayerInfo::IsValidNetworkPlayer() const {
    return NetPlayer && Asset && Asset->Networking && Asset->Networking->IsPlayer;
}

bool PlayerInfo::IsUsingAvatar() const {
    return Asset && Asset->CharacterAsset && Asset->CharacterAsset->Avatar;
}

std::string PlayerInfo::ToString() const {
    if (!NetPlayer || !Asset || !Asset->Networking) {
        return {};
    }
    // The owner is read from the network object, not from the record, so the two actor numbers can
    // be compared.
    return Format("Player {0} ({1}), Asset: {2} ({3}), ", NetPlayer.NickName(), NetPlayer.ActorNumber, Asset->Name,
                  AsId) +
           Format("owner: {0}, state: {1}, score: {2}, IsPause: {3}", Asset->Networking->Owner.ActorNumber,
                  Asset->Networking->OwnerState, Kills, IsPause);
}

}  // namespace tavrik
