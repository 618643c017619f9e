#include "core/components/disable_in_singleplayer.h"

#include "core/facades/tavrik_network.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(DisableInSingleplayer);

void DisableInSingleplayer::OnEnable() {
    // TODO(game): also when GamePlayerManager::IsGamePlayer() and not GamePlayerManager::IsMultiplayer.
    if (!TavrikNetwork::IsInstalled() || TavrikNetwork::OfflineMode()) {
        sceneObject->SetActive(false);
    }
}

}  // namespace tavrik
