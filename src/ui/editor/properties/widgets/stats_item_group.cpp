/*
 * Switches a whole feature of the selected asset and shows or hides the widgets below it to match.
 * Refresh carries the asset's state to the switch without notifying, while Toggle carries the
 * user's click to the asset, updates the neighbouring groups and records how to undo it.
 */
#include "ui/editor/properties/widgets/stats_item_group.h"

#include "assets/model/x_asset.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "ui/framework/values/sliding_toggle.h"

namespace tavrik {

void StatsItemGroup::Describe(Fields<StatsItemGroup>& fields) {
    fields.Required("undoDescriptionPropertyLocaKey", &StatsItemGroup::undoDescriptionPropertyLocaKey);
}

void StatsItemGroup::OnWake() {
    toggle = GetComponentInChildren<SlidingToggle>();
    statsItems = transform->Find("Items")->sceneObject;
    toggle->Init();
    toggle->GetToggle().onValueChanged.Add(this, &StatsItemGroup::Toggle);
}

void StatsItemGroup::Refresh() {
    const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
    const std::optional<bool> on = asset ? IsOn(*asset) : std::nullopt;
    if (!on) {
        sceneObject->SetActive(false);
        return;
    }
    if (toggle->GetToggle().IsOn() != *on) {
        // Silent, or a mere refresh would run Toggle and record an undo step.
        toggle->SetToggle(*on, false);
    }
    toggle->GetToggle().SetInteractable(!IsFixed(*asset));
    ShowItems(*on);
}

void StatsItemGroup::Toggle(bool on) {
    const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
    if (!asset) {
        return;
    }
    // Taken before OnToggle, while the asset still has its old state.
    const AssetAction restore = Remember(*asset);
    OnToggle(*asset, on);
    ShowItems(on);
    RefreshSiblings();
    RecordChange(undoDescriptionPropertyLocaKey, ForAsset(*asset, [group = Ref(this), restore](X_Asset& edited) {
                     // The asset is restored even when the group is no longer showing; only the
                     // display depends on that.
                     restore(edited);
                     if (group->IsActiveAndEnabled()) {
                         group->Refresh();
                         group->RefreshSiblings();
                     }
                 }));
}

void StatsItemGroup::ShowItems(bool on) {
    if (on && !statsItems->IsActiveSelf()) {
        // A widget may have hidden itself in an earlier Setup. All are made active again while the
        // parent is still off, so that each decides anew when the parent comes on.
        for (Transform* item : statsItems->transform->Children()) {
            item->sceneObject->SetActive(true);
        }
    }
    statsItems->SetActive(on);
}

void StatsItemGroup::RefreshSiblings() {
    for (StatsItemGroup* group : transform->Parent()->GetComponentsInChildren<StatsItemGroup>()) {
        if (group != this) {
            // Refresh does not call RefreshSiblings, so the groups cannot set each other off
            // endlessly.
            group->Refresh();
        }
    }
}

}  // namespace tavrik
