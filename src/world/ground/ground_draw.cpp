/*
 * Creates the grid of chunks, turns heightmap pixels into their meshes and answers how high the
 * drawn surface is at a place. Init instantiates the chunks with empty meshes; GenerateGroundMesh
 * first makes sure of a usable heightmap and then draws them all, while the Draw overloads redraw
 * chunks after an edit. A level chunk becomes a quad and any other a relief of 17 by 17 corners.
 * Height queries go from world to ground to chunk coordinates and read the collider's mesh, so
 * they follow the last drawing and not the current heightmap.
 */
#include "world/ground/ground_draw.h"

#include <algorithm>
#include <array>

#include "engine/io/format.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

constexpr int Cells = Ground::ChunkSize;
// 2 * 16 = 32 metres.
constexpr float ChunkEdge = Ground::Scale * Cells;

// Built on the first call and then reused, as the triangles are the same for each relief. A row
// has 17 corners, so the first cell gives 0, 17, 1 and 1, 17, 18. Cell x + z * 16 owns the six
// indices from 6 * cell on; SurfaceHeightAt relies on that order.
const std::vector<std::uint32_t>& ChunkTriangles() {
    static const auto indices = [] {
        constexpr std::uint32_t Row = Cells + 1;
        std::vector<std::uint32_t> all;
        for (std::uint32_t z = 0; z < Cells; ++z) {
            for (std::uint32_t x = 0; x < Cells; ++x) {
                const std::uint32_t corner = x + z * Row;
                all.insert(all.end(), {corner, corner + Row, corner + 1, corner + 1, corner + Row, corner + Row + 1});
            }
        }
        return all;
    }();
    return indices;
}

// Its four positions are also the mark by which Draw recognises a chunk that is already level.
void BuildQuad(Mesh& mesh) {
    mesh.positions = {{0, 0, 0}, {0, 0, ChunkEdge}, {ChunkEdge, 0, ChunkEdge}, {ChunkEdge, 0, 0}};
    mesh.normals.assign(mesh.positions.size(), Vector3::Up);
    mesh.indices = {0, 1, 2, 0, 2, 3};
}

/// The normals come from the heightmap, not from the triangles, so that neighbours agree along their edges.
void BuildRelief(Mesh& mesh, Vector2i chunkIndex) {
    const GroundHeight& heights = *Ground::Height;
    const float terrainHeight = Scene::Settings.TerrainHeight();
    const Vector2 corner = chunkIndex.ToVector2() * Cells;
    // Each height once, with a ring of the neighbours' around the chunk: a corner's normal takes the four beside it.
    constexpr int Side = Cells + 3;
    // 19 by 19 heights. The ring begins at -1, hence the + 1 in both indices: corner (0, 0) is
    // stored at 20.
    std::array<float, Side * Side> around{};
    // Chunk 0 reads pixel 16 for its last corner and chunk 1 reads the same pixel for its first,
    // so no gap opens between them. Past the terrain's edge GetPixelHeight repeats the edge pixel.
    for (int z = -1; z <= Cells + 1; ++z) {
        for (int x = -1; x <= Cells + 1; ++x) {
            around[(z + 1) * Side + x + 1] =
                heights.GetPixelHeight(corner.x + static_cast<float>(x), corner.y + static_cast<float>(z)) *
                terrainHeight;
        }
    }
    const auto heightAt = [&](float x, float z) {
        return around[(static_cast<int>(z) + 1) * Side + static_cast<int>(x) + 1];
    };
    mesh.positions.clear();
    mesh.normals.clear();
    for (float z = 0; z <= Cells; ++z) {
        for (float x = 0; x <= Cells; ++x) {
            mesh.positions.push_back({x * Ground::Scale, heightAt(x, z), z * Ground::Scale});
            // The slope is taken across two cells, which is 4 metres, and the whole vector is
            // scaled by that to spare a division. With 1 metre on the left, 3 on the right and no
            // slope along z, it is (-2, 4, 0) before it is normalized, leaning away from the rise.
            const Vector3 normal{heightAt(x - 1, z) - heightAt(x + 1, z), 2 * Ground::Scale,
                                 heightAt(x, z - 1) - heightAt(x, z + 1)};
            mesh.normals.push_back(normal.Normalized());
        }
    }
    mesh.indices = ChunkTriangles();
}

