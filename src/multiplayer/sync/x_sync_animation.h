#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

class PhysicsBody;
class TankController;
class X_Drive_Car;

/// Streams what makes a character's copy move as the character does: its run, its sideways and upward animator values
/// and its weapon's flag; and passes its jumps on.
class X_Sync_Animation : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    /// By the client whose player asset jumps.
    void Jump();
    void RpcJump();

protected:
    void Send(RoomStream& stream) override;
    void Recieve(RoomStream& stream) override;
};

/// A car's or a tank's copy takes its driver's gas, brake and steering, engine and lights: its wheels turn and it
/// sounds as the driver's, while its place follows the driver's transform and it pushes nothing itself. Whoever drives
/// it uses its own controls.
///
/// One that nobody drives rests, its fixed step set aside, outside an online room or while its body sleeps. What it
/// follows wakes it: a change of owner, a driver's engine in the stream, or its body waking. Its stream goes on.
class X_Sync_Vehicle : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    void Init() override;
    /// Takes up the fixed step again.
    void Wake();

    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    bool engineOn = false;
    bool lightsOn = false;
    bool IsMineToDrive() const { return isMine; }

protected:
    void FixedUpdate() override;
    void Send(RoomStream& stream) override;
    void Recieve(RoomStream& stream) override;

private:
    void ApplyControl();
    bool MayRest() const;

    bool isMine = false;
    Ref<PhysicsBody> body;
    Ref<X_Drive_Car> carController;
    Ref<TankController> tankController;
};

/// An aircraft's engine speed, which turns its rotors and lights its burners on every client.
class X_Sync_Aircraft : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

protected:
    void Send(RoomStream& stream) override;
    void Recieve(RoomStream& stream) override;
};

}  // namespace tavrik
