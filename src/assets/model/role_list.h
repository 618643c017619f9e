#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_element.h"

namespace tavrik {

/// The components of one hierarchy that have a role, in hierarchy order.
template <class Role>
class RoleList {
public:
    using Member = Role;

    /// Takes those on the owner's object and its active descendants, without the owner itself.
    void Collect(Component& owner) {
        members = owner.GetComponentsInChildren<Role>();
        Remove(owner);
    }
    /// The same from the owner's `GetComponentsInChildren<Component>()`, for several lists to share one walk.
    void Collect(const Component& owner, const std::vector<Ref<Component>>& tree) {
        members.clear();
        for (const Ref<Component>& component : tree) {
            Role* member = component ? component->template As<Role>() : nullptr;
            if (member && component.InstanceId() != owner.InstanceId()) {
                members.emplace_back(member, *component);
            }
        }
    }

    void Clear() { members.clear(); }
    /// For a component known to have the role.
    void Append(Component& component) { members.emplace_back(component.As<Role>(), component); }

    /// Does nothing for a component without the role.
    void Add(Component& component) {
        if (Role* member = component.As<Role>()) {
            Remove(component);
            members.emplace_back(member, component);
        }
    }

    void Remove(const Component& component) {
        std::erase_if(members, [&](const Ref<Role>& member) { return member.InstanceId() == component.InstanceId(); });
    }

    /// Reaches a member that is added meanwhile too, and skips destroyed ones. A failure ends the walk.
    template <class Method, class... Args>
    void Call(Method method, Args&&... args) const {
        for (std::size_t index = 0; index < members.size(); ++index) {
            if (Role* member = members[index]) {
                (member->*method)(args...);
            }
        }
    }

    const std::vector<Ref<Role>>& Members() const { return members; }

private:
    std::vector<Ref<Role>> members;
};

/// Fills each list as its `Collect(owner, tree)` would, from one look at each component's class.
template <class... Roles>
void CollectRoles(const Component& owner, const std::vector<Ref<Component>>& tree, RoleList<Roles>&... lists) {
    (lists.Clear(), ...);
    for (const Ref<Component>& component : tree) {
        if (!component || component.InstanceId() == owner.InstanceId()) {
            continue;
        }
        const std::uint64_t roles = TypesOf<Roles...>(*component);
        if (roles == 0) {
            continue;
        }
        int place = 0;
        ((roles >> place++ & 1 ? lists.Append(*component) : void()), ...);
    }
}

}  // namespace tavrik
