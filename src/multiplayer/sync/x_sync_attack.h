#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

/// Streams where an armed asset aims, and passes on its attacks, hits, shots and weapons.
class X_Sync_Attack : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    // The slugs of the weapons it held at first; empty for none.
    std::string InitialWeapon;
    std::string InitialWeaponLeft;
    Vector3 SyncAimDirection;      ///< The owner's aim, smoothed.
    bool IsInitialSynced = false;  ///< No choice of weapons is waiting for its round.

    void Init() override;
    void InitialSync(RoomPlayer player) override;
    void StartAttack();
    void EndAttack();
    void DealDamage(int hitAssetID, Vector3 direction, float damageMulti, float forceMulti);
    void ShootProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime);
    void SyncWeapons();
    void EquipDefaultWeapons();

    void RpcStartAttack();
    void RpcEndAttack();
    void RpcDealDamage(int hitAssetID, Vector3 direction, float damageMulti, float forceMulti);
    void RpcShootProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime);
    Task<> RpcWeaponSync(std::string right, std::string left, int roundId);
    void RpcInitialWeapon(const std::string& right, const std::string& left);

protected:
    void Send(RoomStream& stream) override;
    void Recieve(RoomStream& stream) override;
    void FixedUpdate() override;

private:
    Vector3 recievedAimDirection;
};

}  // namespace tavrik
