#pragma once

#include <string_view>

/// The tree of groups that sounds play through, from content/config/mixer.xml. Unknown names throw.
namespace tavrik::Mixer {

/// This level and any below it is silence.
inline constexpr float SilentDecibels = -80;

bool HasGroup(std::string_view group);
/// The factor that the group and those above it put on a sound. An empty name is the master group.
float Gain(std::string_view group);

/// A parameter, such as "MasterVolume", is the level of one group.
float Decibels(std::string_view parameter);
void SetDecibels(std::string_view parameter, float decibels);

}  // namespace tavrik::Mixer