/// Over one triangle of a mesh, by its place between the corners as seen from above; none beside it, or where the
/// triangle stands on its edge.
std::optional<float> HeightOverTriangle(const Mesh& mesh, std::size_t first, Vector2 place) {
    const auto corner = [&](std::size_t index) { return mesh.positions[mesh.indices[first + index]]; };
    const Vector3 a = corner(0), b = corner(1), c = corner(2);
    const auto cross = [](Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; };
    // Twice the signed area. The shares below are divided by it, so the sign cancels and the
    // winding doesn't matter. For a (0, 0), b (0, 2), c (2, 0) and the place (0.5, 0.5) it is -4,
    // and the shares are 0.5, 0.25 and 0.25. Zero has to be ruled out before the division.
    const float area = cross(b.XZ() - a.XZ(), c.XZ() - a.XZ());
    if (area == 0) {
        return std::nullopt;
    }
    // A place on a shared edge belongs to both triangles.
    constexpr float Slack = 1e-5f;
    const float shareOfA = cross(b.XZ() - place, c.XZ() - place) / area;
    const float shareOfB = cross(c.XZ() - place, a.XZ() - place) / area;
    const float shareOfC = 1 - shareOfA - shareOfB;
    if (shareOfA < -Slack || shareOfB < -Slack || shareOfC < -Slack) {
        return std::nullopt;
    }
    return shareOfA * a.y + shareOfB * b.y + shareOfC * c.y;
}

}  // namespace

TAVRIK_REGISTER(GroundChunk);
TAVRIK_REGISTER(GroundDraw);

// Index and WorldPos must be set beforehand, because the heightmap range is worked out from them
// here. The chunk gets a mesh of its own since Draw rewrites it in place; a shared one would
// change other chunks too.
void GroundChunk::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    MeshRend = GetComponentInChildren<MeshRenderer>();
    MeshRend->mesh = std::make_shared<Mesh>();
    MeshRend->mesh->name = "GroundMesh";
    MeshCollider = GetComponentInChildren<tavrik::MeshCollider>();
    overlapTrigger = GetComponent<BoxCollider>();
    FitTrigger(GroundHeight::DefaultHeight);
    HeightmapRange = GroundHeight::GetMappingRangeChunk(*this);
}

// The box starts at the chunk's corner: for a terrain height of 12 it measures 32 by 12 by 32
// about (16, 6, 16). It stays at least 1 metre high even when the terrain height is 0.
void GroundChunk::FitTrigger(float terrainHeight) {
    const Vector3 size{ChunkEdge, std::max(terrainHeight, 1.f), ChunkEdge};
    overlapTrigger->SetSize(size);
    overlapTrigger->SetCenter(size / 2);
}

bool GroundChunk::IsSimpleMesh() const {
    // A chunk that has not been drawn has no positions and counts as simple too.
    return MeshRend->mesh->positions.size() <= 4;
}

std::optional<float> GroundChunk::SurfaceHeightAt(Vector2 fromCorner) const {
    const auto* collider = MeshCollider.Get();
    const Mesh* mesh = collider && collider->IsActiveAndEnabled() ? collider->GetMesh().get() : nullptr;
    // The remainder check keeps the loops below from reading past the last index.
    if (!mesh || mesh->positions.empty() || mesh->indices.size() % 3 != 0) {
        return std::nullopt;
    }
    // A relief's cell holds two triangles, in the order in which the cells follow each other.
    constexpr std::size_t Corners = (Cells + 1) * (Cells + 1), TrianglesPerCell = 2;
    // 289 positions and 1536 indices mark a relief, where the cell can be computed instead of
    // searched for. The place (5, 3) lies in cell 2 + 1 * 16 = 18, whose triangles begin at
    // indices 108 and 111.
    if (mesh->positions.size() == Corners && mesh->indices.size() == 3 * TrianglesPerCell * Cells * Cells) {
        // At the far edge 32 / 2 gives 16, which is clamped to the last cell, 15.
        const auto cellOf = [](float along) { return std::clamp(FloorToInt(along / Ground::Scale), 0, Cells - 1); };
        const std::size_t cell = cellOf(fromCorner.x) + cellOf(fromCorner.y) * Cells;
        for (std::size_t triangle = 0; triangle < TrianglesPerCell; ++triangle) {
            if (const auto height = HeightOverTriangle(*mesh, 3 * (TrianglesPerCell * cell + triangle), fromCorner)) {
                return height;
            }
        }
    }
    // Any other mesh: the highest of its triangles, as a ray from above would find first.
    std::optional<float> highest;
    // A level chunk's quad comes this way, with two triangles to try.
    for (std::size_t first = 0; first < mesh->indices.size(); first += 3) {
        if (const auto height = HeightOverTriangle(*mesh, first, fromCorner);
            height && (!highest || *height > *highest)) {
            highest = height;
        }
    }
    return highest;
}

