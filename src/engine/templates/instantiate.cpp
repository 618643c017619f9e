/*
 * Clones a tree of objects in two passes. The first makes the objects and components and records
 * each original with its copy in a CloneMap; the second copies the declared fields and turns
 * references that lead into the tree toward the copies. A clone is built in the templates scene,
 * then moved to its parent or to the active scene, and gets its active state last. If a step
 * throws, the half-made clone is destroyed.
 */
#include "engine/templates/instantiate.h"

#include <algorithm>

#include "engine/scene/class_info.h"
#include "engine/scene/loaded_scene.h"
#include "engine/templates/clone_map.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

/// Copies trees into unwoken objects, and then their fields, once every copy exists.
class Cloner {
public:
    void CopyTree(const SceneObject& original, SceneObject& copy) {
        copy.name = original.name;
        copy.tag = original.tag;
        copy.SetLayer(original.Layer());
        copy.SetActive(original.IsActiveSelf());
        const Transform& pose = *original.transform;
        copy.transform->SetLocalPose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale());
        clones.Add(original, copy);
        // The transform comes with the object and not through CopyComponent, so its pair is
        // recorded here; without it, references to a transform would still lead to the original.
        clones.Add(pose, *copy.transform);
        for (const auto& component : original.Components()) {
            CopyComponent(*component, copy);
        }
        for (const Transform* child : pose.ChildrenInPlace()) {
            CopyTree(*child->sceneObject, *SceneObject::Create({}, copy.transform));
        }
    }

    // Needs the finished tree: Remap leaves a reference alone when it finds no pair, so a field
    // that names a later sibling would keep pointing at the original.
    void CopyFields() const {
        for (const auto& [original, copy] : components) {
            clones.CopyFields(original->Class(), static_cast<Object*>(copy), static_cast<const Object*>(original));
        }
    }

    CloneMap clones;

private:
    void CopyComponent(const Component& original, SceneObject& object) {
        const ClassInfo& description = original.Class();
        if (!description.create) {
            throw std::logic_error(original.DebugName() + " cannot be cloned: its class has no TAVRIK_REGISTER");
        }
        std::unique_ptr<Component> copy(static_cast<Component*>(description.create().release()));
        copy->SetEnabled(original.IsEnabled());
        clones.Add(original, *copy);
        components.emplace_back(&original, copy.get());
        // Components that this class requires are copied in their own turn if the original has
        // them, so adding them here could leave two of a kind.
        object.Attach(std::move(copy), description, SceneObject::Requirements::Skip);
    }

    std::vector<std::pair<const Component*, Component*>> components;
};

void Place(SceneObject& object, const Placement& placement) {
    const bool active = placement.active.value_or(object.IsActiveSelf());
    object.SetActive(false);
    if (placement.parent) {
        object.transform->SetParent(placement.parent, Keep::LocalPose);
    } else {
        object.MoveToScene(LoadedScene::Active());
    }
    // The pose follows the parent: SetParent keeps the local pose, so a position set earlier would
    // be taken relative to the new parent.
    if (placement.position) {
        object.transform->SetPosition(*placement.position);
    }
    if (placement.rotation) {
        object.transform->SetRotation(*placement.rotation);
    }
    object.SetActive(active);
}

}  // namespace

const CloneMap::Pair* CloneMap::Find(int id) const {
    // They were made in order, so they are most often sorted already.
    if (!std::exchange(isSorted, true) && !std::ranges::is_sorted(copies, {}, &Pair::id)) {
        std::ranges::sort(copies, {}, &Pair::id);
    }
    // This gives the first pair whose id is not smaller, which may be another one: with ids 3, 7
    // and 9, a search for 5 stops at 7. Hence the comparison below.
    const auto found = std::ranges::lower_bound(copies, id, {}, &Pair::id);
    return found != copies.end() && found->id == id ? &*found : nullptr;
}

void CloneMap::Remap(RefBase& reference) const {
    if (const Pair* found = Find(reference.id)) {
        // Both are of one class, so a role lies at the same place in each.
        const auto offset =
            static_cast<const char*>(reference.pointer) - reinterpret_cast<const char*>(found->original);
        // If the reference pointed 16 bytes into the original, the new one points 16 bytes into
        // the copy. References out of the tree stay as they are.
        reference = RefBase(reinterpret_cast<char*>(found->copy) + offset, *found->copy);
    }
}

void CloneMap::CopyEvent(EventBase& to, const EventBase& from) const {
    std::vector<HandlerBase> handlers = from.BoundHandlers();
    for (HandlerBase& handler : handlers) {
        Remap(handler.owner);
    }
    to.ReplaceBoundHandlers(handlers);
}

void CloneMap::CopyFields(const ClassInfo& description, void* to, const void* from) const {
    for (const auto& [copy, offset] : description.CopiedFields(from)) {
        copy(static_cast<char*>(to) + offset, static_cast<const char*>(from) + offset, *this);
    }
}

void detail::CopyInto(const SceneObject& original, SceneObject& copy) {
    Cloner cloner;
    cloner.CopyTree(original, copy);
    cloner.CopyFields();
}

Ref<SceneElement> detail::Clone(const SceneElement* original, const Placement& placement) {
    const auto object = SceneObject::CreateIn(LoadedScene::Templates(), {});
    // Starts as a reference to the original element; Remap later exchanges it for the matching
    // element of the clone, whichever object or component that is.
    Ref<SceneElement> copy = const_cast<SceneElement*>(original);
    try {
        Cloner cloner;
        cloner.CopyTree(*original->sceneObject, *object);
        cloner.CopyFields();
        cloner.clones.Remap(copy);
        Place(*object, placement);
    } catch (const std::exception&) {
        DestroyNow(object);
        throw;
    }
    return copy;
}

Ref<SceneObject> Instantiate(std::string_view templateName, Transform* parent) {
    return Instantiate(ResourceSet::App().LoadTemplate(templateName), parent);
}

std::vector<std::string> InspectFields(const Component& component) {
    std::vector<std::string> lines;
    for (const FieldInfo& field : component.Class().fields) {
        // A shorthand has no type, since it only sets other fields, and so has no value to show.
        if (field.type) {
            lines.push_back(field.name + " = " +
                            field.type->toText(field.AddressIn(static_cast<const Object*>(&component))));
        }
    }
    return lines;
}

}  // namespace tavrik
