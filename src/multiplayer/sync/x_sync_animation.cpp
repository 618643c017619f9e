/*
 * Carries a character's animation, a vehicle's driving and an aircraft's engine speed to the
 * copies on other clients. Within each class, Send and Recieve must handle the same values in the
 * same order. A vehicle's received input is only stored; FixedUpdate applies it while the remote
 * engine runs, and lets the vehicle rest when there is no driver to follow. A jump is a single
 * event, so it travels as a call and not in the stream.
 */
#include "multiplayer/sync/x_sync_animation.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_fly_aircraft.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "engine/physics/physics_body.h"
#include "game/play/game_manager.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Animation);
TAVRIK_REGISTER(X_Sync_Vehicle);
TAVRIK_REGISTER(X_Sync_Aircraft);

namespace {

const RemoteCalls animationCalls{{"RpcJump", &X_Sync_Animation::RpcJump, SentBy::Owner, IfEarly::Drop}};

}  // namespace

// The character's animation.

bool X_Sync_Animation::IsNeededOnAsset(X_Asset& asset) {
    return asset.CharacterAsset.IsAlive();
}

// Whether it writes follows from the asset alone, which is the same on every client.
void X_Sync_Animation::Send(RoomStream& stream) {
    const Ref<X_Asset_Animation> animation = asset->Anim;
    if (!animation) {
        return;
    }
    stream.Write(animation->WrittenFloat("Forward"));
    stream.Write(animation->WrittenFloat("PosX"));
    stream.Write(animation->WrittenFloat("PosY"));
    stream.Write(animation->CurrentAnimatorBool);
}

void X_Sync_Animation::Recieve(RoomStream& stream) {
    const Ref<X_Asset_Animation> animation = asset->Anim;
    if (!animation) {
        return;
    }
    const float* forward = stream.Read<float>();
    const float* posX = stream.Read<float>();
    const float* posY = stream.Read<float>();
    const std::string* weapon = stream.Read<std::string>();
    // All four values are read before any is used, so an incomplete update leaves the animation as
    // it was.
    if (!forward || !posX || !posY || !weapon) {
        return;
    }
    animation->Run(*forward);
    if (const Ref<X_CharacterAsset> character = asset->CharacterAsset) {
        animation->SetFloatAnimator("PosX", *posX);
        animation->SetFloatAnimator("PosY", *posY);
        animation->SetWeaponAnimationFlag(*weapon);
        if (character->CharacterMove) {
            character->CharacterMove->SetNetWorkPlayerLayer(*posX, *posY);
        }
    }
}

void X_Sync_Animation::Jump() {
    Rpc("RpcJump", RpcTarget::Others);
}

void X_Sync_Animation::RpcJump() {
    if (!IsInit || !asset->Jump) {
        return;
    }
    if (asset->Anatomy) {
        // The copy may still count as airborne here when the owner jumps again, so it is put on
        // the ground first.
        asset->Anatomy->SetIsGrounded(true);
    }
    // The copy is not this client's player asset, so it does not send the jump again.
    asset->Jump->StartJump();
}

// A vehicle's driving.

bool X_Sync_Vehicle::IsNeededOnAsset(X_Asset& asset) {
    const Ref<X_VehicleAsset> vehicle = asset.VehicleAsset;
    return vehicle && (vehicle->CarController || vehicle->TankController);
}

void X_Sync_Vehicle::Init() {
    // The base class fills in asset, which the next lines use.
    X_Sync::Init();
    carController = asset->VehicleAsset->CarController;
    tankController = asset->VehicleAsset->TankController;
    body = asset->GetComponent<PhysicsBody>();
    if (body) {
        // One of three wakers. The others are a Refresh of the network object and a received
        // update with the engine on.
        body->woken.Add(this, &X_Sync_Vehicle::Wake);
    }
    // On first setup this runs before the network object has read its owner, so IsMine is still
    // false and the controls start switched off. FixedUpdate corrects that for a local driver.
    ApplyControl();
}

void X_Sync_Vehicle::Wake() {
    SetResting(false);
}

bool X_Sync_Vehicle::MayRest() const {
    // Offline or outside a room there is no remote driver to wait for, so it may rest at once. In
    // a room the body must be asleep first, and a vehicle without a body keeps stepping.
    return RoomClient::OfflineMode() || !RoomClient::InRoom() || (body && body->IsAsleep());
}

