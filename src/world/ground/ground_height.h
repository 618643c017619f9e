#pragma once

#include <utility>

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"
#include "world/ground/heightmap_range.h"

namespace tavrik {

class GroundChunk;
class X_Asset_Transform;

/// The heightmap: one pixel to a cell, from the corner at -x and -z. Red is the share of the scene's terrain height,
/// and a pixel without alpha is level. After changing it, have GroundDraw draw the chunks again.
class GroundHeight : public Component, public IInit {
public:
    using MovedAsset = std::pair<Ref<X_Asset_Transform>, Vector3>;

    static constexpr float DefaultHeight = 12;
    static constexpr int HeightmapSize = 256;

    /// One that is missing or of another size is replaced by a blank one when the ground is drawn.
    std::shared_ptr<Texture> Heightmap;

    void Init() override;

    static std::shared_ptr<Texture> CreateBlankHeightmap();
    std::shared_ptr<Texture> CreateCopyOfHeightmap() const;
    void EnsureUsableHeightmap();

    /// From the ground's corner, not from the origin.
    static Vector2 WorldToHeightmapPos(Vector2 xz);
    static float WorldToHeightmapDistance(float distance);
    HeightmapRange GetMappingRange(Vector3 worldPos, float size) const;
    static HeightmapRange GetMappingRangeChunk(const GroundChunk& chunk);

    /// Within 0..1. Beyond an edge it is the edge's.
    float GetPixelHeight(float x, float y) const;
    void SetPixelHeight(int x, int y, float height);
    float GetMediumHeight(const HeightmapRange& range) const;
    /// Of the chunks as they were last drawn; 0 beside the ground.
    static float GetHeightAtWorldPosExact(Vector2 xz);

    /// Lifts the assets around the range out of the ground, noting where each first stood.
    void AdjustEffectedAssets(const HeightmapRange& range);
    void ResetMovedAssets() { movedAssets.clear(); }
    const std::vector<MovedAsset>& GetMovedAssets() const { return movedAssets; }

private:
    std::vector<MovedAsset> movedAssets;
};

}  // namespace tavrik
