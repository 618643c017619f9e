#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace tavrik {

/// Draws a mesh at its object's pose.
class MeshRenderer : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    std::shared_ptr<Mesh> mesh;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;

protected:
    /// An item for each sub-mesh.
    void CollectSubMeshes(DrawList& list, const GeometryBuffer& geometry, const Matrix4* localToWorld) const;
};

/// Draws a mesh bent by bones. What a missing bone would move stays at rest, where the object is.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Describe(Fields<SkinnedMeshRenderer>& fields);

    std::vector<Ref<Transform>> bones;  ///< In the order of the mesh's bind poses.
    Ref<Transform> rootBone;            ///< The top of the skeleton.

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;
    /// The mesh's vertices as the bones now hold them, in the world.
    std::vector<Vertex> PosedVertices() const;

private:
    bool IsSkinned() const { return mesh && !mesh->boneWeights.empty(); }
    Matrix4 BoneToWorld(std::size_t bone) const;
    std::vector<Matrix4> Pose() const;

    GeometryBuffer posed;
    std::vector<Matrix4> drawnPose;
    std::weak_ptr<Mesh> drawnMesh;
    int drawnVersion = 0;
};

}  // namespace tavrik
