/*
 * Lets code that knows only the core network interface reach the multiplayer classes through
 * virtual calls. The object has no fields, so it holds no network state of its own.
 */
#pragma once

#include "core/facades/tavrik_network.h"

namespace tavrik {

/// TavrikNetwork over the room client. NetManager installs it.
class TavrikAppNetwork : public TavrikNetwork::IImplementation {
public:
    double Time() override;
    bool OfflineMode() override;
    void SetOfflineMode(bool offline) override;
    bool IsMasterClient() override;
    bool IsClientInitialized() override;
    void InstantiateNetworkObject(X_Asset* asset, int id, Vector3 position, int cloneFromID, bool isAvatar) override;
    void RaiseEndGame(GameEndTypes gameEndType, Faction winnerFaction) override;
};

}  // namespace tavrik
