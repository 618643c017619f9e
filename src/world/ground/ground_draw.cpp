#include "world/ground/ground_draw.h"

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
constexpr float ChunkEdge = Ground::Scale * Cells;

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
    const auto heightAt = [&](float x, float z) {
        return heights.GetPixelHeight(corner.x + x, corner.y + z) * terrainHeight;
    };
    mesh.positions.clear();
    mesh.normals.clear();
    for (float z = 0; z <= Cells; ++z) {
        for (float x = 0; x <= Cells; ++x) {
            mesh.positions.push_back({x * Ground::Scale, heightAt(x, z), z * Ground::Scale});
            const Vector3 normal{heightAt(x - 1, z) - heightAt(x + 1, z), 2 * Ground::Scale,
                                 heightAt(x, z - 1) - heightAt(x, z + 1)};
            mesh.normals.push_back(normal.Normalized());
        }
    }
    mesh.indices = ChunkTriangles();
}

}  // namespace

TAVRIK_REGISTER(GroundChunk);
TAVRIK_REGISTER(GroundDraw);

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

void GroundChunk::FitTrigger(float terrainHeight) {
    const Vector3 size{ChunkEdge, std::max(terrainHeight, 1.f), ChunkEdge};
    overlapTrigger->SetSize(size);
    overlapTrigger->SetCenter(size / 2);
}

bool GroundChunk::IsSimpleMesh() const {
    return MeshRend->mesh->positions.size() <= 4;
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

void GroundDraw::GenerateGroundMesh() {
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
    chunk.FitTrigger(Scene::Settings.TerrainHeight());
    if (isFlat && mesh->positions.size() == 4) {
        return;
    }
    isFlat ? BuildQuad(*mesh) : BuildRelief(*mesh, chunk.Index);
    mesh->Commit();
    chunk.MeshRend->castsShadows = !isFlat;
    chunk.MeshCollider->SetMesh(mesh);
}

}  // namespace tavrik
