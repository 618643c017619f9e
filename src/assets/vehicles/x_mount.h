#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"
#include "core/types/faction.h"

namespace tavrik {

class ActionNote;
class X_CharacterAsset;

/// The rider's side of a ride: a character finds it among its parts.
class X_Mount : public X_Power, public IPlaySave, public ILateUpdate, public IRestoreSnapshot, public IRemove {
public:
    static constexpr const char* MountedOnIdKey = "MountedOnId";

    Ref<X_FactionAsset> MountedOnAsset;
    Faction dismountedFaction = Faction::Neutral;

    bool IsMountingAllowed(X_Asset* toMountOn) const;
    /// Asks the room to seat this rider, when it may ride and is this client's.
    void RequestMount(X_Asset* toMountOn);
    /// Seats the rider here. The room has decided; nothing is checked again.
    virtual void Mount(X_FactionAsset* toMountOn);
    /// Waits for the asset of that id to be made, and then seats the rider on it.
    void MountWithId(int id);
    virtual void DismountMe();
    virtual void Dismount(X_FactionAsset* toDismountFrom, bool setAtDismountPosition);

    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;
    void LateUpdateMe() override;
    void OnRestoreSnapshot() override;
    void OnRemove() override;

private:
    Task<> MountWithIdRoutine(int id);

    TaskHandle mountWithId;
};

/// The ridden side: a seat, a way off, and the note that offers the ride.
class X_GetMounted : public X_Power, public IRestoreSnapshot, public IDead, public IRemove {
public:
    static void Describe(Fields<X_GetMounted>& fields);

    Ref<Transform> MountTransform;
    Ref<Transform> DismountTransform;
    bool IsBeingMounted = false;
    Ref<X_CharacterAsset> MountedByAsset;
    Ref<Component> actionNote;

    /// Also takes its note.
    void Init() override;
    void OnRestoreSnapshot() override;
    void OnDead() override;
    void OnRemove() override;
    virtual void DismountFromMe();
    /// Lets the mount settle once its rider is off.
    Task<> OnDismountFrom();
};

}  // namespace tavrik
