/*
 * Keeps the items put into one point of an asset, either as a stack of inactive assets or as a
 * single item docked in a hand. Equip is the common way in: a finished drag, a loaded save and a
 * cloned stack all pass through it. The two Unequip overloads are the way out, one restoring the
 * item's place in the scene and then calling the other for the bookkeeping. Saved stacks and undo
 * steps refer to items by id, and find a holder by its position in the asset's
 * allEquipmentHolders, so that order has to stay stable.
 */
#include "assets/parts/x_equipment_holder.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_selection.h"
#include "core/types/gui_state.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

TAVRIK_REGISTER(X_EquipmentHolder);

void X_EquipmentHolder::Describe(Fields<X_EquipmentHolder>& fields) {
    fields.Add("equipHolderType", &X_EquipmentHolder::equipHolderType);
}

void X_EquipmentHolder::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // The renderer is switched off but still referenced, so HasMarker goes on reporting it.
    marker = GetComponent<Renderer>();
    if (marker) {
        marker->SetEnabled(false);
    }
}

void X_EquipmentHolder::RestoreStacks(X_Asset& asset) {
    if (!asset.SavegameAsset) {
        return;
    }
    // A copy, so that nothing Equip sets off can change the list while it is walked.
    const std::vector<SaveGameEquipmentHolder> saved = asset.SavegameAsset->savedEquipmentHolders;
    const std::vector<Ref<X_EquipmentHolder>>& holders = asset.Anatomy->allEquipmentHolders;
    // Saved stacks and holders are paired by position, and a surplus on either side is ignored:
    // with three saved stacks and two holders, the first two are restored.
    for (std::size_t index = 0; index < std::min(saved.size(), holders.size()); ++index) {
        // Restoring an item has made it active, even if it is still listed here.
        holders[index]->stackedItems.clear();
        for (const int id : saved[index].savedStackedItems) {
            // An id that leads back to the asset itself is refused too, as it would be stacked
            // inside itself.
            if (const Ref<X_Asset> item = X_Assets::GetAssetById(id); item && item != &asset) {
                holders[index]->Equip(*item);
            } else {
                Logging::Log("Equipment is null!", LogLevel::Warning);
            }
        }
    }
}

void X_EquipmentHolder::CopyStackOf(const X_EquipmentHolder& source) {
    // Walks a copy of the stack, since Equip appends to stackedItems and would invalidate the loop
    // if source were this very holder.
    for (X_Asset* item : std::vector(source.stackedItems)) {
        if (!item || !X_Assets::GetAssetById(item->id)) {
            Logging::Log("equipment is null!", LogLevel::Warning);
        } else if (const Ref<X_Asset> copy = X_Assets::CloneAsset(item, Asset->transform->Position(), item->slug)) {
            // A copy made outside build mode is marked as not saved, whatever the item it came
            // from says.
            copy->IsSaved = item->IsSaved && GuiPhase::IsBuildMode();
            Equip(*copy);
        }
    }
}

EquipType X_EquipmentHolder::CheckEquipmentMatchWithOther(const X_Asset& other) const {
    const bool fits = other.Equipping && std::ranges::count(other.Equipping->EquipType, equipHolderType) > 0;
    // Only a hand can be full. A Handgrab holder with an item answers None even to a fitting
    // asset, while a slingshot or spawner goes on accepting.
    return fits && !(equipHolderType == EquipType::Handgrab && handgrabItem) ? equipHolderType : EquipType::None;
}

void X_EquipmentHolder::ShowEquipmentCircleOnOff(bool on) {
    if (on && !equipmentCircle) {
        CreateEquipmentCircle();
    }
    if (equipmentCircle) {
        TavrikSelection::SwitchEquipmentCircle(*equipmentCircle, on);
    }
}

void X_EquipmentHolder::CreateEquipmentCircle() {
    equipmentCircle = TavrikSelection::CreateEquipmentCircle(*this);
}

void X_EquipmentHolder::RemoveEquipmentCircle() {
    // The member is nulled before the call, so when OnDestroy follows OnRemove the same circle is
    // not handed over twice.
    TavrikSelection::RemoveEquipmentCircle(std::exchange(equipmentCircle, nullptr));
}

