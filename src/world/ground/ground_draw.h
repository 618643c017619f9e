#pragma once

#include <optional>

#include "assets/model/asset_roles.h"
#include "core/geometry/integer_vectors.h"
#include "engine/scene/component.h"
#include "world/ground/heightmap_range.h"

namespace tavrik {

class BoxCollider;
class MeshCollider;
class MeshRenderer;

/// One square of the ground, with its own mesh.
class GroundChunk : public Component, public IInit {
public:
    Vector2i Index;
    Vector3 WorldPos;  ///< Its corner, from the ground's.
    tavrik::HeightmapRange HeightmapRange;
    Ref<MeshRenderer> MeshRend;
    Ref<tavrik::MeshCollider> MeshCollider;
    Ref<BoxCollider> overlapTrigger;  ///< Edits find the chunks that they touch by it.

    void Init() override;
    void FitTrigger(float terrainHeight);
    /// It is level, and so only a quad.
    bool IsSimpleMesh() const;
    /// Of its surface as last drawn, at a place given from the chunk's corner; none off the surface, or while the
    /// surface is not solid (not yet drawn, or inactive).
    std::optional<float> SurfaceHeightAt(Vector2 fromCorner) const;
    std::string ToString() const;
};

/// Makes the ground's chunks, and builds their meshes from the heightmap.
class GroundDraw : public Component, public IInit {
public:
    static void Describe(Fields<GroundDraw>& fields);

    void Init() override;

    /// Those of one x follow each other.
    const std::vector<Ref<GroundChunk>>& AllChunks() const { return chunks; }
    /// Empty beyond the ground.
    Ref<GroundChunk> ChunkAt(int x, int z) const;
    /// Where a ray straight down meets the chunks as they were last drawn; none beside them.
    std::optional<float> SurfaceHeightAt(Vector2 xz) const;

    void GenerateGroundMesh();
    void Draw(GroundChunk& chunk);
    void Draw(const std::vector<Ref<GroundChunk>>& touched);

private:
    void GenerateChunks();

    Ref<GroundChunk> chunkPrefab;
    std::vector<Ref<GroundChunk>> chunks;
};

}  // namespace tavrik
