/*
 * Loads, checks, measures and copies meshes, and prepares them for drawing. After its arrays are
 * edited, a mesh needs a Commit, which validates them, works out the bounds of the whole and of
 * each bone, and raises the version. Geometry compares that version with the one it last built
 * from, and fills its buffer again only when they differ.
 */
#include "engine/render/mesh.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/render/builtin/builtin.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/resources.h"

namespace tavrik {

// Tries the built-in shapes first, then a model, in which "ship#Hull" asks for the mesh or object
// named "Hull". Without a '#' the whole name is the model's, and its first mesh is taken. Inactive
// objects are searched too.
std::shared_ptr<Mesh> Mesh::Load(ResourceSet& set, const std::string& name) {
    if (auto shape = BuiltInMesh(name)) {
        return shape;
    }
    const std::size_t mark = name.find('#');
    const std::string wanted = mark == name.npos ? "" : name.substr(mark + 1);
    const Ref<SceneObject> model = set.LoadTemplate(name.substr(0, mark));
    for (const Ref<MeshRenderer>& renderer : model->GetComponentsInChildren<MeshRenderer>(Include::Inactive)) {
        if (renderer->mesh &&
            (wanted.empty() || wanted == renderer->mesh->name || wanted == renderer->sceneObject->name)) {
            return renderer->mesh;
        }
    }
    throw std::invalid_argument("the model has no such mesh");
}

std::shared_ptr<Mesh> Mesh::Named(std::string_view name) {
    return ResourceSet::App().Load<Mesh>(name);
}

// Returns the first fault found, or null. The order matters: later checks and MeasureBones index
// by counts that are compared here.
const char* Mesh::FindProblem() const {
    for (const std::size_t count : {normals.size(), colors.size(), uvs.size(), boneWeights.size()}) {
        if (count != 0 && count != positions.size()) {
            return "its vertex attributes differ in length";
        }
    }
    if (!std::ranges::all_of(positions, &Vector3::IsFinite)) {
        return "a position is not a finite number";
    }
    // The test for emptiness comes first because the maximum of an empty range is undefined.
    if (indices.size() % 3 != 0 || (!indices.empty() && std::ranges::max(indices) >= positions.size())) {
        return "its triangles name vertices that it lacks";
    }
    for (const auto [first, count] : subMeshes) {
        // Subtracts where first + count could overflow. Of 120 indices, a sub-mesh from 60 may
        // have at most 60.
        if (first < 0 || count < 0 || count > std::ssize(indices) - first) {
            return "a sub-mesh lies outside its triangles";
        }
    }
    for (const BoneWeights& vertex : boneWeights) {
        // Looks at all slots, even those without weight, so weighted vertices need at least one
        // bind pose.
        if (std::ranges::max(vertex.bones) >= bindPoses.size()) {
            return "a vertex names a bone that it lacks";
        }
    }
    return nullptr;
}

void Mesh::Commit() {
    // Raised even when the check fails, so that Geometry drops its old buffer and draws from the
    // emptied arrays.
    ++version;
    if (const char* problem = FindProblem()) {
        positions.clear();
        boneWeights.clear();
        indices.clear();
        subMeshes.clear();
        throw std::invalid_argument(fmt::format("the mesh \"{}\" is damaged: {}", name, problem));
    }
    Vector3 lowest = positions.empty() ? Vector3::Zero : positions.front();
    Vector3 highest = lowest;
    for (const Vector3 position : positions) {
        lowest = Min(lowest, position);
        highest = Max(highest, position);
    }
    bounds = Bounds::FromCorners(lowest, highest);
    MeasureBones();
}

// Gives each bone a box, in the bone's own space, around the vertices it pulls. Needs checked bone
// numbers and weights sorted strongest first, because the inner loop ends at the first zero.
void Mesh::MeasureBones() {
    // Negative extents mark a bone that no vertex uses; the first point replaces them.
    boneBounds.assign(bindPoses.size(), {{}, -Vector3::One});
    for (std::size_t vertex = 0; vertex < boneWeights.size(); ++vertex) {
        const auto& [bones, weights] = boneWeights[vertex];
        for (std::size_t slot = 0; slot < bones.size() && weights[slot] > 0; ++slot) {
            const Vector3 point = bindPoses[bones[slot]].TransformPoint(positions[vertex]);
            Bounds& box = boneBounds[bones[slot]];
            if (box.extents.x < 0) {
                box = {point};
            }
            box.Encapsulate(point);
        }
    }
}

// Adds up the cross products of the triangles at each vertex. Their length is twice the triangle's
// area, so larger triangles count for more. Vertices without any area around them point up.
void Mesh::CalculateNormals() {
    normals.assign(positions.size(), {});
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        // Reading with at() throws on a bad index before the same index is used unchecked on the
        // normals.
        const Vector3 corner = positions.at(indices[first]);
        const Vector3 area =
            Cross(positions.at(indices[first + 1]) - corner, positions.at(indices[first + 2]) - corner);
        for (const std::uint32_t index : std::span(indices).subspan(first, 3)) {
            normals[index] += area;
        }
    }
    for (Vector3& normal : normals) {
        const float length = normal.Length();
        normal = length > 0 ? normal / length : Vector3::Up;
    }
}

std::shared_ptr<Mesh> Mesh::Copy() const {
    auto copy = std::make_shared<Mesh>();
    const auto fields = [](auto& mesh) {
        // A field that is missing from this list is not copied. Bounds are left out because Commit
        // works them out again.
        return std::tie(mesh.name, mesh.positions, mesh.normals, mesh.colors, mesh.uvs, mesh.boneWeights, mesh.indices,
                        mesh.subMeshes, mesh.bindPoses);
    };
    fields(*copy) = fields(*this);
    copy->Commit();
    return copy;
}

SubMesh Mesh::GetSubMesh(int index) const {
    // A mesh without sub-meshes counts as one that spans all indices, whatever number is asked
    // for; otherwise a bad number throws.
    return subMeshes.empty() ? SubMesh{0, static_cast<int>(indices.size())} : subMeshes.at(index);
}

std::vector<Vertex> Mesh::Vertices() const {
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        Vertex& vertex = vertices[index];
        vertex.position = positions[index];
        // An attribute that the mesh lacks keeps the default of Vertex.
        vertex.normal = index < normals.size() ? normals[index] : vertex.normal;
        vertex.color = index < colors.size() ? colors[index] : vertex.color;
        vertex.uv = index < uvs.size() ? uvs[index] : vertex.uv;
    }
    return vertices;
}

const GeometryBuffer& Mesh::Geometry() const {
    // Edits made without a Commit leave the version alone, and so do not reach the buffer.
    if (geometryVersion != version) {
        geometryVersion = version;
        geometry.Set(Vertices(), indices);
    }
    return geometry;
}

}  // namespace tavrik