std::string GroundChunk::ToString() const {
    return Format("CHUNK {0}, World Pos: ({1}, {2}, {3}), HeightmapRange {4}", Index.ToText(), WorldPos.x, WorldPos.y,
                  WorldPos.z, HeightmapRange.ToString());
}

void GroundDraw::Describe(Fields<GroundDraw>& fields) {
    fields.Required("chunkPrefab", &GroundDraw::chunkPrefab);
}

void GroundDraw::Init() {
    if (!std::exchange(IsInit, true)) {
        GenerateChunks();
    }
}

void GroundDraw::GenerateChunks() {
    for (int x = 0; x < Ground::ChunkAmount; ++x) {
        for (int z = 0; z < Ground::ChunkAmount; ++z) {
            // With z in the inner loop, chunk (2, 5) lands at 2 * 16 + 5 = 37, which is how
            // ChunkAt finds it. Swapping the loops would break that lookup.
            const Ref<GroundChunk> chunk = chunks.emplace_back(Instantiate(chunkPrefab, transform));
            chunk->Index = {x, z};
            chunk->sceneObject->name = "Chunk " + chunk->Index.ToText();
            chunk->WorldPos = {static_cast<float>(x) * ChunkEdge, 0, static_cast<float>(z) * ChunkEdge};
            chunk->transform->SetLocalPosition(chunk->WorldPos);
            chunk->Init();
        }
    }
}

Ref<GroundChunk> GroundDraw::ChunkAt(int x, int z) const {
    const bool isInside = x >= 0 && z >= 0 && x < Ground::ChunkAmount && z < Ground::ChunkAmount;
    return isInside ? chunks[x * Ground::ChunkAmount + z] : nullptr;
}

std::optional<float> GroundDraw::SurfaceHeightAt(Vector2 xz) const {
    const Vector2 fromCorner = xz - transform->Position().XZ();
    constexpr float Side = ChunkEdge * Ground::ChunkAmount;
    // Written as a negation so that NaN, for which each comparison is false, is turned away before
    // it is converted to a chunk number.
    if (!(fromCorner.x >= 0 && fromCorner.x <= Side && fromCorner.y >= 0 && fromCorner.y <= Side)) {
        return std::nullopt;
    }
    // The far edges belong to the last chunks.
    const auto chunkOf = [](float along) { return std::min(FloorToInt(along / ChunkEdge), Ground::ChunkAmount - 1); };
    const int x = chunkOf(fromCorner.x), z = chunkOf(fromCorner.y);
    const GroundChunk* chunk = ChunkAt(x, z);
    return chunk ? chunk->SurfaceHeightAt(fromCorner - chunk->WorldPos.XZ()) : std::nullopt;
}

void GroundDraw::GenerateGroundMesh() {
    // Has to come first: both the flatness test and the relief read the heightmap.
    Ground::Height->EnsureUsableHeightmap();
    Draw(chunks);
    Ground::IsCreated = true;
}

void GroundDraw::Draw(const std::vector<Ref<GroundChunk>>& touched) {
    for (const Ref<GroundChunk>& chunk : touched) {
        Draw(*chunk);
    }
}

void GroundDraw::Draw(GroundChunk& chunk) {
    const std::shared_ptr<Mesh>& mesh = chunk.MeshRend->mesh;
    const bool isFlat = chunk.HeightmapRange.IsFlat();
    // Done before the early return, because the terrain height may have changed even where the
    // chunk stays level.
    chunk.FitTrigger(Scene::Settings.TerrainHeight());
    // A level chunk that is already a quad needs no new mesh. An undrawn one has 0 positions, not
    // 4, so it still gets built, and a relief that was levelled goes back to a quad.
    if (isFlat && mesh->positions.size() == 4) {
        return;
    }
    isFlat ? BuildQuad(*mesh) : BuildRelief(*mesh, chunk.Index);
    mesh->Commit();
    chunk.MeshRend->castsShadows = !isFlat;
    // The collider gets the same mesh that is rendered, once it has been filled and committed.
    chunk.MeshCollider->SetMesh(mesh);
}

}  // namespace tavrik
