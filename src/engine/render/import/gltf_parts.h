#pragma once

#include <map>
#include <memory>

#include "engine/render/import/gltf_file.h"

namespace tavrik {

class Material;
class Mesh;
class Texture;
struct ClipSet;

/// Makes each of a file's materials and textures once.
class GltfMaterials {
public:
    explicit GltfMaterials(GltfFile& file) : file(file) {}

    /// A plain one for -1.
    std::shared_ptr<Material> Get(int index);

private:
    std::shared_ptr<Material> Make(const tinygltf::Material& source);
    std::shared_ptr<Texture> GetTexture(int index);

    GltfFile& file;
    std::map<int, std::shared_ptr<Material>> materials;
    std::map<int, std::shared_ptr<Texture>> textures;
};

struct GltfMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<int> materials;  ///< For each sub-mesh.
};

/// Its triangles; points and lines are left out. The skin may be null.
GltfMesh ImportGltfMesh(GltfFile& file, const tinygltf::Mesh& source, const tinygltf::Skin* skin);
/// `targets` has each node's name as a track's target, or nothing for one that is not in the scene.
std::shared_ptr<ClipSet> ImportGltfClips(GltfFile& file, const std::vector<std::string>& targets);
/// The file's colours are linear, and the engine's are sRGB.
Color ColorFromGltf(Vector4 linear);
/// Up to four of the numbers from `first` on; the fallback has the rest.
Vector4 VectorFromGltf(const std::vector<double>& numbers, Vector4 fallback, std::size_t first = 0);

}  // namespace tavrik
