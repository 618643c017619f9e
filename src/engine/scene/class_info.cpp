/*
 * Keeps one table of class descriptions for the program, reached by C++ type or by registered
 * name. Registering stores only how to describe a class; the first Find or Of runs that and fills
 * in its members, so a lookup may write. The plan for copying fields is likewise made once and
 * kept.
 */
#include "engine/scene/class_info.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"

namespace tavrik {
namespace {

struct ClassRegistry {
    // Owns the descriptions. Its elements keep their addresses as it grows, which the pointers in
    // byName and the references handed out rely on.
    std::unordered_map<std::type_index, ClassInfo> byType;
    std::map<std::string, ClassInfo*, std::less<>> byName;
};

/// From the back, so that a class's own member hides one of its base's.
template <class Member>
const Member* FindNamed(const std::vector<Member>& members, std::string_view name) {
    const auto found =
        std::find_if(members.rbegin(), members.rend(), [&](const Member& member) { return member.name == name; });
    return found == members.rend() ? nullptr : &*found;
}

}  // namespace

bool ClassInfo::Register(const char* name, const std::type_info& type, Factory create, Cast cast, Describer describe) {
    auto& registry = Immortal<ClassRegistry>();
    ClassInfo& info = registry.byType[type];
    info.name = name;
    info.create = create;
    info.cast = cast;
    info.describe = describe;
    // On a duplicate name the first class keeps it; the second is still found by its type.
    const bool isNew = registry.byName.emplace(name, &info).second;
    if (!isNew) {
        ReportFailure(name, "two classes are registered under this name");
    }
    return isNew;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    const auto& byName = Immortal<ClassRegistry>().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second->Described();
}

const ClassInfo& ClassInfo::Of(const std::type_info& type) {
    // Creates the entry when there is none. It does not enter byName, so Find still returns null
    // for such a class.
    ClassInfo& info = Immortal<ClassRegistry>().byType[type];
    if (info.name.empty()) {
        info.name = TypeName(type);
    }
    return info.Described();
}

ClassInfo& ClassInfo::Described() {
    if (describe) {
        // Cleared before the call, so a describer that looks up its own class gets the part filled
        // so far instead of running again.
        std::exchange(describe, nullptr)(*this);
    }
    return *this;
}

// The instance must be of this class, as its offsets serve all others: a field at 1048 in an
// instance at 1000 gives 48. Fields with only a setter have no type and are skipped.
const std::vector<ClassInfo::CopiedField>& ClassInfo::CopiedFields(const void* instance) const {
    if (!copiedFields) {
        std::vector<CopiedField> plan;
        for (const FieldInfo& field : fields) {
            if (field.type) {
                const auto* start = static_cast<const char*>(instance);
                plan.push_back({field.type->copy, static_cast<const char*>(field.AddressIn(instance)) - start});
            }
        }
        copiedFields = std::move(plan);
    }
    return *copiedFields;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    return FindNamed(fields, fieldName);
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    return FindNamed(methods, methodName);
}

}  // namespace tavrik
