#pragma once

#include <memory>
#include <string_view>

namespace tavrik {

class Mesh;
class Texture;

/// The shapes and patterns that need no file. Each is made once; an unknown name gives null.
std::shared_ptr<Mesh> BuiltInMesh(std::string_view name);
std::shared_ptr<Texture> BuiltInTexture(std::string_view name);

}  // namespace tavrik
