#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/ref.h"

namespace tavrik {

class Component;
class SceneObject;
class Transform;

/// Whether a search also looks at inactive objects. The object that it starts from is always looked at.
enum class Include { Active, Inactive };

namespace detail {

/// One class or role that components are searched by.
struct ComponentQuery {
    explicit ComponentQuery(void* (*cast)(Object*));

    void* (*cast)(Object*);
    std::size_t index;
};

template <class T>
void* CastTo(Object* object) {
    return dynamic_cast<T*>(object);
}

template <class T>
const ComponentQuery& QueryFor() {
    static const ComponentQuery query{&CastTo<T>};
    return query;
}

void* CastRemembered(Component& component, const ComponentQuery& query);

/// A fixed list of classes or roles that components are sorted by together.
struct TypeSet {
    explicit TypeSet(std::uint64_t (*find)(Component&));

    std::uint64_t (*find)(Component&);  ///< A bit for each in the list that the component is.
    std::size_t index;
};

std::uint64_t TypesRemembered(Component& component, const TypeSet& set);

enum class Reach { Own, Children, Parents, Everywhere };

struct Found {
    void* target = nullptr;
    const Object* component = nullptr;

    template <class T>
    Ref<T> As() const {
        return target ? Ref<T>(static_cast<T*>(target), *component) : Ref<T>();
    }
};

Found FindFirst(const SceneObject* from, Reach reach, Include include, const ComponentQuery& query);
std::vector<Found> FindAll(const SceneObject* from, Reach reach, Include include, const ComponentQuery& query);

template <class T>
std::vector<Ref<T>> FindAllOf(const SceneObject* from, Reach reach, Include include) {
    std::vector<Ref<T>> refs;
    for (const Found& found : FindAll(from, reach, include, QueryFor<T>())) {
        refs.push_back(found.As<T>());
    }
    return refs;
}

}  // namespace detail

/// What a scene object and its components share: the way to each other. T is a component class or a role interface.
/// Searches go in hierarchy order: an object's components as they were added, then its children, depth first.
class SceneElement : public Object {
public:
    SceneObject* sceneObject = nullptr;  ///< Not yet set in a component's constructor.
    Transform* transform = nullptr;

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(detail::Reach::Own, Include::Inactive);
    }
    /// This object and its descendants.
    template <class T>
    Ref<T> GetComponentInChildren(Include include = Include::Active) const {
        return First<T>(detail::Reach::Children, include);
    }
    /// This object and its ancestors, nearest first.
    template <class T>
    Ref<T> GetComponentInParent(Include include = Include::Inactive) const {
        return First<T>(detail::Reach::Parents, include);
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return detail::FindAllOf<T>(sceneObject, detail::Reach::Own, Include::Inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Include include = Include::Active) const {
        return detail::FindAllOf<T>(sceneObject, detail::Reach::Children, include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Include include = Include::Inactive) const {
        return detail::FindAllOf<T>(sceneObject, detail::Reach::Parents, include);
    }

private:
    template <class T>
    Ref<T> First(detail::Reach reach, Include include) const {
        return detail::FindFirst(sceneObject, reach, include, detail::QueryFor<T>()).template As<T>();
    }
};

/// The first in any loaded scene. This walks every object, so keep the result.
template <class T>
Ref<T> FindComponent(Include include = Include::Active) {
    return detail::FindFirst(nullptr, detail::Reach::Everywhere, include, detail::QueryFor<T>()).template As<T>();
}

template <class T>
std::vector<Ref<T>> FindComponents(Include include = Include::Active) {
    return detail::FindAllOf<T>(nullptr, detail::Reach::Everywhere, include);
}

/// Which of those classes or roles a component is, a bit for each in their order, remembered for its class: for sorting
/// many components by many types at once, one lookup a component in place of a cast for each type.
template <class... Types>
std::uint64_t TypesOf(Component& component) {
    static_assert(sizeof...(Types) < 64);
    static const detail::TypeSet set{[](Component& each) {
        std::uint64_t bits = 0;
        int place = 0;
        ((bits |= static_cast<std::uint64_t>(detail::CastRemembered(each, detail::QueryFor<Types>()) != nullptr)
                  << place++),
         ...);
        return bits;
    }};
    return detail::TypesRemembered(component, set);
}

/// Destroys an object with its descendants, or one component, later in this frame, before it is drawn. Null is ignored.
void Destroy(SceneElement* element);
/// The same after that much game time.
void Destroy(SceneElement* element, float seconds);
/// Destroys inside the call. Pointers stay readable to the end of the frame; Refs are empty at once.
void DestroyNow(SceneElement* element);

}  // namespace tavrik
