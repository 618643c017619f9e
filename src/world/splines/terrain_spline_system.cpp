/*
 * Paints registered paths into the ground's splat map, one byte per texel. Paths are first matched
 * to the chunks they come near by GetOverlappingChunks, and UpdateSplatMapForChunks then redraws
 * those chunks whole from all paths of the channel. For each chunk, distances to the paths are
 * gathered in scratch grids, one per path width, and RenderSdfToSplatmapChannel turns them into
 * paint. The lists, grids and chunk rectangles are static and shared. No chunk is found until
 * InitializeGround has laid out the rectangles.
 */
#include "world/splines/terrain_spline_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/io/format.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "world/ground/ground.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {

namespace {

constexpr float ChunkWorldSize = Ground::ChunkSize * Ground::Scale;

/// The distance between a segment and a rectangle; 0 when they touch.
float SegmentToRect(Vector2 a, Vector2 b, const Rect& rect) {
    if (rect.Contains(a) || rect.Contains(b)) {
        return 0;
    }
    // The corners run around the rectangle, so that each one and the next, modulo 4, form an edge.
    const Vector2 corners[] = {rect.Min(), {rect.Max().x, rect.y}, rect.Max(), {rect.x, rect.Max().y}};
    const auto crosses = [](Vector2 p, Vector2 q, Vector2 r, Vector2 s) {
        const auto side = [](Vector2 o, Vector2 u, Vector2 v) {
            return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
        };
        // side gives a signed area whose sign tells on which side of a line a point lies. Two
        // segments cross when the ends of each lie on opposite sides of the other; a zero counts
        // too, so touching is crossing.
        return side(p, q, r) * side(p, q, s) <= 0 && side(r, s, p) * side(r, s, q) <= 0;
    };
    float nearest = std::numeric_limits<float>::max();
    for (int edge = 0; edge < 4; ++edge) {
        const Vector2 from = corners[edge], to = corners[(edge + 1) % 4];
        if (crosses(a, b, from, to)) {
            return 0;
        }
        // Segments that do not cross are nearest at an end point of one of them, so only end
        // points are measured. The corner `to` is left out because it is `from` for the next edge.
        nearest = std::min(
            {nearest, DistanceToSegment(from, a, b), DistanceToSegment(a, from, to), DistanceToSegment(b, from, to)});
    }
    return nearest;
}

}  // namespace

TAVRIK_REGISTER(TerrainSplineSystem);

void TerrainSplineSystem::Describe(Fields<TerrainSplineSystem>& fields) {
    fields.Base<ScriptController>();
}

void TerrainSplineSystem::Init() {
    if (IsInit) {
        return;
    }
    ScriptController::Init();
    s_SdfScratchpadWidthIndex.clear();
    s_SdfScratchpadMain.clear();
    s_SdfScratchpadMainMinValues.clear();
    s_SdfScratchpadMainMaxValues.clear();
    for (auto& list : s_ChannelPolylines) {
        list.clear();
        list.reserve(8);
    }
}

void TerrainSplineSystem::OnDestroy() {
    ScriptController::OnDestroy();
    s_SdfScratchpadMain.clear();
    s_SdfScratchpadMainMinValues.clear();
    s_SdfScratchpadMainMaxValues.clear();
}

void TerrainSplineSystem::UpdateMe() {
    // Polled on each update, since the ground may be created later than this controller.
    if (!chunksBuilt && Ground::IsCreated) {
        InitializeGround();
    }
}

void TerrainSplineSystem::InitializeGround() {
    if (chunksBuilt || !Ground::instance) {
        return;
    }
    const Vector3 origin = Ground::instance->transform->Position();
    for (int i = 0; i < Chunks; ++i) {
        for (int j = 0; j < Chunks; ++j) {
            // A Rect here lies in the ground plane: its x is world x and its y is world z. Chunk
            // (2, 3) starts two chunk sizes along x and three along z from the ground's position.
            s_ChunkAabbs[i][j] = {origin.x + ChunkWorldSize * i, origin.z + ChunkWorldSize * j, ChunkWorldSize,
                                  ChunkWorldSize};
        }
    }
    chunksBuilt = true;
}

// The list keeps a plain pointer, so a spline must unregister before it is destroyed. Registering
// twice has no effect, and a channel outside the array throws from at().
void TerrainSplineSystem::RegisterSpline(int channel, X_TerrainSpline& spline) {
    auto& list = s_ChannelPolylines.at(channel);
    if (std::ranges::find(list, &spline) == list.end()) {
        list.push_back(&spline);
    }
}

