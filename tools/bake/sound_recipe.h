#pragma once

#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {

inline constexpr int SoundSampleRate = 22050;

/// Mixes a recipe's voices into one channel of samples within -1..1.
std::vector<float> MixSound(const Recipe& recipe, const Cookbook& cookbook);

/// The bytes of a 16-bit WAV file.
std::string WriteWav(const std::vector<float>& samples);

}  // namespace tavrik::bake
