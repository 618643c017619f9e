/*
 * Clones the assets stacked on its equipment holders each time the inherited interval elapses.
 * Enabling, the start and end of the game and a change of master switch the timer, but the action
 * itself checks again that this client is the master and the game is running. Each clone is placed
 * at a free spot and may get a particle effect.
 */
#include "assets/gameplay/props/x_spawn.h"

#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_equipment_holder.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/room_player.h"
#include "world/effects/spawn_effects.h"

namespace tavrik {
namespace {

constexpr float SpawnEffectLift = 0.3f;

}  // namespace

TAVRIK_REGISTER(X_Spawn);

void X_Spawn::OnEnable() {
    X_Interval::OnEnable();
    TavrikGameState::IsRunning() ? Activate() : Deactivate();
}

void X_Spawn::OnMasterClientSwitch(const RoomPlayer& newMaster) {
    // Only the client that has become master adjusts its timer, and Activate makes it count a full
    // interval from here.
    if (newMaster.IsLocal()) {
        TavrikGameState::IsRunning() && sceneObject->IsActiveInHierarchy() ? Activate() : Deactivate();
    }
}

void X_Spawn::OnRestoreSnapshot() {
    TavrikObjectRegistry::AddToEquipmentHolderAssetsList(Asset);
}

void X_Spawn::Recycle() {
    X_Interval::Recycle();
    TavrikObjectRegistry::RemoveFromEquipmentHolderAssetsList(Asset);
}

void X_Spawn::DoIntervalAction() {
    // An asset without health counts as able to act.
    const bool canAct = sceneObject->IsActiveInHierarchy() && (!Asset->Health || Asset->Health->IsAbleToAct());
    if (!canAct || !TavrikNetwork::IsMasterClient() || !TavrikGameState::IsRunning()) {
        return;
    }
    for (const Ref<X_EquipmentHolder>& holder : Asset->Anatomy->allEquipmentHolders) {
        // Walks over a copy of the list, so that changes to the holder's items during cloning
        // cannot invalidate the loop. Empty entries are skipped.
        for (const Ref<X_Asset>& stacked : std::vector(holder->stackedItems)) {
            if (stacked) {
                Spawn(*stacked);
            }
        }
    }
}

void X_Spawn::Spawn(X_Asset& original) {
    // The flag is set even when nothing is found, so the children are searched once and not at
    // every spawn.
    if (!std::exchange(checkedForParticles, true)) {
        particles = Asset->GetComponentInChildren<SpawnParticleManager>();
    }
    const Ref<Transform> origin = Asset->Anatomy->spawnPosition;
    const Vector3 spot = original.Transform->GetFreeSpawnpoint((origin ? *origin : *Asset->transform).Position(), true);
    const Ref<X_Asset> clone = TavrikObjectRegistry::CloneAsset(&original, spot, original.slug, -1);
    if (!clone) {
        return;
    }
    clone->IsSaved = false;
    if (particles) {
        // Placed and coloured before it plays, since one manager serves all the clones in turn.
        particles->transform->SetPosition(spot + Vector3::Up * SpawnEffectLift);
        particles->SetColor(clone->mainColor);
        particles->Play();
        particles->PlaySoundAtCurrentPosition();
    }
}

}  // namespace tavrik
