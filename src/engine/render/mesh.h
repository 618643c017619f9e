#pragma once

#include <array>
#include <string>

#include "engine/math/geometry.h"
#include "engine/render/geometry_buffer.h"

namespace tavrik {

class ResourceSet;

/// The run of a mesh's indices that one material draws.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
};

/// The bones that move one vertex, the strongest first. The weights add up to 1.
struct BoneWeights {
    std::array<std::uint16_t, 4> bones{};
    std::array<float, 4> weights{1, 0, 0, 0};
};

/// Triangles whose corners run clockwise seen from the front. Fill the fields, then call Commit.
class Mesh {
public:
    /// "cube", "sphere" and "quad" (facing -z), 1 across; "cylinder", "cone" and "capsule", 1 across and 2 high;
    /// "plane" (facing up), 1 across; or a model's first mesh ("tree.glb") or a named one ("tree.glb#Crown").
    static std::shared_ptr<Mesh> Load(ResourceSet& set, const std::string& name);
    /// The shared one of a name that Load takes.
    static std::shared_ptr<Mesh> Named(std::string_view name);

    std::string name;
    std::vector<Vector3> positions;
    // Each of these is empty, or has an entry for every position.
    std::vector<Vector3> normals;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<BoneWeights> boneWeights;

    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  ///< None means one of everything.
    std::vector<Matrix4> bindPoses;  ///< For each bone, from the mesh's space into the bone's.

    /// Makes a change take effect. Throws, and leaves the mesh empty, when the fields do not fit together.
    void Commit();
    /// Smooth across shared vertices.
    void CalculateNormals();
    std::shared_ptr<Mesh> Copy() const;

    const Bounds& GetBounds() const { return bounds; }
    /// For each bone, a box in its own space around what it moves; negative extents when it moves nothing.
    const std::vector<Bounds>& BoneBounds() const { return boneBounds; }
    /// Rises with every Commit.
    int Version() const { return version; }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    std::vector<Vertex> Vertices() const;
    const GeometryBuffer& Geometry() const;

private:
    const char* FindProblem() const;
    void MeasureBones();

    Bounds bounds;
    std::vector<Bounds> boneBounds;
    int version = 0;
    mutable int geometryVersion = 0;
    mutable GeometryBuffer geometry;
};

}  // namespace tavrik
