/*
 * Keeps a door's state and lock, and turns toggle requests into clips, sounds and collider
 * changes. OnDoorToggle records the wanted state and the opener; the Swing routine shows them and
 * waits, so requests made during the wait collapse into the last one. Restoring a snapshot closes
 * the door and resets its lock, while loading a play savegame, offline only, reads both back and
 * reopens an open door through the same routine.
 */
#include "assets/gameplay/props/x_door_handle.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_action_notes.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/preferences/preference_constants.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr float DoorCooldownDuration = 0.2f;
constexpr const char* DoorUnlockedKey = "IsUnlocked";

}  // namespace

TAVRIK_REGISTER(X_DoorHandle);

void X_DoorHandle::Describe(Fields<X_DoorHandle>& fields) {
    fields.Add("doorColliders", &X_DoorHandle::doorColliders);
    fields.Add("isReverseOpenDirection", &X_DoorHandle::isReverseOpenDirection);
}

void X_DoorHandle::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    AddInteractionColliders();
    ToggleDoorCollider(true);
    // The properties exist from here on, and IsLockable answers false as long as they are missing.
    LockableProperties = std::make_shared<tavrik::LockableProperties>();
}

void X_DoorHandle::AddInteractionColliders() {
    // An open door must still be found, to be closed.
    for (const Ref<Collider>& collider : doorColliders) {
        if (const auto leaf = collider.As<BoxCollider>()) {
            // The twin is a trigger and is not added to doorColliders, so ToggleDoorCollider
            // leaves it enabled while the blocking box is off. Colliders that are not boxes get no
            // twin.
            const auto reach = leaf->sceneObject->AddComponent<BoxCollider>();
            reach->SetTrigger(true);
            reach->SetCenter(leaf->Center());
            reach->SetSize(leaf->Size());
        }
    }
}

void X_DoorHandle::ToggleDoorCollider(bool v) {
    for (const Ref<Collider>& collider : doorColliders) {
        collider->SetEnabled(v);
    }
}

void X_DoorHandle::OnDoorToggle(X_FactionAsset* opener, DoorState targetState) {
    // doorState is the wanted state, which may be ahead of what is shown, so asking twice for the
    // same state does nothing.
    if (isLocked || targetState == doorState) {
        return;
    }
    doorState = targetState;
    lastOpener = opener;
    // A running swing reads doorState and lastOpener again when its wait ends, so only a resting
    // door needs a new one.
    if (!swing.IsRunning()) {
        swing = Swing();
    }
}

Task<> X_DoorHandle::Swing() {
    // A toggle during the cooldown takes effect at its end.
    for (std::optional<DoorState> shown; shown != doorState;) {
        // An empty value differs from both states, so the first round always plays. Opened at 0 s,
        // closed at 0.05 s and opened again at 0.1 s, the door finds its state unchanged at 0.2 s
        // and ends without a closing clip.
        shown = doorState;
        doorState == DoorState::Open ? OpenDoor(lastOpener) : CloseDoor(lastOpener);
        co_await Seconds(DoorCooldownDuration);
    }
}

void X_DoorHandle::OpenDoor(X_FactionAsset* opener) {
    doorState = DoorState::Open;
    const Transform& center = *Asset->Anatomy->bodyCenter;
    // Positive when the opener stands on the forward side of the door's centre, negative behind
    // it. At -2 the door plays OpenDoor0, or OpenDoor1 if reversed; without an opener it is 0,
    // which gives OpenDoor1 either way.
    const float side = opener ? Dot(opener->transform->Position() - center.Position(), center.Forward()) : 0;
    if (Asset->Anim->animator) {
        Asset->Anim->animator->ResetTrigger("CloseDoor");
    }
    Asset->Anim->Play((isReverseOpenDirection ? -side : side) < 0 ? "OpenDoor0" : "OpenDoor1");
    // Without an opener the door moves silently, as it does after loading.
    if (opener && Asset->Sound) {
        Asset->Sound->Play("open");
    }
    ToggleDoorCollider(false);
}

void X_DoorHandle::CloseDoor(X_FactionAsset* opener) {
    doorState = DoorState::Closed;
    Asset->Anim->Play("CloseDoor");
    if (opener && Asset->Sound) {
        Asset->Sound->Play("close");
    }
    ToggleDoorCollider(true);
}

bool X_DoorHandle::IsLockable() const {
    return LockableProperties && LockableProperties->IsActive();
}

bool X_DoorHandle::IsSharedUnlock() const {
    return LockableProperties && LockableProperties->ExchangeForAllPlayers();
}

std::shared_ptr<Texture> X_DoorHandle::GetIcon() const {
    return Item->icon;
}

void X_DoorHandle::OnRestoreSnapshot() {
    // A swing left in its cooldown would notice the change to Closed and play the closing clip and
    // sound.
    swing.Stop();
    doorState = DoorState::Closed;
    ToggleDoorCollider(true);
    // A lockable door is locked again at each restore, whatever was unlocked before.
    isLocked = IsLockable();
    if (TavrikHud::HasInteractives() && !doorActionNote) {
        doorActionNote = TavrikActionNotes::AddDoorNote(Asset);
        doorUnlockActionNote = TavrikActionNotes::AddDoorUnlockNote(Asset);
    }
}

void X_DoorHandle::OnRemove() {
    if (TavrikHud::HasInteractives()) {
        TavrikActionNotes::RemoveDoorNote(doorActionNote);
        TavrikActionNotes::RemoveDoorUnlockNote(doorUnlockActionNote);
    }
    doorActionNote = nullptr;
    doorUnlockActionNote = nullptr;
}

void X_DoorHandle::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    // Only the unlocked state is written, so a missing value stands for locked.
    isLocked ? saveAsset.RemoveValue(DoorUnlockedKey) : saveAsset.SaveValue(DoorUnlockedKey, true);
    saveAsset.SaveValue(TavrikPreferenceConstants::DoorStateKey, static_cast<int>(doorState));
}

void X_DoorHandle::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    // A door whose properties are not active loads as unlocked, whatever the savegame holds.
    isLocked = IsLockable() && saveAsset.LoadBool(DoorUnlockedKey) != true;
    const bool isOpen = saveAsset.LoadInt(TavrikPreferenceConstants::DoorStateKey) == static_cast<int>(DoorState::Open);
    doorState = isOpen ? DoorState::Open : DoorState::Closed;
    if (isOpen) {
        swing.Stop();
        // OnDoorToggle would refuse here, because doorState is Open already and the door may be
        // locked.
        swing = OpenAfterLoad();
    }
}

Task<> X_DoorHandle::OpenAfterLoad() {
    // The animator is reset while the game starts.
    co_await Seconds(0.1);
    lastOpener = nullptr;
    co_await Swing();
}

}  // namespace tavrik