bool X_EquipmentHolder::Equip(X_Asset& equipment) {
    TavrikSelection::ForgetLastDrag();
    if (std::ranges::count(stackedItems, Ref(&equipment)) > 0) {
        return false;
    }
    if (equipHolderType == EquipType::Slingshot || equipHolderType == EquipType::Spawner) {
        stackedItems.emplace_back(&equipment);
        // The scale is set at once and also as the animation's target, so the two agree on
        // CreatedScale.
        equipment.transform->SetLocalScale(equipment.Transform->CreatedScale);
        equipment.Transform->SetTargetScaleAnimated(equipment.Transform->CreatedScale);
        equipment.Equipping->IsEquipped = true;
        equipment.sceneObject->SetActive(false);
    } else if (equipHolderType == EquipType::Handgrab) {
        handgrabItem = &equipment;
        // Physics and collisions go off before the item is moved into the hand, so that it neither
        // falls nor pushes against what it overlaps there.
        equipment.Rigid->SetKinematic(true);
        equipment.Collider->SetEnabled(false);
        equipment.transform->SetPose(transform->Position(), transform->Rotation());
        equipment.Equipping->DockAtEquipmentHolder(this);
    }
    equipment.OnEquip();
    TavrikSelection::SelectAsset(nullptr);
    X_Assets::SetActivatedEquipmentHolder(nullptr);
    return true;
}

void X_EquipmentHolder::EquipDropped(X_Asset& equipment) {
    if (!Equip(equipment)) {
        return;
    }
    // The step captures ids and an index instead of references, and looks both assets up again
    // when it runs. If either is gone the unequipping is skipped, but the captured poses are still
    // restored, after the item is active again.
    const auto undo = [ownerId = Asset->id, index = IndexInAsset(), id = equipment.id,
                       poses = TavrikSelection::PosesBeforeDrag()] {
        const Ref<X_Asset> owner = X_Assets::GetAssetById(ownerId), item = X_Assets::GetAssetById(id);
        if (owner && item) {
            owner->Anatomy->allEquipmentHolders.at(index)->Unequip(*item, item->Transform->CreatedScale);
        }
        std::ranges::for_each(poses, &AssetPose::Restore);
    };
    SaveGameController::RegisterEdit();
    AddAssetUndo(UndoDescriptionConstants::SpawnerAdd, equipment.Name, undo);
}

std::size_t X_EquipmentHolder::IndexInAsset() const {
    const auto& holders = Asset->Anatomy->allEquipmentHolders;
    // For a holder that is not in the list this gives the list's size, which the at() in the undo
    // step answers with an exception.
    return std::ranges::find_if(holders, [this](const auto& holder) { return holder == this; }) - holders.begin();
}

void X_EquipmentHolder::Unequip(X_Asset& equipment, Vector3 scale) {
    // Only a hand item was docked and lost its collider, so only that one gets them undone.
    // Stacked items go straight on to scale and activation.
    if (handgrabItem == &equipment) {
        handgrabItem = nullptr;
        equipment.Equipping->DockAtEquipmentHolder(nullptr);
        equipment.Collider->SetEnabled(true);
    }
    equipment.transform->SetLocalScale(scale);
    equipment.Transform->SetTargetScaleAnimated(scale);
    equipment.sceneObject->SetActive(true);
    // Comes last, so that OnUnequip finds the item active and at its new scale.
    Unequip(equipment);
}

void X_EquipmentHolder::Unequip(X_Asset& equipment) {
    // Erasing does nothing when the item is absent, so hand items, which never enter the stack,
    // can take this path as well.
    std::erase(stackedItems, &equipment);
    equipment.Equipping->IsEquipped = false;
    equipment.OnUnequip();
}

void X_EquipmentHolder::OnRestoreSnapshot() {
    X_Assets::AddToEquipmentHolderAssetsList(Asset);
}

void X_EquipmentHolder::OnRemove() {
    RemoveEquipmentCircle();
    X_Assets::RemoveFromEquipmentHolderAssetsList(Asset);
    // The stack is emptied before the first removal, so a removal that reaches back into this
    // holder cannot disturb the loop.
    for (X_Asset* item : std::exchange(stackedItems, {})) {
        X_Assets::RemoveAsset(item, false);
    }
}

void X_EquipmentHolder::OnDestroy() {
    RemoveEquipmentCircle();
}

}  // namespace tavrik
