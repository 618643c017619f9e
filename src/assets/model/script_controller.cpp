/*
 * Lets one controller at the top of a hierarchy initialise the components below it and register
 * their update roles with `TavrikRuntime`. Controllers further down are switched off and
 * unregistered, so a component is not updated twice. Objects added or destroyed later go through
 * `InstantiateChild` and `DestroyChild`, which keep the root's lists in step with the tree.
 */
#include "assets/model/script_controller.h"

#include "core/timing/tavrik_runtime.h"
#include "core/timing/update_roles.h"
#include "engine/templates/instantiate.h"

namespace tavrik {
namespace {

/// Those of the components that have the role, in their order: one walk of a tree serves several roles.
template <class Role>
std::vector<Ref<Role>> RolesIn(const std::vector<Ref<Component>>& components) {
    std::vector<Ref<Role>> members;
    for (const Ref<Component>& component : components) {
        if (Role* member = component->As<Role>()) {
            members.emplace_back(member, *component);
        }
    }
    return members;
}

}  // namespace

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
    // The parent controller is remembered and looked up again only if there was none or it has
    // died. Without a parent transform the answer is false.
    if (!parent || !isChild || !parentController) {
        parentController = parent ? parent->GetComponentInParent<ScriptController>() : nullptr;
        isChild = parentController.IsAlive();
    }
    return isChild;
}

ScriptController& ScriptController::RootController() {
    // Climbs until a controller has none above it: with A inside B inside C, A yields C.
    return CheckIsChild() ? parentController->RootController() : *this;
}

void ScriptController::InitComponents() {
    if (IsInit || CheckIsChild()) {
        return;
    }
    Init();
    // The components are collected before any of them is initialised, because an `Init` may add or
    // destroy objects. The controller leaves itself out, as its own `Init` has just run.
    std::vector<Ref<Component>> members;
    for (const Ref<Component>& component : GetComponentsInChildren<Component>()) {
        if (component->As<IInit>() && component.InstanceId() != InstanceId()) {
            members.push_back(component);
        }
    }
    for (const Ref<Component>& member : members) {
        if (!member) {
            continue;
        }
        member->As<IInit>()->Init();
        // The member is tested again because its own `Init` may have destroyed it. A nested
        // controller is turned off here since the root has already registered the update roles of
        // the whole tree.
        if (ScriptController* nested = member ? member->As<ScriptController>() : nullptr) {
            nested->SetEnabled(false);
            TavrikRuntime::Unregister(nested);
        }
    }
}

void ScriptController::Init() {
    if (IsInit || CheckIsChild()) {
        return;
    }
    // Runs before the tree is read, so components added by this hook are registered too.
    BeforeInit();
    const std::vector<Ref<Component>> tree = GetComponentsInChildren<Component>();
    TavrikRuntime::Register(this, sceneObject->IsActiveInHierarchy() && IsEnabled(), RolesIn<IUpdate>(tree),
                            RolesIn<ILateUpdate>(tree), RolesIn<IFixedUpdate>(tree));
    IsInit = true;
}

void ScriptController::AddComponentToLists(Component& component) {
    // Initialised before it joins the update lists, so it gets no update in an unprepared state. A
    // component without one of the roles passes null for it.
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
        // Registers with the root, not with this controller, which may be a disabled nested one.
        RootController().AddComponentToLists(*component);
    }
    return child;
}

void ScriptController::DestroyChild(SceneObject* child) {
    if (!child || child->IsDestroyed()) {
        return;
    }
    // The components have to leave the root's lists while the tree can still be walked, hence
    // before `Destroy`.
    for (Component* component : child->GetComponentsInChildren<Component>()) {
        RootController().RemoveComponentFromLists(*component);
    }
    Destroy(child);
}

}  // namespace tavrik
