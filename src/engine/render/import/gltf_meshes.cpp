/*
 * Joins the triangle primitives of a glTF mesh into one engine mesh, with a sub-mesh and a
 * material number for each. A PrimitiveReader serves one primitive and appends to arrays that all
 * of them share, so indices are shifted past the vertices already there, and each vertex adds to
 * the same arrays. Winding is reversed on the way. Once the primitives and bind poses are in,
 * Commit checks and measures the result.
 */
#include <algorithm>
#include <numeric>

#include "engine/render/import/gltf_parts.h"
#include "engine/render/mesh.h"

namespace tavrik {
namespace {

/// Reads one primitive, and adds it to a mesh.
class PrimitiveReader {
public:
    PrimitiveReader(GltfFile& file, const tinygltf::Primitive& primitive) : file(file), primitive(primitive) {}

    void AddTo(Mesh& mesh, bool isSkinned) {
        const std::vector<Vector4> positions = file.Vectors(primitive.attributes.at("POSITION"), 3);
        // Set before the other attributes and the corners are read, as both are checked against
        // it.
        vertexCount = positions.size();
        const std::vector<Vector4> normals = Attribute("NORMAL", 3);
        const std::vector<Vector4> colors = Attribute("COLOR_0", 3);
        const std::vector<Vector4> uvs = Attribute("TEXCOORD_0", 2);
        const std::vector<Vector4> joints = isSkinned ? Attribute("JOINTS_0", 4) : std::vector<Vector4>();
        const std::vector<Vector4> weights = isSkinned ? Attribute("WEIGHTS_0", 4) : std::vector<Vector4>();
        // Fills in a value for each attribute that the primitive lacks. Another primitive of the
        // mesh may have it, and Commit refuses arrays of unequal length.
        const auto addVertex = [&](std::size_t index, Vector3 normal) {
            mesh.positions.push_back(GltfFile::Converted(positions[index].XYZ()));
            mesh.normals.push_back(GltfFile::Converted(normal));
            mesh.colors.push_back((colors.empty() ? Color::White : ColorFromGltf(colors[index])).ToBytes());
            mesh.uvs.push_back(uvs.empty() ? Vector2() : Vector2{uvs[index].x, 1 - uvs[index].y});
            if (isSkinned) {
                const bool isBound = !joints.empty() && !weights.empty();
                mesh.boneWeights.push_back(isBound ? StrongestFirst(joints[index], weights[index]) : BoneWeights());
            }
        };

        const std::vector<std::uint32_t> corners = ClockwiseCorners();
        // Taken before any vertex is added. If an earlier primitive left 4 vertices and 6 indices,
        // this one's sub-mesh starts at 6, and its vertex 2 becomes vertex 6 of the mesh.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.subMeshes.push_back({static_cast<int>(mesh.indices.size()), static_cast<int>(corners.size())});
        // With normals, vertices are copied once in the file's order and shared by index. Without
        // them this loop does nothing, and the next one adds a vertex for each corner.
        for (std::size_t index = 0; index < normals.size(); ++index) {
            addVertex(index, normals[index].XYZ());
        }
        for (std::uint32_t index = 0; index < corners.size(); ++index) {
            mesh.indices.push_back(first + (normals.empty() ? index : corners[index]));
            if (normals.empty()) {
                // Without normals, faces are flat, so they share no vertices.
                const auto corner = [&](int which) { return positions[corners[index - index % 3 + which]].XYZ(); };
                // The corners are already clockwise, so corner 2 comes first in the product to
                // make the normal point outwards in the file's space; addVertex converts it. A
                // triangle without area would divide by zero, hence the fallback.
                const Vector3 area = Cross(corner(2) - corner(0), corner(1) - corner(0));
                addVertex(corners[index], area.LengthSquared() > 0 ? area / area.Length() : Vector3::Up);
            }
        }
    }

private:
    std::vector<Vector4> Attribute(const char* name, int width) const {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) {
            return {};
        }
        std::vector<Vector4> values = file.Vectors(found->second, width);
        // addVertex reads all attributes with one index, so a shorter one would be read past its
        // end.
        if (values.size() != vertexCount) {
            throw std::runtime_error(fmt::format("a mesh's {} and POSITION differ in length", name));
        }
        return values;
    }

