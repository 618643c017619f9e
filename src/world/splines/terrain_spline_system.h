#pragma once

#include <array>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "assets/model/script_controller.h"
#include "core/geometry/integer_vectors.h"
#include "core/timing/update_roles.h"
#include "engine/math/polyline.h"

namespace tavrik {

class X_TerrainSpline;

/// Paints the dirt paths into the ground's splat map, chunk by chunk: each chunk's 64 by 64 texels take, from every
/// path of the channel, a ramp from full paint within half the width less the soft edge to none beyond.
class TerrainSplineSystem : public ScriptController, public IUpdate {
public:
    static void Describe(Fields<TerrainSplineSystem>& fields);

    static constexpr int k_SplatmapReservedTextures = 2;
    static constexpr int k_ChannelCount = 1;
    static constexpr int Chunks = 16;
    using ChunkSet = std::set<std::pair<int, int>>;

    void Init() override;
    void UpdateMe() override;

    static void InitializeGround();
    static bool HasChunks() { return chunksBuilt; }
    static void RegisterSpline(int channel, X_TerrainSpline& spline);
    static bool UnregisterSpline(int channel, X_TerrainSpline& spline);
    static Rect GetChunkAABS(Vector2i chunk) { return s_ChunkAabbs[chunk.x][chunk.y]; }
    static int GetFirstEmptyChannel();
    static const std::vector<X_TerrainSpline*>& Splines(int channel) { return s_ChannelPolylines[channel]; }

    static void UpdateAllSplatMaps();
    static void UpdateSplatMapForChannel(int channel);
    /// Adds the chunks within the radius of a segment of the path, among those that overlap the rectangle.
    static void GetOverlappingChunks(const Rect& area, const Polyline2& path, float radius, ChunkSet& chunks);
    static void UpdateSplatMapForChunks(int channel, const ChunkSet& chunks);

private:
    static int GetScratchPadForWidth(float width);
    static void ClearSDFScratch();
    static void RenderSdfToSplatmapChannel(std::span<std::uint8_t> splat, int splatWidth, Vector2i origin, int channel);
    void OnDestroy() override;

    static inline std::array<std::array<Rect, Chunks>, Chunks> s_ChunkAabbs{};
    static inline bool chunksBuilt = false;
    static inline std::array<std::vector<X_TerrainSpline*>, k_ChannelCount> s_ChannelPolylines;
    static inline std::vector<DistanceGrid> s_SdfScratchpadMain;
    static inline std::vector<float> s_SdfScratchpadMainMinValues, s_SdfScratchpadMainMaxValues;
    static inline int s_nextFreeScratchPadSdf = 0;
    static inline DistanceGrid s_SdfScratchpadSecondary;
    static inline std::map<float, int> s_SdfScratchpadWidthIndex;
};

}  // namespace tavrik
