#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

struct Collision;

/// On a player's asset: asks for the loose things that it pushes or hits, so that this client simulates them.
class X_Sync_PhysicalInteraction : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void RequestOwnership(const Collision& collision);
    void RequestOwnership(X_Asset* physicalAsset);

protected:
    void FixedUpdate() override;

private:
    bool CanRequest(X_Asset* other) const;

    Vector3 lastVelocity;
};

}  // namespace tavrik
