/*
 * Sets up what items have in common: an id, the solid colliders, and the lists of components that
 * want to hear of sub-states and snapshots. Init fills those lists, the two methods at the end
 * keep them current as components come and go, and the On... methods call whatever is listed.
 */
#include "assets/model/x_item.h"

#include "assets/parts/asset_texture_bundles.h"
#include "core/facades/tavrik_layers.h"
#include "core/helpers/core.h"
#include "engine/physics/collider.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Item);

void X_Item::Describe(Fields<X_Item>& fields) {
    fields.Add("Name", &X_Item::Name);
    fields.Add("assetName", &X_Item::assetName);
    fields.Add("slug", &X_Item::slug);
    fields.Add("stackCount", &X_Item::stackCount);
    fields.Add("description", &X_Item::description);
    fields.Add("icon", &X_Item::icon);
    fields.Add("iapIcon", &X_Item::iapIcon);
    fields.Add("WasInventoryAsset", &X_Item::WasInventoryAsset);
}

void X_Item::Init() {
    // A second run would draw a new id, and lookups by the old one would fail.
    if (IsInit) {
        return;
    }
    ScriptController::Init();
    id = Core::CreateUniqueInt();
    colliders = GetComponentsInChildren<Collider>();
    // Triggers and snapping points are dropped, so `colliders` describes the item's solid shape.
    std::erase_if(colliders, [](const Collider* collider) {
        return collider->IsTrigger() || collider->sceneObject->Layer() == TavrikLayers::SnappingPointLayer();
    });
    substateChangers.Collect(*this);
    restoreSnapshots.Collect(*this);
    textureBundles = GetComponentInParent<AssetTextureBundles>();
    if (textureBundles) {
        textureBundles->Reassign();
    }
}

void X_Item::SetLayer(int layer, bool includeChildren) {
    if (includeChildren) {
        SetLayerRecursive(*sceneObject, layer);
    } else {
        sceneObject->SetLayer(layer);
    }
}

void X_Item::OnRestoreSnapshot() {
    // Runs first, while the listed components have not yet been restored.
    BeforeRestoreSnapshot();
    restoreSnapshots.Call(&IRestoreSnapshot::OnRestoreSnapshot);
}

void X_Item::OnSubstateChange(GuiSubstate substate) {
    substateChangers.Call(&ISubstateChange::OnSubstateChange, substate);
}

void X_Item::AddComponentToLists(Component& component) {
    // The base class keeps lists of its own, so it has to be told as well.
    ScriptController::AddComponentToLists(component);
    restoreSnapshots.Add(component);
    substateChangers.Add(component);
}

void X_Item::RemoveComponentFromLists(Component& component) {
    ScriptController::RemoveComponentFromLists(component);
    restoreSnapshots.Remove(component);
    substateChangers.Remove(component);
}

}  // namespace tavrik