    // Lists three corners for each triangle, with the last two swapped against the file's
    // counter-clockwise order. The strip 0, 1, 2, 3 gives 0, 2, 1 and then 1, 2, 3, because every
    // second triangle of a strip is already turned. As a fan it gives 0, 2, 1 and 0, 3, 2. Indices
    // left over at the end of a list are dropped.
    std::vector<std::uint32_t> ClockwiseCorners() const {
        std::vector<std::uint32_t> order(vertexCount);
        std::iota(order.begin(), order.end(), 0);
        if (primitive.indices >= 0) {
            order = file.Indices(primitive.indices);
        }
        if (!order.empty() && std::ranges::max(order) >= vertexCount) {
            throw std::runtime_error("a triangle names a vertex that its mesh lacks");
        }
        const bool isList = primitive.mode == TINYGLTF_MODE_TRIANGLES;
        // A strip or fan makes up to three corners from each index where a list makes one, so
        // three times as much is counted.
        file.Spend(order.size() * (isList ? 4 : 12));
        std::vector<std::uint32_t> corners;
        for (std::size_t last = 2; last < order.size(); last += isList ? 3 : 1) {
            const bool isTurned = primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP && last % 2 == 1;
            corners.push_back(order[primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : last - 2]);
            corners.push_back(order[isTurned ? last - 1 : last]);
            corners.push_back(order[isTurned ? last : last - 1]);
        }
        return corners;
    }

    // Sorts by weight, scales the weights to a sum of 1, and leaves unused slots at their
    // defaults. Weights 0, 0.2, 0.6, 0 become 0.75 and 0.25. Mesh::MeasureBones relies on this
    // order, since it stops at a vertex's first zero weight.
    static BoneWeights StrongestFirst(Vector4 joints, Vector4 weights) {
        std::array<std::pair<float, float>, 4> pulls{
            {{weights.x, joints.x}, {weights.y, joints.y}, {weights.z, joints.z}, {weights.w, joints.w}}};
        std::ranges::sort(pulls, std::greater());
        float sum = 0;
        for (const auto& [weight, joint] : pulls) {
            sum += std::max(weight, 0.f);
        }
        BoneWeights result;
        // Ends at the first weight that is not positive, so the division is not reached when the
        // sum is 0.
        for (std::size_t slot = 0; slot < pulls.size() && pulls[slot].first > 0; ++slot) {
            result.bones[slot] = static_cast<std::uint16_t>(Clamp(pulls[slot].second, 0, UINT16_MAX));
            result.weights[slot] = pulls[slot].first / sum;
        }
        return result;
    }

    GltfFile& file;
    const tinygltf::Primitive& primitive;
    std::size_t vertexCount = 0;
};

}  // namespace

GltfMesh ImportGltfMesh(GltfFile& file, const tinygltf::Mesh& source, const tinygltf::Skin* skin) {
    GltfMesh result{std::make_shared<Mesh>()};
    Mesh& mesh = *result.mesh;
    mesh.name = source.name;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // The modes for points and lines have lower numbers than those for triangles. A skipped
        // primitive adds neither a sub-mesh nor a material, which keeps the two lists in step.
        if (primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION")) {
            PrimitiveReader(file, primitive).AddTo(mesh, skin != nullptr);
            result.materials.push_back(primitive.material);
        }
    }
    if (skin) {
        mesh.bindPoses =
            skin->inverseBindMatrices < 0 ? std::vector<Matrix4>() : file.Matrices(skin->inverseBindMatrices);
        file.Spend(skin->joints.size() * 16);
        // Cuts or fills the list to one pose for each joint, the count that Commit checks the
        // vertices' bones against.
        mesh.bindPoses.resize(skin->joints.size());
    }
    mesh.Commit();
    return result;
}

}  // namespace tavrik
