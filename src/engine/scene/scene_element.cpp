/*
 * Searches the scene tree for components by class or role. FindFirst and FindAll pass a visitor
 * through VisitMatches, which tests each object's components, to VisitObjects, which picks the
 * objects by reach. A visitor that returns true ends the whole walk. Each test goes through
 * CastRemembered, so a dynamic cast runs once for each pair of component class and query, and the
 * answer is kept in the class's ClassInfo.
 */
#include "engine/scene/scene_element.h"

#include "engine/scene/class_info.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

using detail::ComponentQuery;
using detail::Reach;

// Two values that no real offset takes. Zero could not serve, since a target may lie at the very
// start of its component.
constexpr int UnknownOffset = std::numeric_limits<int>::min();
constexpr int NoOffset = UnknownOffset + 1;

// Each of these stops, and gives true, when the visitor does.

template <class Visitor>
bool VisitTree(const SceneObject& object, Include include, Visitor& visit) {
    // The object itself is visited whatever its state; callers filter it first where that matters.
    // An inactive child is passed over with its whole subtree when only active ones are wanted.
    if (visit(object)) {
        return true;
    }
    for (const Transform* child : object.transform->ChildrenInPlace()) {
        const SceneObject& next = *child->sceneObject;
        if ((include == Include::Inactive || next.IsActiveSelf()) && VisitTree(next, include, visit)) {
            return true;
        }
    }
    return false;
}

template <class Visitor>
bool VisitObjects(const SceneObject* from, Reach reach, Include include, Visitor visit) {
    // This reach ignores the start object, which may be null. The other reaches need one.
    if (reach == Reach::Everywhere) {
        for (const LoadedScene* scene : LoadedScene::All()) {
            for (const Transform* root : scene->Roots()) {
                const SceneObject& object = *root->sceneObject;
                if ((include == Include::Inactive || object.IsActiveSelf()) && VisitTree(object, include, visit)) {
                    return true;
                }
            }
        }
        return false;
    }
    if (reach == Reach::Children) {
        return VisitTree(*from, include, visit);
    }
    if (visit(*from)) {
        return true;
    }
    for (const Transform* above = from->transform->Parent(); above && reach == Reach::Parents;
         above = above->Parent()) {
        // Going up, an ancestor's own flag is not enough, because something above it may be off.
        // Going down, the walk has already passed the objects in between.
        if ((include == Include::Inactive || above->sceneObject->IsActiveInHierarchy()) && visit(*above->sceneObject)) {
            return true;
        }
    }
    return false;
}

template <class Visitor>
void VisitMatches(const SceneObject* from, Reach reach, Include include, const ComponentQuery& query, Visitor visit) {
    const auto matches = [&](Component& component) {
        void* target = CastRemembered(component, query);
        return target && visit(detail::Found{target, &component});
    };
    VisitObjects(from, reach, include, [&](const SceneObject& object) {
        // The transform is not in Components(), so it is tested separately, ahead of the others.
        if (matches(*object.transform)) {
            return true;
        }
        for (const auto& component : object.Components()) {
            if (matches(*component)) {
                return true;
            }
        }
        return false;
    });
}

}  // namespace

ComponentQuery::ComponentQuery(void* (*cast)(Object*)) : cast(cast) {
    static std::size_t count = 0;
    // Each query takes the next number as its column in every class's castOffsets. QueryFor keeps
    // one static query for each type, so a type uses one column.
    index = count++;
}

// A dynamic cast across many roles is slow, so each class's answer to each query is remembered.
void* detail::CastRemembered(Component& component, const ComponentQuery& query) {
    auto& offsets = component.Class().castOffsets;
    // A class's table grows when a query first reaches it: with 2 entries and index 5 it becomes 6
    // long, the new ones unknown.
    if (offsets.size() <= query.index) {
        offsets.resize(query.index + 1, UnknownOffset);
    }
    int& offset = offsets[query.index];
    auto* base = reinterpret_cast<char*>(&component);
    if (offset == UnknownOffset) {
        const auto* target = static_cast<char*>(query.cast(&component));
        // Objects of one class share a layout, so the distance holds for all of them. If a role
        // lies 16 bytes into the first component, the next one of that class gets base + 16
        // without a cast.
        offset = target ? static_cast<int>(target - base) : NoOffset;
    }
    return offset == NoOffset ? nullptr : base + offset;
}

detail::TypeSet::TypeSet(std::uint64_t (*find)(Component&)) : find(find) {
    static std::size_t count = 0;
    index = count++;
}

std::uint64_t detail::TypesRemembered(Component& component, const TypeSet& set) {
    // The top bit marks an answer as worked out, so a class that matches nothing is not asked
    // again. Types 0 and 2 are stored as 5 with the top bit and returned as 5. This is why TypesOf
    // takes fewer than 64 types.
    constexpr std::uint64_t Known = std::uint64_t(1) << 63;
    auto& sets = component.Class().typeSets;
    if (sets.size() <= set.index) {
        sets.resize(set.index + 1, 0);
    }
    // The reference is held across set.find, so that function must not resize this same table. The
    // one TypesOf supplies touches castOffsets instead.
    std::uint64_t& bits = sets[set.index];
    if (bits == 0) {
        bits = set.find(component) | Known;
    }
    return bits & ~Known;
}

detail::Found detail::FindFirst(const SceneObject* from, Reach reach, Include include, const ComponentQuery& query) {
    Found first;
    VisitMatches(from, reach, include, query, [&](const Found& found) {
        first = found;
        return true;
    });
    return first;
}

std::vector<detail::Found> detail::FindAll(const SceneObject* from, Reach reach, Include include,
                                           const ComponentQuery& query) {
    // Gathered where the last search left its room, so that the list handed back is made once, at its size: an asset's
    // set-up searches its tree of some twenty components several times.
    thread_local std::vector<Found> gathered;
    gathered.clear();
    VisitMatches(from, reach, include, query, [&](const Found& found) {
        gathered.push_back(found);
        return false;
    });
    return {gathered.begin(), gathered.end()};
}

Ref<SceneObject> SceneObject::Find(std::string_view name, Include include) {
    Ref<SceneObject> found;
    VisitObjects(nullptr, Reach::Everywhere, include, [&](const SceneObject& object) {
        // Overwritten at each object, so a search without a match ends with an empty Ref.
        found = object.name == name ? object.sceneObject : nullptr;
        return found.IsAlive();
    });
    return found;
}

}  // namespace tavrik
