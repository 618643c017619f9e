/*
 * Creates, moves, switches and destroys scene objects. The ObjectPool owns them: living ones sit
 * in one list, and destroyed objects and components wait in another until FreeDestroyed, so raw
 * pointers gathered before a callback stay readable after it. Changes to activity first set the
 * flags of the whole tree, then call Reconcile on the affected components. Callbacks may alter the
 * tree at nearly any step, so lists are copied beforehand or looked up again afterwards.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/scene/class_info.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/loaded_scene.h"

namespace tavrik {
namespace {

struct ObjectPool {
    std::vector<std::unique_ptr<SceneObject>> alive;
    std::vector<std::unique_ptr<Object>> destroyed;
};

/// The local scale that gives an object this world scale.
Vector3 ScaleFor(Transform& transform, Vector3 worldScale) {
    Vector3 scale = transform.LocalScale();
    const Vector3 present = transform.WorldScale();
    for (int axis = 0; axis < 3; ++axis) {
        // An axis squashed to almost nothing cannot be divided by, and one that already fits keeps
        // its exact value. Otherwise the local scale is corrected by the ratio: local 2, world 6
        // and a wanted 3 give 2 * 3 / 6 = 1.
        if (std::abs(present[axis]) > 1e-20f && !Approximately(present[axis], worldScale[axis])) {
            scale[axis] *= worldScale[axis] / present[axis];
        }
    }
    return scale;
}

}  // namespace

SceneObject::SceneObject() {
    static const ClassInfo& transformClass = ClassInfo::Of(typeid(Transform));
    // The transform is a member and does not pass through Attach, so its links and class are
    // filled in here.
    sceneObject = ownTransform.sceneObject = this;
    transform = ownTransform.transform = &ownTransform;
    ownTransform.classInfo = &transformClass;
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::CreateIn(LoadedScene& scene, std::string name) {
    auto& alive = Immortal<ObjectPool>().alive;
    SceneObject& object = *alive.emplace_back(new SceneObject);
    // Its place in the pool, which lets DestroyTree remove it without a search. It must be kept
    // right whenever the pool is reordered.
    object.poolIndex = alive.size() - 1;
    object.name = std::move(name);
    object.scene = scene.IsDestroyed() ? &LoadedScene::Active() : &scene;
    // Set directly, as there are no components yet to tell. A template starts out inactive, which
    // keeps what is attached later from waking.
    object.activeInHierarchy = !object.IsTemplate();
    object.scene->roots.push_back(object.transform);
    return &object;
}

Ref<SceneObject> SceneObject::Create(std::string name, Transform* parent) {
    const auto object = CreateIn(parent ? *Ref(parent)->sceneObject->scene : LoadedScene::Active(), std::move(name));
    object->transform->SetParent(parent, Keep::LocalPose);
    return object;
}

int SceneObject::Count() {
    return static_cast<int>(Immortal<ObjectPool>().alive.size());
}

bool SceneObject::IsTemplate() const {
    return scene == &LoadedScene::Templates();
}

std::string SceneObject::Path() const {
    return transform->parent ? transform->parent->sceneObject->Path() + '/' + name : name;
}

void SceneObject::SetActive(bool active) {
    activeSelf = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // Every flag is right before the first callback runs, and a callback may change them again.
    std::vector<Component*> affected;
    UpdateActivityFlags(affected);
    for (Component* component : affected) {
        // Read afresh for each component, since an earlier callback may have switched the object
        // again.
        if (!component->sceneObject->activeInHierarchy) {
            component->StopAllRoutines();
        }
        component->Reconcile();
    }
}

void SceneObject::UpdateActivityFlags(std::vector<Component*>& affected) {
    const Transform* parent = transform->parent;
    const bool active = activeSelf && !isDying && (parent ? parent->sceneObject->activeInHierarchy : !IsTemplate());
    // Descendants depend on this object only through this flag, so when it is unchanged the whole
    // subtree can be skipped. A child's activeSelf is left alone: switching a parent off and on
    // brings back just the children that were on.
    if (std::exchange(activeInHierarchy, active) == active) {
        return;
    }
    for (const auto& component : components) {
        affected.push_back(component.get());
    }
    for (Transform* child : transform->children) {
        child->sceneObject->UpdateActivityFlags(affected);
    }
}

void SceneObject::SetLayer(int newLayer) {
    // Checked before anything changes. SetLayerWithChildren starts with this object, so a bad
    // number throws there before any of the tree is altered.
    if (newLayer < 0 || newLayer >= LayerMask::LayerCount) {
        throw std::out_of_range("There is no layer " + std::to_string(newLayer));
    }
    if (std::exchange(layer, newLayer) != newLayer) {
        Notify(&Component::OnLayerChanged, "layer changed");
    }
}

void SceneObject::SetLayerWithChildren(int newLayer) {
    // Collected in full first, because the layer callbacks may change the hierarchy.
    std::vector<SceneObject*> tree;
    CollectTree(tree);
    for (SceneObject* object : tree) {
        object->SetLayer(newLayer);
    }
}

void SceneObject::Notify(void (Component::*callback)(), const char* step) {
    // Goes by index and reads the size each turn, since a callback may add a component and so move
    // the vector's storage.
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (Component& component = *components[index]; component.hasWoken && !component.isDying) {
            component.Call(callback, step);
        }
    }
}

void SceneObject::CollectTree(std::vector<SceneObject*>& tree) {
    tree.push_back(this);
    for (Transform* child : transform->children) {
        child->sceneObject->CollectTree(tree);
    }
}

void SceneObject::AddRequiredBy(const ClassInfo& description) {
    for (const auto& requirement : description.requirements) {
        // Any component that the cast accepts meets the requirement, derived classes and roles
        // included. What is missing is attached with its own requirements in turn, ahead of the
        // component that needs it.
        if (std::ranges::none_of(components, [&](const auto& other) { return requirement.cast(other.get()); })) {
            const ClassInfo& required = ClassInfo::Of(*requirement.type);
            // A class without a factory cannot be supplied here. The throw comes before the
            // dependent component is attached, but requirements added earlier in the loop stay.
            if (!required.create) {
                throw std::logic_error(description.name + " needs a " + required.name + " on its object");
            }
            Attach(std::unique_ptr<Component>(static_cast<Component*>(required.create().release())));
        }
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component, Requirements requirements) {
    // The reference serves typeid, which then gives the class of the object itself and not just
    // Component.
    const Component& added = *component;
    const ClassInfo& description = ClassInfo::Of(typeid(added));
    Attach(std::move(component), description, requirements);
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ClassInfo& description,
                         Requirements requirements) {
    Component& added = *component;
    added.classInfo = &description;
    if (requirements == Requirements::Add) {
        AddRequiredBy(*added.classInfo);
    }
    added.sceneObject = &*Ref(this);
    added.transform = transform;
    components.push_back(std::move(component));
    ++componentsVersion;
    // Comes last, so that a component that wakes here finds its links set, its requirements
    // present and itself in the list.
    added.Reconcile();
}

void SceneObject::Replace(Component& old, std::unique_ptr<Component> component) {
    Attach(std::move(component));
    // The swap keeps the order of components: [A, old, C] grows to [A, old, C, new], turns into
    // [A, new, C, old] and ends as [A, new, C].
    std::swap(*std::ranges::find(components, &old, &std::unique_ptr<Component>::get), components.back());
    DestroyComponent(old);
}

void SceneObject::MoveToScene(LoadedScene& target) {
    if (transform->parent || scene != &target) {
        Relocate(nullptr, target, Keep::WorldPose);
    }
}

void SceneObject::MoveAllToScene(const std::vector<Transform*>& roots, LoadedScene& target) {
    std::vector<Component*> affected;
    for (Transform* root : roots) {
        SceneObject& object = *root->sceneObject;
        // With its own flag off, the object stays inactive through Relocate, so nothing wakes
        // there. The flag is then restored and the affected components are gathered, to be
        // reconciled after every root has moved.
        const bool active = std::exchange(object.activeSelf, false);
        object.Relocate(nullptr, target, Keep::LocalPose);
        object.activeSelf = active;
        object.UpdateActivityFlags(affected);
    }
    for (Component* component : affected) {
        component->Reconcile();
    }
}

void SceneObject::KeepAcrossScenes() {
    MoveToScene(LoadedScene::Persistent());
}

void SceneObject::Relocate(Transform* newParent, LoadedScene& newScene, Keep keep) {
    if (IsDestroyed() || newScene.IsDestroyed() || (newParent && newParent->IsDestroyed())) {
        throw DeadReference("\"" + name + "\" cannot be moved: it or its new parent was destroyed");
    }
    // Such a link would close a loop in the tree, and the recursive walks would not end.
    if (newParent && newParent->IsChildOf(transform)) {
        throw std::invalid_argument("\"" + name + "\" cannot become its own descendant");
    }
    Transform* oldParent = transform->parent;
    // From root to root the local pose already is the world pose, so there is nothing to convert.
    const bool keepsWorldPose = keep == Keep::WorldPose && (oldParent || newParent);
    // A move that keeps the local pose needs none of the world's: working it out walks the old parents' poses.
    const Vector3 position = keepsWorldPose ? transform->Position() : Vector3::Zero;
    const Quaternion rotation = keepsWorldPose ? transform->Rotation() : Quaternion::Identity;
    const Vector3 scale = keepsWorldPose ? transform->WorldScale() : Vector3::One;

    std::vector<SceneObject*> tree;
    // The order matters: the object is unlinked while its old parent and scene are still set, and
    // enters its new siblings once both are replaced.
    CollectTree(tree);
    transform->Unlink();
    for (SceneObject* object : tree) {
        object->scene = &newScene;
    }
    transform->parent = newParent;
    transform->Siblings().push_back(transform);
    transform->MarkStale();
    if (keepsWorldPose) {
        transform->SetPose(position, rotation);
        // ScaleFor measures the world scale under the new parent, so it can run only after the
        // link is made.
        transform->SetLocalScale(ScaleFor(*transform, scale));
    }

    if (oldParent != newParent) {
        for (SceneObject* object : tree) {
            object->Notify(&Component::OnParentChanged, "parent changed");
        }
    }
    // Follows the parent callbacks, so components hear of the new parent before the move switches
    // them on or off.
    RefreshActivity();
    for (Transform* parent : {oldParent, newParent}) {
        if (parent) {
            parent->sceneObject->Notify(&Component::OnChildrenChanged, "children changed");
        }
    }
}

bool SceneObject::AnnounceEnd(Component& component) {
    // Makes the end of a component a one-time event. The result tells DestroyTree whether a
    // callback may have run, and DestroyComponent whether the removal is its own to finish.
    if (std::exchange(component.isDying, true)) {
        return false;
    }
    component.Reconcile();
    if (component.hasWoken) {
        component.Call(&Component::OnDestroy, "destroy");
    }
    // Stopped after OnDestroy, so routines started in that callback end too.
    component.StopAllRoutines();
    return true;
}

void SceneObject::DestroyTree() {
    // Only the top object is marked. Those below turn inactive through their parent, so one that
    // is moved out in a callback can become active again.
    isDying = true;
    RefreshActivity();

    // A callback may add to the tree or rescue a part of it, so go over it until nothing more is told.
    std::vector<SceneObject*> tree;
    // If A's OnDestroy adds C beside A and B, the first pass tells A and B, the second C, and the
    // third nobody. As that last pass runs no callback, the tree it collected is exact and can be
    // used below.
    for (bool announced = true; announced;) {
        announced = false;
        tree.clear();
        CollectTree(tree);
        for (SceneObject* object : tree) {
            std::vector<Component*> members;
            for (const auto& component : object->components) {
                members.push_back(component.get());
            }
            for (Component* component : members) {
                // Checked for each component, because a callback may have moved its object out of
                // this tree during the pass.
                announced |= object->transform->IsChildOf(transform) && AnnounceEnd(*component);
            }
        }
    }
    // A callback may have destroyed an ancestor, which took this object along and finished the
    // work below.
    if (IsDestroyed()) {
        return;
    }

    // Read after the callbacks, which may have moved the object elsewhere.
    Transform* parent = transform->parent;
    transform->Unlink();
    auto& pool = Immortal<ObjectPool>();
    for (SceneObject* object : tree) {
        // The last living object takes over the freed place: removing index 3 of 10 gives the one
        // at 9 the index 3. The pointer in tree stays valid, since only ownership passes to the
        // destroyed list.
        pool.alive.back()->poolIndex = object->poolIndex;
        std::swap(pool.alive[object->poolIndex], pool.alive.back());
        pool.destroyed.push_back(std::move(pool.alive.back()));
        pool.alive.pop_back();
        object->Retire();
        object->transform->Retire();
    }
    for (SceneObject* object : tree) {
        for (const auto& component : object->components) {
            component->Retire();
        }
    }
    if (parent) {
        parent->sceneObject->Notify(&Component::OnChildrenChanged, "children changed");
    }
}

void SceneObject::DestroyComponent(Component& component) {
    // If OnDestroy destroyed the whole object, the component was retired with it and is still
    // owned by it.
    if (!AnnounceEnd(component) || IsDestroyed()) {
        return;
    }
    // Looked up after the callbacks, which may have added or removed components and shifted the
    // places.
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    if (component.watchesTransform) {
        transform->DropWatcher(component);
    }
    Immortal<ObjectPool>().destroyed.push_back(std::move(*place));
    components.erase(place);
    ++componentsVersion;
    component.Retire();
}

void SceneObject::FreeDestroyed() {
    // The member is already empty when the old list is freed at the end of this statement. Raw
    // pointers to anything in it end here.
    std::exchange(Immortal<ObjectPool>().destroyed, {});
}

void DestroyNow(SceneElement* element) {
    if (!element || element->IsDestroyed()) {
        return;
    }
    SceneObject& object = *element->sceneObject;
    // Naming the transform destroys the whole object, as an object cannot be without one.
    if (element != &object && element != object.transform) {
        object.DestroyComponent(static_cast<Component&>(*element));
    } else if (!object.isDying) {
        object.DestroyTree();
    }
}

void SceneObject::Notify(std::string_view methodName) {
    // Refs, because a called method may destroy components further on; those are then skipped.
    // Unlike the callback version, this one also reaches components that have not woken.
    std::vector<Ref<Component>> targets;
    for (const auto& component : components) {
        targets.emplace_back(component.get());
    }
    for (const Ref<Component>& component : targets) {
        if (!component) {
            continue;
        }
        const Component& target = *component;
        const MethodInfo* method = ClassInfo::Of(typeid(target)).FindMethod(methodName);
        if (method && !method->argumentType) {
            method->call(component.Get(), nullptr);
        }
    }
}

}  // namespace tavrik
