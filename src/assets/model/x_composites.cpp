/*
 * Takes an asset built of parts asunder into assets of their own, and puts it together again for
 * the pool. Init records the pose of each part under its parent, DetachChildren frees the parts
 * after a drop or a load, and RecycleIncludingChildren uses the recorded poses to glue them back.
 * The flag hasDetachedChildren keeps either step from running twice in a row. The ground asset at
 * the end only shifts its own height.
 */
#include "assets/model/x_composites.h"

#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_world.h"
#include "core/types/gui_state.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

TAVRIK_REGISTER(X_Composites);
TAVRIK_REGISTER(X_GroundAsset);

void X_Composites::Describe(Fields<X_Composites>& fields) {
    fields.Add("composites", &X_Composites::Composites);
}

void X_Composites::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // A part has no parts of its own and stops here; its pose is recorded by the parent's Init.
    if (!IsParentWithComposites()) {
        return;
    }
    for (const auto& child : Composites) {
        child->RememberPose(*this);
    }
    RememberPose(*this);
}

// Must run while the part still hangs under its parent, since both values are relative to it.
void X_Composites::RememberPose(X_Composites& parent) {
    InitialLocalPosition = transform->LocalPosition();
    InitialLocalScale = transform->LocalScale();
    CompositeParent = &parent;
}

void X_Composites::DetachChildren(const std::vector<SaveGameSceneAsset>& savedChildren) {
    if (hasDetachedChildren) {
        return;
    }
    for (std::size_t index = 0; index < Composites.size(); ++index) {
        X_Asset& part = *Composites[index]->Asset;
        part.transform->SetParent(nullptr);
        // It was disabled as a nested controller, and would otherwise never be updated.
        part.SetEnabled(true);
        part.InitComponents();
        // Play saves and the other players know a part by its saved id.
        if (index < savedChildren.size() && !X_Assets::GetAssetById(savedChildren[index].id)) {
            // Set before the part is handed to X_Assets. If another asset already has the saved
            // id, the part keeps the one it has.
            part.SetId(savedChildren[index].id);
        }
        X_Assets::InstantiateCompositeChildrenAsset(&part);
        part.X_SelectAndDrag->StopDragging();
        // Read after the part has left its parent, because a local scale is relative to whatever
        // it hangs under.
        const Vector3 scale = part.transform->LocalScale();
        part.Transform->SetCreatedScale(scale, true);
        part.Transform->SetTargetScale(scale);
        // Only the height changes: a part at (2, 1.5, 3) over terrain of height 0.4 ends at (2,
        // 0.4, 3).
        part.transform->SetPosition(part.transform->Position().WithY(TavrikGameWorld::GetHeightOnTerrain(&part)));
    }
    Asset->Anatomy->SetCachedMaxWidthBounds();
    hasDetachedChildren = true;
    Asset->IsSaved = true;
}

void X_Composites::RecycleIncludingChildren() {
    if (!hasDetachedChildren || !IsParentWithComposites()) {
        return;
    }
    for (const auto& child : Composites) {
        child->transform->SetParent(transform);
        // Scale and position are set after SetParent, as the recorded values only fit under the
        // parent.
        child->transform->SetLocalScale(child->InitialLocalScale);
        child->transform->SetLocalPosition(child->InitialLocalPosition);
        // Taken out of the registry and switched off, so a pooled part no longer counts as an
        // asset of its own. OnRestoreSnapshot switches it on again.
        X_Assets::Assets.Remove(child->Asset.InstanceId());
        child->sceneObject->SetActive(false);
    }
    hasDetachedChildren = false;
    Asset->IsSaved = false;
}

void X_Composites::SetupChildrenFromSaveGame(const std::vector<SaveGameSceneAsset>& savedChildren) {
    if (!IsParentWithComposites()) {
        return;
    }
    // A record written without its parts, by hand or by a template: they come apart where the template has them.
    if (savedChildren.empty()) {
        DetachChildren({});
        return;
    }
    // Checked before anything is detached: with 3 parts and 2 records it throws and the composite
    // is still whole.
    if (savedChildren.size() != Composites.size()) {
        const std::logic_error error(
            "Composite asset was not saved correctly, number of saved composites do not match.");
        Logging::LogCrashReportException(error);
        throw error;
    }
    DetachChildren(savedChildren);
    // Records and parts are matched by index, so both lists must keep the same order.
    for (std::size_t index = 0; index < Composites.size(); ++index) {
        TavrikObjectRegistry::InitializeAssetFromSaveGameAsset(savedChildren[index], Composites[index]->Asset);
    }
}

void X_Composites::OnRestoreSnapshot() {
    for (const auto& child : Composites) {
        child->sceneObject->SetActive(true);
        child->Asset->IsSaved = false;
        child->CompositeParent = this;
    }
}

// While the parts are attached, each update undoes whatever has moved them from their recorded
// places.
void X_Composites::UpdateMe() {
    if (!hasDetachedChildren) {
        for (const auto& child : Composites) {
            child->transform->SetLocalPosition(child->InitialLocalPosition);
        }
    }
}

void X_Composites::OnStopDragging() {
    if (IsParentWithComposites() && sceneObject->IsActiveInHierarchy()) {
        // A drop has no records, so the parts keep the ids they have.
        DetachChildren({});
    } else {
        Asset->IsSaved = false;
    }
}

void X_GroundAsset::OnSubstateChange(GuiSubstate substate) {
    X_Asset::OnSubstateChange(substate);
    const GuiSubstate current = TavrikGameState::SubState();
    if (current == GuiSubstate::PlayPlay || current == GuiSubstate::EditorPlay) {
        RaiseByAHair();
    }
}

void X_GroundAsset::OnStopDragging() {
    X_Asset::OnStopDragging();
    if (TavrikGameState::SubState() == GuiSubstate::EditorActive) {
        RaiseByAHair();
    }
}

void X_GroundAsset::RaiseByAHair() {
    constexpr float zFightingDistance = 0.0001f;
    // Adds between 0 and 0.001. The amount is random so that two pieces laid at the same height
    // end up at different ones.
    transform->Move(Vector3::Up * Random::Range(0.f, 10 * zFightingDistance));
}

}  // namespace tavrik
