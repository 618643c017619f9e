#pragma once

#include <string>

// What the driver prints, a line to a thing, in a screenshot's pixels.
namespace tavrik {

class SceneObject;

/// The controls that a finger can reach and the texts that show, from back to front.
std::string ListVisible();
std::string ListAssets();
std::string DescribeObject(const SceneObject& object);

}  // namespace tavrik