bool TerrainSplineSystem::UnregisterSpline(int channel, X_TerrainSpline& spline) {
    // True only if the spline was in the list, so a repeated call is harmless and returns false.
    return std::erase(s_ChannelPolylines.at(channel), &spline) > 0;
}

int TerrainSplineSystem::GetFirstEmptyChannel() {
    for (int channel = 0; channel < k_ChannelCount; ++channel) {
        if (s_ChannelPolylines[channel].empty()) {
            return channel;
        }
    }
    return -1;
}

void TerrainSplineSystem::UpdateAllSplatMaps() {
    for (int channel = 0; channel < k_ChannelCount; ++channel) {
        UpdateSplatMapForChannel(channel);
    }
}

void TerrainSplineSystem::UpdateSplatMapForChannel(int channel) {
    // A set, so that a chunk shared by several paths is redrawn once.
    ChunkSet chunks;
    for (const X_TerrainSpline* spline : s_ChannelPolylines.at(channel)) {
        // Twice the distance at which paint ends, which is half of this sum. The search may
        // therefore add chunks that get no paint from the path, at the cost of some extra drawing.
        const float radius = spline->SplineWidth + spline->SplineBlendLength;
        const Rect bounds = BoundsOf(spline->GetPolyLine());
        GetOverlappingChunks(
            {bounds.x - radius, bounds.y - radius, bounds.width + 2 * radius, bounds.height + 2 * radius},
            spline->GetPolyLine(), radius, chunks);
    }
    UpdateSplatMapForChunks(channel, chunks);
}

void TerrainSplineSystem::GetOverlappingChunks(const Rect& area, const Polyline2& path, float radius,
                                               ChunkSet& chunks) {
    if (path.Empty() || !chunksBuilt) {
        return;
    }
    for (int i = 0; i < Chunks; ++i) {
        for (int j = 0; j < Chunks; ++j) {
            const Rect& chunk = s_ChunkAabbs[i][j];
            // Touching edges count: a path along a chunk's border paints both sides.
            const Rect grown{chunk.x - 0.01f, chunk.y - 0.01f, chunk.width + 0.02f, chunk.height + 0.02f};
            // The cheap rectangle test comes first and spares distant chunks the walk over each
            // segment.
            if (!grown.Overlaps(area)) {
                continue;
            }
            // A lone point is measured as a segment of zero length, so a path with a single knot
            // also finds its chunks.
            bool near = path.Count() == 1 && SegmentToRect(path.points[0], path.points[0], chunk) <= radius;
            for (int segment = 0; segment < path.SegmentCount() && !near; ++segment) {
                near = SegmentToRect(path.SegmentStart(segment), path.SegmentEnd(segment), chunk) <= radius;
            }
            if (near) {
                chunks.insert({i, j});
            }
        }
    }
}

int TerrainSplineSystem::GetScratchPadForWidth(float width) {
    // Paths of exactly the same width share a grid, since one pair of ramp limits serves the whole
    // grid. With widths 2, 3 and 2 in a chunk, the paths get grids 0, 1 and 0.
    if (const auto found = s_SdfScratchpadWidthIndex.find(width); found != s_SdfScratchpadWidthIndex.end()) {
        return found->second;
    }
    const int index = s_nextFreeScratchPadSdf++;
    // Grids stay in the vector between chunks, so a new one is added only when a chunk needs more
    // than any before it.
    if (index >= static_cast<int>(s_SdfScratchpadMain.size())) {
        s_SdfScratchpadMain.emplace_back();
    }
    s_SdfScratchpadWidthIndex[width] = index;
    return index;
}

// Must run before each chunk, because the grids hold distances for one chunk only. The limits in
// the min and max lists stay, and are written again when a path is drawn into their grid.
void TerrainSplineSystem::ClearSDFScratch() {
    for (DistanceGrid& grid : s_SdfScratchpadMain) {
        grid.Clear();
    }
    s_SdfScratchpadWidthIndex.clear();
    s_nextFreeScratchPadSdf = 0;
}

