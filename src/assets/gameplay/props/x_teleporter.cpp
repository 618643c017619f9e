/*
 * Moves characters between two linked portals. The trigger reports the local player's character to
 * the portal it entered, which asks its sister to fetch it; the sister places the character,
 * informs networking and camera, and remembers the arrival so that it is not sent straight back. A
 * lock or unlock is copied to the sister, and the portal initialised later takes over the lock
 * properties of the earlier one.
 */
#include "assets/gameplay/props/x_teleporter.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_sound.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/tavrik_camera.h"
#include "core/facades/tavrik_action_notes.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_world.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_transform.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

/// Degrees a second.
constexpr float ROTATE_SPEED = 10;
constexpr const char* PortalUnlockedKey = "IsUnlocked";

}  // namespace

TAVRIK_REGISTER(X_TeleportTrigger);
TAVRIK_REGISTER(X_Teleporter);

void X_TeleportTrigger::OnOverlapBegan(Collider& other) {
    const auto character = other.GetComponent<X_CharacterAsset>();
    // Only the client that plays the character passes this test, so the other clients do not start
    // the same teleport.
    if (Teleporter && TavrikGameState::IsRunning() && character && character->Controls &&
        character->Controls->IsCurrentlyPlayedByMe) {
        Teleporter->NotifyPlayerEnter(*character);
    }
}

void X_Teleporter::Describe(Fields<X_Teleporter>& fields) {
    fields.Base<X_Asset>();
    fields.Add("rotatingCircle", &X_Teleporter::rotatingCircle);
    fields.Required("teleportTrigger", &X_Teleporter::teleportTrigger);
}

void X_Teleporter::Init() {
    if (IsInit) {
        return;
    }
    X_Asset::Init();
    // Until this is set the trigger ignores overlaps.
    teleportTrigger->Teleporter = this;
    // Sharing the pointer gives both portals one set of properties. If the sister has none yet,
    // this portal makes them and the sister finds them in its own Init.
    if (const auto sister = SisterPortal(); sister && sister->LockableProperties) {
        LockableProperties = sister->LockableProperties;
    } else if (!LockableProperties) {
        LockableProperties = std::make_shared<tavrik::LockableProperties>();
    }
}

Ref<X_Teleporter> X_Teleporter::SisterPortal() const {
    if (!Composites) {
        return nullptr;
    }
    // The parent looks to its first composite and the child to its parent, so each finds the
    // other. The result is null if that asset is no teleporter.
    const auto other = Composites->IsParentWithComposites() ? Composites->Composites[0] : Composites->CompositeParent;
    const Ref<X_Teleporter> sister = other ? other->GetComponent<X_Teleporter>() : nullptr;
    return sister == this ? nullptr : sister;
}

void X_Teleporter::Update() {
    if (isLocked) {
        return;
    }
    if (rotatingCircle) {
        rotatingCircle->RotateAround(rotatingCircle->Position(), Vector3::Up, ROTATE_SPEED * Clock::DeltaTime());
    }
    // An arrival is released once it is gone or farther away than the portal's width. If that
    // width is 2, a character at 1.5 is still held and one at 2.1 may travel again.
    std::erase_if(currentLockedPlayers, [&](const Ref<X_CharacterAsset>& character) {
        return !character ||
               Distance(character->transform->Position(), transform->Position()) > Anatomy->GetCachedMaxWidthBounds();
    });
}

void X_Teleporter::NotifyPlayerEnter(X_CharacterAsset& character) {
    // A character that has just arrived here overlaps this trigger without having walked in, and
    // would bounce between the portals without this check. The lock is tested by the sister.
    if (const auto sister = SisterPortal(); sister && !currentLockedPlayers.contains(&character)) {
        sister->NotifyTeleport(character);
    }
}

