#pragma once

#include "assets/gameplay/props/x_door_handle.h"

namespace tavrik {

/// Lets a character open and close doors.
class X_DoorInteraction : public X_Power, public IRestoreSnapshot {
public:
    /// On every client.
    void RequestToggleDoor(X_Asset* targetDoor, int openerId, DoorState targetState);
    /// Tells the character's own listeners.
    virtual void ToggleDoor(X_Asset* targetDoor);

    void OnRestoreSnapshot() override { StopAllRoutines(); }
};

}  // namespace tavrik