void TerrainSplineSystem::UpdateSplatMapForChunks(int channel, const ChunkSet& chunks) {
    const std::shared_ptr<Texture> splatmap = Ground::Splatmap();
    // Without a splat map or chunks the function ends before it asks for the bytes to edit.
    if (!splatmap || chunks.empty()) {
        return;
    }
    const int splatWidth = splatmap->Width();
    std::span<std::uint8_t> bytes = splatmap->EditBytes();
    for (const auto& [i, j] : chunks) {
        ClearSDFScratch();
        const Rect& area = s_ChunkAabbs[i][j];
        for (const X_TerrainSpline* spline : s_ChannelPolylines.at(channel)) {
            const int d = GetScratchPadForWidth(spline->SplineWidth);
            if (spline->GetPolyLine().Empty()) {
                continue;
            }
            // The distance from the path's middle line at which paint ends: width 4 and blend
            // length 1 give 2.5.
            const float reach = (spline->SplineWidth + spline->SplineBlendLength) / 2;
            s_SdfScratchpadSecondary.Clear();
            // Each path is measured in the secondary grid first and then merged by minimum, so
            // that paths sharing a width keep the distance to the nearest of them.
            s_SdfScratchpadSecondary.Fill(spline->GetPolyLine(), area, reach);
            s_SdfScratchpadMain[d].MergeMin(s_SdfScratchpadSecondary);
            if (d >= static_cast<int>(s_SdfScratchpadMainMinValues.size())) {
                s_SdfScratchpadMainMinValues.resize(d + 1, 0);
                s_SdfScratchpadMainMaxValues.resize(d + 1, 0);
            }
            // Full paint ends here: for width 4 and blend length 1 at 1.5, one blend length before
            // the outer limit of 2.5.
            s_SdfScratchpadMainMinValues[d] = (spline->SplineWidth - spline->SplineBlendLength) / 2;
            s_SdfScratchpadMainMaxValues[d] = reach;
        }
        // The chunk's first texel in the whole map. With 64 texels a side, chunk (2, 3) starts at
        // texel (128, 192).
        const Vector2i origin{i * Ground::SplatResolutionPerChunk.x, j * Ground::SplatResolutionPerChunk.y};
        RenderSdfToSplatmapChannel(bytes, splatWidth, origin, channel);
    }
}

void TerrainSplineSystem::RenderSdfToSplatmapChannel(std::span<std::uint8_t> splat, int splatWidth, Vector2i origin,
                                                     int /*channel*/) {
    constexpr int Size = DistanceGrid::Resolution;
    // Grid cells and texels are matched one to one, so both sizes must agree.
    if (Size != Ground::SplatResolutionPerChunk.x || Size != Ground::SplatResolutionPerChunk.y) {
        throw std::invalid_argument(Format("ColorArea ({0}, {1}) should be the same size as the sdf buffer ({2}, {3})",
                                           Ground::SplatResolutionPerChunk.x, Ground::SplatResolutionPerChunk.y, Size,
                                           Size));
    }
    for (int n = 0; n < Size * Size; ++n) {
        // The cells are visited row by row: with Size 64, n = 130 is x = 2, y = 2.
        const int x = n % Size, y = n / Size;
        int best = 0;
        for (int k = 0; k < s_nextFreeScratchPadSdf; ++k) {
            const float low =
                s_SdfScratchpadMainMinValues.size() > static_cast<std::size_t>(k) ? s_SdfScratchpadMainMinValues[k] : 0;
            const float high =
                s_SdfScratchpadMainMaxValues.size() > static_cast<std::size_t>(k) ? s_SdfScratchpadMainMaxValues[k] : 0;
            float v = s_SdfScratchpadMain[k].At(x, y);
            // Skips cells that no path reached, and limits without a span, which would make the
            // division below divide by zero.
            if (v == DistanceGrid::Empty || high <= low) {
                continue;
            }
            // A distance that is not a number counts as the outer limit and so adds no paint.
            v = std::isnan(v) ? high : std::min(v, high);
            v = std::max(v, low);
            // The strongest paint wins where paths overlap. With limits 1.5 and 2.5, a distance of
            // 1.5 gives 255, 2 gives 127 and 2.5 gives 0.
            best = std::max(best, static_cast<int>(255 - (v - low) / (high - low) * 255));
        }
        const std::size_t index = static_cast<std::size_t>(origin.x + x) +
                                  static_cast<std::size_t>(splatWidth) * static_cast<std::size_t>(origin.y + y);
        if (index < splat.size()) {
            // Also written when best is 0, which is how the paint of a moved or removed path
            // disappears.
            splat[index] = static_cast<std::uint8_t>(best);
        }
    }
}

}  // namespace tavrik
