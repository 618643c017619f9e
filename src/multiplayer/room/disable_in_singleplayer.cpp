/*
 * Switches its object off whenever it is enabled without a network, in offline mode, or in a game
 * player that is not set to multiplayer.
 */
#include "multiplayer/room/disable_in_singleplayer.h"

#include "core/facades/tavrik_network.h"
#include "engine/templates/fields.h"
#include "game/web_player/game_player_manager.h"

namespace tavrik {

TAVRIK_REGISTER(DisableInSingleplayer);

void DisableInSingleplayer::OnEnable() {
    if (!TavrikNetwork::IsInstalled() || TavrikNetwork::OfflineMode() ||
        (GamePlayerManager::IsGamePlayer() && !GamePlayerManager::IsMultiplayer)) {
        sceneObject->SetActive(false);
    }
}

}  // namespace tavrik