void X_Teleporter::NotifyTeleport(X_CharacterAsset& character) {
    if (isLocked) {
        return;
    }
    const Vector3 here = transform->Position();
    // A provisional place: culling and the terrain height below are worked out for the character
    // at its destination.
    character.transform->SetPosition(here);
    // Entered before control returns to the caller, so that this portal's trigger already finds
    // the character listed.
    currentLockedPlayers.emplace(&character);
    const X_Controls* controls = character.Controls;
    // First, because a culled portal has no floor to stand on.
    if (controls && controls->IsCurrentlyPlayed) {
        TavrikObjectRegistry::CheckAssetCulling();
    }
    // Raises the character to the ground but never lowers it: a portal at height 3 gives 5 over
    // ground at 5, and 3 over ground at 1.
    const Vector3 arrival = here.WithY(std::max(here.y, TavrikGameWorld::GetHeightOnTerrain(&character)));
    character.transform->SetPosition(arrival);
    if (character.Networking && character.Networking->Transform) {
        // Sends the corrected arrival, not the provisional place.
        character.Networking->Transform->Teleport(arrival, character.transform->Rotation());
    }
    // The camera belongs to the local player, so characters played on other clients must not move
    // it.
    if (controls && controls->IsCurrentlyPlayedByMe) {
        Cameras::ActiveTavrikCamera->Teleport();
        TavrikObjectRegistry::RefreshAsyncInstantiation(&character);
    }
    if (Sound) {
        Sound->Play("teleport");
    }
    if (Particles) {
        Particles->Play("Teleport");
    }
}

bool X_Teleporter::IsLockable() const {
    return LockableProperties && LockableProperties->IsActive();
}

void X_Teleporter::Lock() {
    SetLocked(true);
}

void X_Teleporter::Unlock() {
    SetLocked(false);
}

void X_Teleporter::SetLocked(bool locked) {
    // Set before the sister is told, because her Sync reads this value back. Sync writes the field
    // directly instead of calling SetLocked, so the two do not call each other endlessly.
    isLocked = locked;
    if (const auto sister = SisterPortal()) {
        sister->Sync();
    }
}

void X_Teleporter::Sync() {
    if (const auto sister = SisterPortal()) {
        isLocked = sister->isLocked;
    }
}

void X_Teleporter::OnRestoreSnapshot() {
    X_Asset::OnRestoreSnapshot();
    // Locks the portal again at each restore if its properties are active, and opens it otherwise.
    isLocked = IsLockable();
    if (TavrikHud::HasInteractives() && !UnlockActionNote) {
        UnlockActionNote = TavrikActionNotes::AddDoorUnlockNote(this);
    }
}

void X_Teleporter::OnRemove() {
    X_Asset::OnRemove();
    if (TavrikHud::HasInteractives()) {
        TavrikActionNotes::RemoveDoorUnlockNote(UnlockActionNote);
    }
    UnlockActionNote = nullptr;
}

void X_Teleporter::Recycle() {
    X_Asset::Recycle();
    // A recycled portal must not hold back characters from its earlier use.
    currentLockedPlayers.clear();
}

void X_Teleporter::OnPlaySave(tavrik::PlaySavegameAsset& saveAsset) {
    X_Asset::OnPlaySave(saveAsset);
    if (TavrikNetwork::OfflineMode()) {
        // The key is present only for an open portal; its absence means locked when loading.
        isLocked ? saveAsset.RemoveValue(PortalUnlockedKey) : saveAsset.SaveValue(PortalUnlockedKey, true);
    }
}

void X_Teleporter::OnPlayLoad(const tavrik::PlaySavegameAsset& saveAsset) {
    X_Asset::OnPlayLoad(saveAsset);
    // A portal that asks no price could never be opened again.
    if (TavrikNetwork::OfflineMode()) {
        // Lockable with the key saved as true gives open, lockable without the key gives locked,
        // and not lockable gives open in both cases.
        isLocked = IsLockable() && saveAsset.LoadBool(PortalUnlockedKey) != true;
    }
}

}  // namespace tavrik
