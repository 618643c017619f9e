#pragma once

#include "tools/bake/model/model.h"

namespace tavrik::bake {

/// The bytes of a binary glTF file, in glTF's own right-handed space.
std::string WriteGlb(const Model& model);

/// The coloured faces of a file from a modelling tool: enough for its icon and its bounds.
Model ReadGlbFaces(const std::string& file, const std::string& bytes);

/// The picture that gives a skin's colours to the "Skin" material.
std::string SkinPng(const Skin& skin);

}  // namespace tavrik::bake
