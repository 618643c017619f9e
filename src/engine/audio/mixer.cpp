/*
 * Keeps the mixer's groups in one list for the whole program, loaded from the config at first use,
 * and works out gains from it. New levels are written into that same list, so the next gain asked
 * for includes them.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

struct MixerGroup {
    static void Describe(Fields<MixerGroup>& fields) {
        fields.Required("name", &MixerGroup::name);
        fields.Add("parent", &MixerGroup::parent);
        fields.Add("parameter", &MixerGroup::parameter);
        fields.Add("decibels", &MixerGroup::decibels);
    }

    std::string name;
    std::string parent;
    std::string parameter;
    float decibels = 0;
};

class MixerSettings : public ConfigAsset {
public:
    static void Describe(Fields<MixerSettings>& fields) { fields.Add("groups", &MixerSettings::groups); }

    std::vector<MixerGroup> groups;
};

TAVRIK_REGISTER(MixerSettings);

std::vector<MixerGroup>& MixerGroups() {
    auto& groups = Immortal<std::vector<MixerGroup>>();
    if (groups.empty()) {
        groups = ResourceSet::App().Load<MixerSettings>("config/mixer")->groups;
    }
    return groups;
}

MixerGroup& GroupSetBy(std::string_view parameter) {
    const auto group = std::ranges::find(MixerGroups(), parameter, &MixerGroup::parameter);
    // Groups without a parameter hold an empty one, so an empty name would otherwise match the
    // first of them.
    if (parameter.empty() || group == MixerGroups().end()) {
        throw std::invalid_argument("The mixer has no parameter \"" + std::string(parameter) + '"');
    }
    return *group;
}

}  // namespace

bool Mixer::HasGroup(std::string_view group) {
    return std::ranges::count(MixerGroups(), group, &MixerGroup::name) > 0;
}

float Mixer::Gain(std::string_view group) {
    const auto& groups = MixerGroups();
    std::string_view wanted = group.empty() ? std::string_view(groups.at(0).name) : group;
    float gain = 1;
    // A single backward pass climbs from the group to its ancestors, so a parent has to be listed
    // before its children. A group at -20 decibels below a parent at -6 gets about 0.1 * 0.5 =
    // 0.05.
    for (auto next = groups.rbegin(); next != groups.rend(); ++next) {
        if (next->name == wanted) {
            gain *= next->decibels > SilentDecibels ? std::pow(10.0f, next->decibels / 20) : 0;
            wanted = next->parent;
        }
    }
    // A name left over was not met on the way: an unknown group, or a parent that is absent or
    // listed after its child.
    if (!wanted.empty()) {
        throw std::invalid_argument("The mixer has no group \"" + std::string(wanted) + '"');
    }
    return gain;
}

float Mixer::Decibels(std::string_view parameter) {
    return GroupSetBy(parameter).decibels;
}

void Mixer::SetDecibels(std::string_view parameter, float decibels) {
    GroupSetBy(parameter).decibels = decibels;
}

}  // namespace tavrik
