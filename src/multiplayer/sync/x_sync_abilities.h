#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Replays the start of a character's ability on the other clients.
class X_Sync_Abilities : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void StartAbility(int index, Vector2 movementInput);

    void RpcStartAbility(int index, Vector2 movementInput);
};

}  // namespace tavrik
