/*
 * Takes an asset through copying, pooling, removal, the return to its editor state and the saving
 * of play progress. `Kill` and the undo of a copy go through `X_Assets::RemoveAsset`, which calls
 * back into `OnRemove` before the asset is pooled. `Recycle` and `OnRestoreSnapshot` both put
 * layers and colliders back, since play may have changed them. The play record given to
 * `OnPlayLoad` is kept until `BeforeRestoreSnapshot` drops it.
 */
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_assets.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_selection.h"
#include "core/timing/routines.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/physics/collider.h"
#include "savegames/records/play_savegame.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {
namespace {

Task<> RemoveNextFrame(Ref<X_Asset> asset) {
    // Waiting a frame lets the code that called `Kill` finish with the asset still registered.
    co_await NextFrame();
    X_Assets::RemoveAsset(asset, false);
}

void SaveOrRemove(PlaySavegameAsset& record, const std::string& key, const auto& value, bool isPresent) {
    if (isPresent) {
        record.SaveValue(key, value);
    } else {
        // A record may already hold the key from an earlier save, so a value that no longer
        // applies has to be taken out, not just left unwritten.
        record.RemoveValue(key);
    }
}

}  // namespace

// Returns null while a tutorial runs, when a single asset is not selected, or when copying fails.
// A group clone is returned right after it is marked as saved: placing, dragging and undo are left
// to the caller.
Ref<X_Asset> X_Asset::Clone(bool autoStartDragging, bool isGroupClone, bool cloneWithNewHeight) {
    if (TavrikTutorialState::IsRunning || (!isGroupClone && !X_SelectAndDrag->IsSelected)) {
        return nullptr;
    }
    // Copying what is stacked on it clears the selection.
    const Ref<X_Asset> selected = TavrikSelection::SelectedAsset();
    const Ref<X_Asset> clone = X_Assets::CloneAsset(this, transform->Position(), slug);
    if (!clone) {
        return nullptr;
    }
    clone->IsSaved = true;
    if (isGroupClone) {
        return clone;
    }
    PlaceClone(*clone, cloneWithNewHeight);
    if (autoStartDragging) {
        TavrikSelection::StartDragging(clone, false);
    }
    if (selected) {
        // The undo step keeps ids and looks the assets up when it runs, so it does not hold on to
        // objects that may be gone by then. If the clone was dragged at once, `NoId` is stored in
        // place of the former selection.
        const int selectedAgain = autoStartDragging ? X_Assets::NoId : selected->id;
        AddAssetUndo(UndoDescriptionConstants::Copied, selected->Name, [cloneId = clone->id, selectedAgain] {
            X_Assets::RemoveAsset(X_Assets::GetAssetById(cloneId), false);
            TavrikSelection::SelectAsset(X_Assets::GetAssetById(selectedAgain));
        });
    }
    return clone;
}

void X_Asset::PlaceClone(X_Asset& clone, bool onTop) {
    const float height = onTop ? TavrikSelection::FindHeight(*this) : TavrikSelection::FindHoverDragHeight(clone);
    clone.transform->SetPosition(clone.transform->Position().WithY(height));
    // Lifts a clone that starts less than one unit above the original. With the original at 2 and
    // the clone at 2.3, the gap is 0.3 and the clone moves up 0.7 to 3. At 5 the gap is clamped to
    // 1 and it stays there.
    const float gap = Clamp01(clone.transform->Position().y - transform->Position().y);
    clone.transform->Move(Vector3::Up * (1 - gap));
    // A clone that began almost level with the original, or below it, takes its raised height as
    // `MinY`.
    if (gap < 0.1f) {
        clone.X_SelectAndDrag->MinY = clone.transform->Position().y;
    }
    AssetPose::Settle(clone);
}

void X_Asset::Recycle() {
    BeforeRecycle();
    AreCustomValuesLoaded = false;
    recycles.Call(&IRecycle::Recycle);
    // An asset without a rigid part gets the layer of one with a hitbox.
    SetLayer(GetAssetLayer(!Rigid || Rigid->HasHitbox), true);
    if (Collider) {
        Collider->SetEnabled(true);
    }
    if (Faction) {
        Faction->SetCustomFaction(std::nullopt);
    }
}

void X_Asset::Kill() {
    Routines::StartRoutine(RemoveNextFrame(this));
}

void X_Asset::OnRemove() {
    // `RemoveOneAsset` calls this for destroyed and pooled assets alike; routines stop first, so
    // none runs on while the components clean up.
    if (!IsDestroyed()) {
        StopAllRoutines();
        onRemoves.Call(&IRemove::OnRemove);
    }
}

void X_Asset::BeforeRestoreSnapshot() {
    X_Item::BeforeRestoreSnapshot();
    PlaySavegameAsset = nullptr;
}

void X_Asset::OnRestoreSnapshot() {
    if (IsDestroyed()) {
        return;
    }
    X_Item::OnRestoreSnapshot();
    IsSpawned = false;
    if (Rigid) {
        SetLayer(GetAssetLayer(Rigid->HasHitbox), true);
        // Has to follow the `SetLayer` call above, so that the head keeps its own layer for head
        // shots.
        if (CharacterAsset && CharacterAsset->HeadCollider && Rigid->HasHitbox) {
            CharacterAsset->HeadCollider->sceneObject->SetLayer(TavrikLayers::HeadShotLayer());
        }
    }
    if (Collider) {
        Collider->SetEnabled(true);
    }
    if (IsNonStatic()) {
        X_Assets::AddToNonStaticAssetsList(this);
    }
    InstantiateNetworkingIfNeeded();
    if (Faction) {
        Faction->Init();
        Faction->UpdateSelectionCircle();
    }
}

bool X_Asset::IsNonStatic() const {
    return (Rigid && Rigid->IsMovable()) || (Move && Move->IsDriven()) || Health || FactionAsset || GetPickedUp ||
           (Portal && IsNotCompositeAssets());
}

// An avatar is left out even if it has health or can move, but a lockable asset is saved in any
// case. An avatar with `Health` gives false; with `Lockable` as well it gives true.
bool X_Asset::IsPlaySaved() const {
    const bool isAvatar = CharacterAsset && CharacterAsset->Avatar;
    const bool changes = (Rigid && Rigid->IsMovable()) || Health || GetMounted || GetPickedUp ||
                         (Move && Move->IsDriven()) || (CharacterAsset && CharacterAsset->Custom);
    return (changes && !isAvatar) || Lockable;
}

void X_Asset::OnPlaySave(tavrik::PlaySavegameAsset& saveAsset) {
    saveAsset.Slug = slug;
    saveAsset.Id = id;
    if (DoorHandle) {
        SaveOrRemove(saveAsset, "IsUnlocked", true, !DoorHandle->GetLock());
    }
    SaveOrRemove(saveAsset, "IsSpawned", true, IsSpawned);
    SaveOrRemove(saveAsset, "ClonedFromId", ClonedFromId.value_or(0), ClonedFromId.has_value());
    playSaves.Call(&IPlaySave::OnPlaySave, saveAsset);
}

void X_Asset::OnPlayLoad(const tavrik::PlaySavegameAsset& saveAsset) {
    // The components read from a copy that the asset owns, so the caller's record need not outlive
    // this call.
    const auto record = std::make_shared<tavrik::PlaySavegameAsset>(saveAsset);
    PlaySavegameAsset = record;
    playSaves.Call(&IPlaySave::OnPlayLoad, *record);
}

}  // namespace tavrik
