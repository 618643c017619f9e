#pragma once

#include "core/facades/facade.h"
#include "core/types/faction.h"
#include "core/types/game_end_types.h"
#include "engine/math/vector.h"

namespace tavrik {

class X_Asset;

/// The room that the game runs in. Playing alone is a room too, an offline one.
class TavrikNetwork : public Facade<TavrikNetwork> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// The room's shared clock, in seconds.
        virtual double Time() = 0;
        virtual bool OfflineMode() = 0;
        virtual void SetOfflineMode(bool offline) = 0;
        virtual bool IsMasterClient() = 0;
        /// The local client's network object exists.
        virtual bool IsClientInitialized() = 0;

        /// Has the other clients make an asset that was just added here.
        virtual void InstantiateNetworkObject(X_Asset* asset, int id, Vector3 position, int cloneFromID,
                                              bool isAvatar) = 0;
        /// Tells every client that the game has ended.
        virtual void RaiseEndGame(GameEndTypes gameEndType, Faction winnerFaction) = 0;
    };

    static double Time() { return Installed().Time(); }
    static bool OfflineMode() { return Installed().OfflineMode(); }
    static void SetOfflineMode(bool offline) { Installed().SetOfflineMode(offline); }
    static bool IsMasterClient() { return Installed().IsMasterClient(); }
    static bool IsClientInitialized() { return Installed().IsClientInitialized(); }

    static void InstantiateNetworkObject(X_Asset* asset, int id, Vector3 position, int cloneFromID, bool isAvatar) {
        Installed().InstantiateNetworkObject(asset, id, position, cloneFromID, isAvatar);
    }
    static void RaiseEndGame(GameEndTypes gameEndType, Faction winnerFaction) {
        Installed().RaiseEndGame(gameEndType, winnerFaction);
    }
};

}  // namespace tavrik
