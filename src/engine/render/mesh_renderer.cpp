/*
 * Turns meshes into draw items and bends skinned ones on the processor before they are drawn. A
 * rigid mesh lends its own geometry and a pointer to its object's matrix; a skinned one fills a
 * private buffer with vertices already in the world, so it passes no matrix. Both end in
 * CollectSubMeshes, whose items take their bounds from the virtual WorldBounds. The private buffer
 * is refilled only when the mesh, its version or the pose has changed.
 */
#include "engine/render/mesh_renderer.h"

#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(MeshRenderer);
TAVRIK_REGISTER(SkinnedMeshRenderer);

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Base<Renderer>();
    fields.Add("mesh", &MeshRenderer::mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    return mesh ? mesh->GetBounds().Transformed(transform->LocalToWorld()) : Bounds{transform->Position()};
}

void MeshRenderer::Collect(DrawList& list) {
    if (mesh) {
        CollectSubMeshes(list, mesh->Geometry(), &transform->LocalToWorld());
    }
}

void MeshRenderer::CollectSubMeshes(DrawList& list, const GeometryBuffer& geometry, const Matrix4* localToWorld) const {
    const Bounds bounds = WorldBounds();
    // Sub-meshes beyond the last material share it: with 2 materials, 4 sub-meshes take 0, 1, 1,
    // 1. With no materials the index stays 0 instead of -1.
    const int lastMaterial = std::max(static_cast<int>(materials.size()) - 1, 0);
    for (int index = 0; index < mesh->SubMeshCount(); ++index) {
        const SubMesh part = mesh->GetSubMesh(index);
        DrawItem item = MakeItem(bounds, std::min(index, lastMaterial));
        item.geometry = &geometry;
        item.transform = localToWorld;
        item.firstIndex = part.firstIndex;
        item.indexCount = part.indexCount;
        list.Add(item);
    }
}

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& fields) {
    fields.Base<MeshRenderer>();
    fields.Add("bones", &SkinnedMeshRenderer::bones);
    fields.Add("rootBone", &SkinnedMeshRenderer::rootBone);
}

Matrix4 SkinnedMeshRenderer::BoneToWorld(std::size_t bone) const {
    if (bone < bones.size() && bones[bone]) {
        return bones[bone]->LocalToWorld();
    }
    // Pose multiplies this by the bind pose again, which cancels the inverse and leaves the
    // object's own matrix.
    return transform->LocalToWorld() * mesh->bindPoses[bone].Inverse();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    std::optional<Bounds> all;
    // IsSkinned comes first in the condition because the mesh may be null.
    for (std::size_t bone = 0; IsSkinned() && bone < mesh->BoneBounds().size(); ++bone) {
        if (const Bounds& own = mesh->BoneBounds()[bone]; own.extents.x >= 0) {
            const Bounds box = own.Transformed(BoneToWorld(bone));
            all = all.value_or(box);
            all->Encapsulate(box);
        }
    }
    return all ? *all : MeshRenderer::WorldBounds();
}

std::vector<Matrix4> SkinnedMeshRenderer::Pose() const {
    std::vector<Matrix4> pose(mesh->bindPoses.size());
    for (std::size_t bone = 0; bone < pose.size(); ++bone) {
        pose[bone] = BoneToWorld(bone) * mesh->bindPoses[bone];
    }
    return pose;
}

// Done here rather than in a shader: it is several times faster than a software rasteriser's own, serves the shadow
// too, works with every shader, and sets no limit on bones.
std::vector<Vertex> SkinnedMeshRenderer::PosedVertices() const {
    if (!IsSkinned()) {
        return {};
    }
    const std::vector<Matrix4> pose = Pose();
    std::vector<Vertex> vertices = mesh->Vertices();
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const auto& [vertexBones, weights] = mesh->boneWeights[index];
        Vertex& vertex = vertices[index];
        Vector3 position;
        Vector3 normal;
        // Stops at the first zero weight, which relies on the strongest coming first. With weights
        // 0.75 and 0.25, and bones that take the vertex to x = 4 and x = 8, it ends at 3 + 2 = 5.
        for (std::size_t slot = 0; slot < weights.size() && weights[slot] > 0; ++slot) {
            const Matrix4& bone = pose[vertexBones[slot]];
            position += bone.TransformPoint(vertex.position) * weights[slot];
            normal += bone.TransformVector(vertex.normal) * weights[slot];
        }
        vertex.position = position;
        vertex.normal = normal;
    }
    return vertices;
}

void SkinnedMeshRenderer::Collect(DrawList& list) {
    if (!IsSkinned()) {
        MeshRenderer::Collect(list);
        return;
    }
    // The weak pointer does not keep a replaced mesh alive, and once that mesh is gone it locks to
    // null, so a new mesh at the same address is not taken for it. Clearing the pose forces the
    // vertices to be rebuilt below.
    if (drawnMesh.lock() != mesh || drawnVersion != mesh->Version()) {
        drawnMesh = mesh;
        drawnVersion = mesh->Version();
        drawnPose.clear();
        posed.SetIndices(mesh->indices);
    }
    std::vector<Matrix4> pose = Pose();
    // Comparing bytes is enough: equal numbers with different bits, such as 0 and -0, cost only a
    // needless rebuild.
    if (drawnPose.empty() || std::memcmp(pose.data(), drawnPose.data(), pose.size() * sizeof(Matrix4)) != 0) {
        drawnPose = std::move(pose);
        posed.SetVertices(PosedVertices());
    }
    CollectSubMeshes(list, posed, nullptr);
}

}  // namespace tavrik