void X_Sync_Vehicle::ApplyControl() {
    // Simulating a vehicle is not the same as driving it. For a parked car that no player holds,
    // networking->IsMine can be true on a client, yet isMine is false and the controls stay off.
    isMine = networking->IsMine && networking->IsPlayer;
    if (carController) {
        // The car is told only when the answer changes, though this runs on each physics step.
        if (carController->CanControl() != isMine) {
            carController->SetControlsEnabled(isMine);
        }
    } else if (tankController) {
        tankController->canControl = isMine;
    }
}

void X_Sync_Vehicle::FixedUpdate() {
    if (!IsInit || !GameManager::IsRunning() || !networking) {
        return;
    }
    ApplyControl();
    // A local driver's input goes straight to the controller, so the stored remote values must not
    // overwrite it.
    if (isMine) {
        return;
    }
    // Only another client's car has a driver to follow; one that nobody drives parks as before.
    const bool follows = !networking->IsMine && engineOn;
    // Once it has let go of a driver, the same step would change nothing until one of its wakers comes.
    const bool rests = !follows && MayRest();
    if (carController) {
        // Called even when there is nobody to follow, so that the controller learns to let go. The
        // input is passed on only while following.
        carController->FollowDriver(follows, engineOn);
        if (follows) {
            carController->SetInput(gasInput, brakeInput, steerInput);
        }
    } else if (tankController) {
        tankController->FollowDriver(follows, engineOn, lightsOn);
        if (follows) {
            tankController->gasInput = gasInput;
            tankController->brakeInput = brakeInput;
            tankController->steerInput = steerInput;
        }
    }
    // Comes after FollowDriver, so that the step which releases the driver has run before the
    // steps stop. If the remote engine goes off while the car still rolls, it keeps stepping until
    // the body sleeps.
    if (rests) {
        SetResting(true);
    }
}

void X_Sync_Vehicle::Send(RoomStream& stream) {
    float gas = 0;
    float brake = 0;
    float steer = 0;
    if (carController) {
        carController->GetInput(gas, brake, steer);
    } else if (tankController) {
        gas = tankController->gasInput;
        brake = tankController->brakeInput;
        steer = tankController->steerInput;
    }
    stream.Write(gas);
    stream.Write(brake);
    stream.Write(steer);
    if (carController) {
        stream.Write(!carController->IsEngineOff());
        // A car sends no lights. The placeholder keeps its layout the same as a tank's: three
        // floats, then two flags.
        stream.Write(false);
    } else if (tankController) {
        // An engine that is still starting counts as on, so the copies begin to follow without
        // waiting for it to run.
        stream.Write(tankController->engineRunning || tankController->engineStarting);
        stream.Write(tankController->headLightsOn);
    }
}

void X_Sync_Vehicle::Recieve(RoomStream& stream) {
    // An input of 1.7 is stored as 1, -3 as -1, and NaN or infinity as 0. If a value is missing,
    // the inputs read before it stay updated and the rest keep their last values.
    for (float* input : {&gasInput, &brakeInput, &steerInput}) {
        const float* value = stream.Read<float>();
        if (!value) {
            return;
        }
        // A peer's value drives only this copy's wheels and sound, within a pedal's and a wheel's reach.
        *input = std::isfinite(*value) ? std::clamp(*value, -1.0f, 1.0f) : 0;
    }
    for (bool* flag : {&engineOn, &lightsOn}) {
        const bool* value = stream.Read<bool>();
        if (!value) {
            return;
        }
        *flag = *value;
    }
    // A running engine is a driver to follow; the rest matters only then.
    if (engineOn) {
        Wake();
    }
}

// An aircraft's engine.

bool X_Sync_Aircraft::IsNeededOnAsset(X_Asset& asset) {
    // The cast gives null for no vehicle and for one that is not an aircraft. Send and Recieve
    // rely on this test when they cast without checking.
    const auto* aircraft = dynamic_cast<X_Aircraft*>(asset.VehicleAsset.Get());
    return aircraft && aircraft->Fly;
}

void X_Sync_Aircraft::Send(RoomStream& stream) {
    stream.Write(static_cast<X_Aircraft&>(*asset->VehicleAsset).Fly->engineSpeed);
}

void X_Sync_Aircraft::Recieve(RoomStream& stream) {
    if (const float* speed = stream.Read<float>()) {
        static_cast<X_Aircraft&>(*asset->VehicleAsset).Fly->engineSpeed = *speed;
    }
}

}  // namespace tavrik
