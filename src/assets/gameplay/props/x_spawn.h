#pragma once

#include "assets/gameplay/props/x_interval.h"

namespace tavrik {

class SpawnParticleManager;

/// Makes copies of the assets that the creator stacked on it. Only the master client does.
class X_Spawn : public X_Interval, public IStartGame, public IRestoreSnapshot, public IMasterClientSwitch {
public:
    void OnStartGame() override { Activate(); }
    void OnEndGame() override { Deactivate(); }
    void OnRestoreSnapshot() override;
    void OnMasterClientSwitch(const RoomPlayer& newMaster) override;
    void Recycle() override;

private:
    void OnEnable() override;
    void DoIntervalAction() override;
    void Spawn(X_Asset& original);

    Ref<SpawnParticleManager> particles;
    bool checkedForParticles = false;
};

}  // namespace tavrik
