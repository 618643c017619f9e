#include "assets/model/script_controller.h"

#include "core/timing/tavrik_runtime.h"
#include "core/timing/update_roles.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

void ScriptController::OnWake() {
    InitComponents();
}

void ScriptController::OnEnable() {
    TavrikRuntime::SetActive(this);
}

void ScriptController::OnDisable() {
    TavrikRuntime::SetInactive(this);
}

void ScriptController::OnDestroy() {
    TavrikRuntime::Unregister(this);
}

bool ScriptController::CheckIsChild() {
    const Ref<Transform> parent = transform->Parent();
    if (!parent || !isChild || !parentController) {
        parentController = parent ? parent->GetComponentInParent<ScriptController>() : nullptr;
        isChild = parentController.IsAlive();
    }
    return isChild;
}

ScriptController& ScriptController::RootController() {
    return CheckIsChild() ? parentController->RootController() : *this;
}

void ScriptController::InitComponents() {
    if (IsInit || CheckIsChild()) {
        return;
    }
    Init();
    for (const Ref<IInit>& member : GetComponentsInChildren<IInit>()) {
        if (!member || member.InstanceId() == InstanceId()) {
            continue;
        }
        member->Init();
        if (const auto nested = member.As<ScriptController>()) {
            nested->SetEnabled(false);
            TavrikRuntime::Unregister(nested);
        }
    }
}

void ScriptController::Init() {
    if (IsInit || CheckIsChild()) {
        return;
    }
    BeforeInit();
    TavrikRuntime::Register(this, sceneObject->IsActiveInHierarchy() && IsEnabled(), GetComponentsInChildren<IUpdate>(),
                            GetComponentsInChildren<ILateUpdate>(), GetComponentsInChildren<IFixedUpdate>());
    IsInit = true;
}

void ScriptController::AddComponentToLists(Component& component) {
    if (IInit* initialisable = component.As<IInit>()) {
        initialisable->Init();
    }
    BeforeAddComponentToLists(component);
    TavrikRuntime::AddUpdateActions(this, component.As<IUpdate>(), component.As<ILateUpdate>(),
                                    component.As<IFixedUpdate>());
}

void ScriptController::RemoveComponentFromLists(Component& component) {
    BeforeRemoveComponentFromLists(component);
    TavrikRuntime::RemoveUpdateActions(this, component.As<IUpdate>(), component.As<ILateUpdate>(),
                                       component.As<IFixedUpdate>());
}

Ref<SceneObject> ScriptController::InstantiateChild(SceneObject* original, Transform* parent) {
    const Ref<SceneObject> child = Instantiate(Ref(original), parent);
    for (Component* component : child->GetComponentsInChildren<Component>()) {
        RootController().AddComponentToLists(*component);
    }
    return child;
}

void ScriptController::DestroyChild(SceneObject* child) {
    if (!child || child->IsDestroyed()) {
        return;
    }
    for (Component* component : child->GetComponentsInChildren<Component>()) {
        RootController().RemoveComponentFromLists(*component);
    }
    Destroy(child);
}

}  // namespace tavrik
