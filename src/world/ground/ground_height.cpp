/*
 * Holds the heightmap, converts between world metres and its pixels, and lifts assets when the
 * ground beneath them changes. Heights are stored as shares from 0 to 1 and become metres only
 * when GroundDraw multiplies them by the scene's terrain height. Pixel reads therefore show an
 * edit at once, while GetHeightAtWorldPosExact shows it after the chunks are redrawn.
 */
#include "world/ground/ground_height.h"

#include <algorithm>

#include "assets/parts/x_asset_transform.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "engine/io/format.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"

namespace tavrik {

TAVRIK_REGISTER(GroundHeight);

void GroundHeight::Init() {
    if (!std::exchange(IsInit, true)) {
        Heightmap = CreateBlankHeightmap();
    }
}

std::shared_ptr<Texture> GroundHeight::CreateBlankHeightmap() {
    return Texture::Create(HeightmapSize, HeightmapSize);
}

std::shared_ptr<Texture> GroundHeight::CreateCopyOfHeightmap() const {
    // The bytes are copied raw, so the copy needs the same size and format.
    const auto copy = Texture::Create(Heightmap->Width(), Heightmap->Height(), Heightmap->Format());
    std::ranges::copy(Heightmap->Bytes(), copy->EditBytes().begin());
    return copy;
}

// A missing heightmap is replaced silently, one of the wrong size with an error in the log. Ranges
// clamp to HeightmapSize, so a smaller map would be read beyond its edge.
void GroundHeight::EnsureUsableHeightmap() {
    if (Heightmap && Heightmap->Width() == HeightmapSize && Heightmap->Height() == HeightmapSize) {
        return;
    }
    if (Heightmap) {
        Logging::LogError(Format("The heightmap is {0}x{1}, not {2}x{2}; the ground is left level.", Heightmap->Width(),
                                 Heightmap->Height(), HeightmapSize));
    }
    Heightmap = CreateBlankHeightmap();
}

Vector2 GroundHeight::WorldToHeightmapPos(Vector2 xz) {
    return xz * WorldToHeightmapDistance(1);
}

// 256 pixels over 512 metres is half a pixel to a metre: 10 metres become 5 pixels.
float GroundHeight::WorldToHeightmapDistance(float distance) {
    return distance * HeightmapSize / (Ground::Scale * Ground::Size);
}

// The size reaches out to both sides. With the ground's corner at -256, a size of 4 about the
// origin gives centre 128 and reach 2, so pixels 126 to 129. Near an edge the setters cut the
// range off.
HeightmapRange GroundHeight::GetMappingRange(Vector3 worldPos, float size) const {
    const Vector2 center = WorldToHeightmapPos((worldPos - transform->Position()).XZ());
    const Vector2 reach = Vector2::One * WorldToHeightmapDistance(size);
    HeightmapRange range;
    range.SetStartIndex(center - reach);
    range.SetEndIndex(center + reach);
    range.WorldCenterXZ = worldPos.XZ();
    range.WorldRange = size;
    return range;
}

// Takes one pixel before the chunk and the far corners that it shares with its neighbours. Chunk 1
// gets 15 up to, but not including, 33; without the shared pixels it could pass for level while
// its edge is raised.
HeightmapRange GroundHeight::GetMappingRangeChunk(const GroundChunk& chunk) {
    constexpr float Pixels = HeightmapSize / Ground::ChunkAmount;
    const Vector2 corner = chunk.Index.ToVector2() * Pixels;
    HeightmapRange range;
    range.SetStartIndex(corner - Vector2::One);
    range.SetEndIndex(corner + Vector2::One * (Pixels + 1));
    range.WorldCenterXZ = chunk.WorldPos.XZ();
    range.WorldRange = Ground::Scale * Ground::ChunkSize;
    return range;
}

float GroundHeight::GetPixelHeight(float x, float y) const {
    // Position 256, the terrain's last corner, reads pixel 255, and -1 reads pixel 0.
    const auto within = [](float index) { return std::clamp(FloorToInt(index), 0, HeightmapSize - 1); };
    const Color pixel = Heightmap->GetPixel(within(x), within(y));
    return pixel.a > 0 ? pixel.r : 0;
}

void GroundHeight::SetPixelHeight(int x, int y, float height) {
    // A share, not metres: 0.25 is drawn 3 metres high when the terrain height is 12.
    const float level = Clamp01(height);
    Heightmap->SetPixel(x, y, {level, level, level});
}

float GroundHeight::GetMediumHeight(const HeightmapRange& range) const {
    const std::vector<Color> pixels = range.GetHeightmapPixels();
    float sum = 0;
    for (const Color pixel : pixels) {
        sum += pixel.r;
    }
    // A range without pixels gives 0 instead of a division by zero.
    return pixels.empty() ? 0 : sum / static_cast<float>(pixels.size());
}

float GroundHeight::GetHeightAtWorldPosExact(Vector2 xz) {
    // Read from the chunks' own meshes: a ray down would walk the colliders of every asset above the place too.
    const GroundDraw* draw = Ground::Draw;
    return draw ? draw->SurfaceHeightAt(xz).value_or(0) : 0;
}

void GroundHeight::AdjustEffectedAssets(const HeightmapRange& range) {
    constexpr float HalfHeight = 99;
    const auto area = Physics::Volume::Box({range.WorldCenterXZ.x, 0, range.WorldCenterXZ.y},
                                           {2 * range.WorldRange, HalfHeight, 2 * range.WorldRange});
    for (const Collider* collider : Physics::Overlap(area, TavrikLayers::AssetLayerMask())) {
        const Ref<X_Asset_Transform> asset = collider->GetComponent<X_Asset_Transform>();
        if (!asset) {
            continue;
        }
        const Vector3 before = asset->transform->Position();
        // Only the first move is noted. An asset lifted from 1 to 2 and later to 3 stays listed
        // with 1 until ResetMovedAssets, and one found through several colliders is listed once.
        if (asset->AdjustYPosToGround() && std::ranges::count(movedAssets, asset, &MovedAsset::first) == 0) {
            movedAssets.emplace_back(asset, before);
        }
    }
}

}  // namespace tavrik
