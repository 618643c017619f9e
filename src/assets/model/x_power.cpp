/*
 * Finds the item, asset, AI and controller that a power belongs to, and has the power updated
 * under that controller while it is enabled. Init fills the links once, and OnEnable and OnDisable
 * do nothing until it has run.
 */
#include "assets/model/x_power.h"

#include "assets/model/x_asset.h"
#include "behaviours/ai/x_ai.h"
#include "core/timing/tavrik_runtime.h"
#include "core/timing/update_roles.h"

namespace tavrik {

void X_Power::Init() {
    if (IsInit) {
        return;
    }
    Item = GetComponentInParent<X_Item>();
    // Each link hangs on the one before: without an item there is no asset, and without an asset
    // no AI.
    Asset = Item ? Item->GetComponent<X_Asset>() : nullptr;
    AI = Asset ? Asset->GetComponent<X_AI>() : nullptr;
    ParentScriptController = GetComponentInParent<ScriptController>();
    IsInit = true;
}

void X_Power::OnEnable() {
    if (IsInit && ParentScriptController && (As<IUpdate>() || As<ILateUpdate>() || As<IFixedUpdate>())) {
        TavrikRuntime::AddUpdateActions(ParentScriptController, As<IUpdate>(), As<ILateUpdate>(), As<IFixedUpdate>());
    }
}

void X_Power::OnDisable() {
    if (IsInit && ParentScriptController && (As<IUpdate>() || As<ILateUpdate>() || As<IFixedUpdate>())) {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, As<IUpdate>(), As<ILateUpdate>(),
                                           As<IFixedUpdate>());
    }
}

}  // namespace tavrik
