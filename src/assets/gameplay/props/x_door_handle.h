#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class ActionNote;

enum class DoorState { Closed, Open };

/// A door's state and lock. It swings away from whoever opens it.
class X_DoorHandle : public X_Power, public IRestoreSnapshot, public IRemove, public ILockable, public IPlaySave {
public:
    static void Describe(Fields<X_DoorHandle>& fields);

    std::vector<Ref<Collider>> doorColliders;  ///< Those that block while it is closed.
    bool isReverseOpenDirection = false;
    DoorState doorState = DoorState::Closed;
    Ref<ActionNote> doorActionNote;
    Ref<ActionNote> doorUnlockActionNote;

    void Init() override;
    /// Ignored while it is locked. The opener may be null, here and below.
    void OnDoorToggle(X_FactionAsset* opener, DoorState targetState);
    void OpenDoor(X_FactionAsset* opener);
    void CloseDoor(X_FactionAsset* opener);
    void ToggleDoorCollider(bool v);
    bool IsSharedUnlock() const;

    bool IsLockable() const override;
    void Lock() override { isLocked = true; }
    void Unlock() override { isLocked = false; }
    bool GetLock() const override { return isLocked; }
    std::shared_ptr<Texture> GetIcon() const override;
    std::string UnlockTipLocaKey() const override { return "Unlock this door?"; }

    void OnRestoreSnapshot() override;
    void OnRemove() override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void AddInteractionColliders();
    Task<> Swing();
    Task<> OpenAfterLoad();

    bool isLocked = false;
    Ref<X_FactionAsset> lastOpener;
    TaskHandle swing;  ///< Runs through the cooldown.
};

}  // namespace tavrik
