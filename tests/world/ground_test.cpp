/*
 * Writes heights into the ground's heightmap, regenerates the chunk meshes and checks what follows
 * from them: heights read back, normals at chunk borders, lifted assets and the cut-outs in the
 * water. A pixel's height takes effect in the mesh only through GenerateGroundMesh, so the tests
 * call it after each round of writing. The numbers share one scale: pixel 128 lies at world 0, a
 * pixel is two units wide, and a value of 1 is 12 units high. A chunk covers 16 by 16 pixels and
 * shares its border vertices with its neighbours.
 */
#include <algorithm>
#include <random>

#include "assets/gameplay/props/x_water.h"
#include "assets/parts/x_asset_transform.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "tests/assets/parts/workshop.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

using Terrain = Workshop;

/// Whether the water's surface reaches that place.
bool Covers(const X_Water& water, Vector2 xz) {
    const MeshRenderer& surface = *water.GetComponentInChildren<MeshRenderer>();
    // The corners are in the surface's own space, so the place is taken there before comparing, at
    // the water's height.
    const Vector3 local = surface.transform->InverseTransformPoint({xz.x, water.SurfaceHeight(), xz.y});
    const std::vector<Vector3>& corners = surface.mesh->positions;
    // Each four positions are one rectangle. A mesh without positions skips the loop and covers
    // nothing.
    for (std::size_t first = 0; first + 3 < corners.size(); first += 4) {
        // In an axis-aligned rectangle the least x + z is the low corner and the greatest the high
        // one, whatever order the corners come in: (0,0), (2,0), (0,3), (2,3) give 0, 2, 3 and 5.
        const auto [low, high] =
            std::ranges::minmax(std::span(&corners[first], 4), {}, [](Vector3 corner) { return corner.x + corner.z; });
        if (local.x >= low.x && local.x <= high.x && local.z >= low.z && local.z <= high.z) {
            return true;
        }
    }
    return false;
}

// Counts the chunks that got a full mesh instead of the simple one used for level ground.
int RaisedChunkCount() {
    return static_cast<int>(std::ranges::count_if(Ground::Draw->AllChunks(),
                                                  [](const GroundChunk* chunk) { return !chunk->IsSimpleMesh(); }));
}

TEST_F(Terrain, RisesWhereTheHeightmapSaysAndIsQuadsElsewhere) {
    // Pixel (136, 40) lies at ((136 - 128) * 2, (40 - 128) * 2) = (16, -176), inside a single
    // chunk. The value 5 counts as no more than 1, hence the height of 12.
    Ground::Height->SetPixelHeight(136, 40, 5);
    // White with zero alpha must raise nothing, so (-240, -240) is expected at 0 and its chunk
    // stays simple.
    Ground::Height->Heightmap->SetPixel(8, 8, {1, 1, 1, 0});
    Ground::Draw->GenerateGroundMesh();
    EXPECT_EQ(RaisedChunkCount(), 1);
    // One unit beside the peak is half a pixel, so the height is halved to 6. The third place
    // swaps the peak's axes, and the last lies outside the ground, which ends at 256.
    const std::pair<Vector2, float> heights[] = {
        {{16, -176}, 12}, {{17, -176}, 6}, {{-176, 16}, 0}, {{-240, -240}, 0}, {{300, 0}, 0}};
    for (const auto& [place, height] : heights) {
        EXPECT_NEAR(GroundHeight::GetHeightAtWorldPosExact(place), height, 0.01f);
    }
}

TEST_F(Terrain, FarEdgeContinuesTheLastColumnRatherThanTheFirst) {
    Ground::Height->SetPixelHeight(255, 8, 0.5f);
    Ground::Height->SetPixelHeight(0, 8, 1);
    Ground::Draw->GenerateGroundMesh();
    // Column 255 stands at x = 254, and the ground goes on to 256. The strip between keeps the 0.5
    // of that column, 6 units; wrapping round to column 0 would bring it close to 12.
    EXPECT_NEAR(GroundHeight::GetHeightAtWorldPosExact({255.9f, -240}), 6, 0.05f);
}

TEST_F(Terrain, NeighboursAgreeAlongTheirEdge) {
    Ground::Height->SetPixelHeight(15, 8, 1);
    Ground::Height->SetPixelHeight(16, 8, 0.5f);
    Ground::Draw->GenerateGroundMesh();
    const Mesh &left = *Ground::Draw->ChunkAt(0, 0)->MeshRend->mesh,
               &right = *Ground::Draw->ChunkAt(1, 0)->MeshRend->mesh;
    // A chunk has 17 vertices a row, one more than its pixels, so vertex 16 of the left chunk and
    // vertex 0 of the right one are both pixel 16.
    constexpr int RowStart = 8 * 17;
    EXPECT_EQ(left.positions[RowStart + 16].y, right.positions[RowStart].y);
    EXPECT_EQ(left.normals[RowStart + 16], right.normals[RowStart]);
    // The ground falls from 12 through 6 to 0 across this vertex, so the normal leans towards +x.
    EXPECT_GT(right.normals[RowStart].x, 0.5f);
}

TEST_F(Terrain, ReadsTheHeightThatARayDownThroughTheChunksWouldMeet) {
    // A fixed seed gives the same ground and the same places on each run.
    std::mt19937 chance(7);
    std::uniform_real_distribution<float> share(0, 1);
    // Rough ground across the corner chunks and the far edge, and a level chunk above the bottom.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            Ground::Height->SetPixelHeight(x, y, share(chance));
            Ground::Height->SetPixelHeight(255 - x, 255 - y, share(chance));
        }
    }
    for (int y = 64; y < 80; ++y) {
        for (int x = 64; x < 80; ++x) {
            Ground::Height->SetPixelHeight(x, y, 0.5f);
        }
    }
    Ground::Draw->GenerateGroundMesh();
    const auto byRay = [](Vector2 xz) {
        // The ray starts at 20, above the greatest height of 12, and reaches down to -10. A miss
        // counts as 0, which is also the height expected off the ground.
        const auto hit = Physics::Raycast({{xz.x, 20, xz.y}, Vector3::Down}, 30, TavrikLayers::GroundLayerMask());
        return hit ? hit->point.y : 0;
    };
    // Hand-picked places for the edge cases: the ground's corners, chunk borders such as -224
    // (pixel 16), and places beyond the edge.
    std::vector<Vector2> places{{-256, -256}, {256, 256},   {-224, -224}, {-224, -240}, {-255, 0},   {256.5f, 0},
                                {-130, -129}, {-120, -120}, {0, -300},    {-240, -256}, {-256, -240}};
    // Both ranges reach a little past the rough pixels, so the slopes down to the level ground are
    // sampled too.
    std::uniform_real_distribution<float> near(-256, -170), far(170, 256);
    for (int index = 0; index < 400; ++index) {
        places.push_back({near(chance), near(chance)});
        places.push_back({far(chance), far(chance)});
    }
    for (const Vector2 place : places) {
        EXPECT_NEAR(GroundHeight::GetHeightAtWorldPosExact(place), byRay(place), 0.001f) << place.x << ' ' << place.y;
    }
    EXPECT_NEAR(GroundHeight::GetHeightAtWorldPosExact({-120, -120}), 6, 0.05f);

    // A ground that is not there has no height: the abyss of a running game switches it off.
    Ground::instance->sceneObject->SetActive(false);
    for (const Vector2 place : {Vector2{-250, -250}, Vector2{-120, -120}}) {
        EXPECT_EQ(GroundHeight::GetHeightAtWorldPosExact(place), 0);
        EXPECT_EQ(byRay(place), 0);
    }
}

TEST_F(Terrain, AHeightmapOfAnotherSizeLeavesItLevel) {
    Ground::Height->Heightmap = Texture::Create(64, 300);
    // Full height everywhere if it were read, so a single raised chunk would show that the wrong
    // size had been accepted.
    Ground::Height->Heightmap->Fill(Color::White);
    Ground::Draw->GenerateGroundMesh();
    EXPECT_EQ(RaisedChunkCount(), 0);
}

TEST_F(Terrain, LiftsAssetsAndRemembersWhereTheyFirstStood) {
    const Ref<X_Asset> rock = Place("x_rock");
    // The second lift starts from the first standing place, not from the lifted one: 0.4 * 12 =
    // 4.8, where adding both lifts would give 7.2. The rock is also recorded once, with its first
    // position.
    for (const float height : {0.2f, 0.4f}) {
        Ground::Height->SetPixelHeight(128, 128, height);
        Ground::Draw->GenerateGroundMesh();
        Ground::Height->AdjustEffectedAssets(Ground::Height->GetMappingRange({}, 4));
    }
    EXPECT_NEAR(rock->transform->Position().y, 4.8f, 0.01f);
    ASSERT_EQ(Ground::Height->GetMovedAssets().size(), 1u);
    EXPECT_EQ(Ground::Height->GetMovedAssets()[0].second, Vector3::Zero);
}

TEST_F(Terrain, WaterLeavesOutTheSquaresOfGroundWhollyAboveItAndNoMore) {
    const Ref<X_Water> water = Place("x_water_ocean", {0, 0.5f, 0})->GetComponentInChildren<X_Water>();
    const Ref<GroundChunk> raised = Ground::Draw->ChunkAt(1, 1);
    const Ref<GroundChunk> beside = Ground::Draw->ChunkAt(2, 1);
    const auto middleOf = [](const GroundChunk& chunk) {
        const Vector3 middle = chunk.MeshRend->WorldBounds().center;
        return Vector2{middle.x, middle.z};
    };
    // The surface is fitted anew before each look, since the ground or the water has changed in
    // between. The place at 600 is far outside the ground, where the water must remain in every
    // case.
    const auto fit = [&] {
        water->FitSurfaceToGround();
        return std::tuple{Covers(*water, middleOf(*raised)), Covers(*water, middleOf(*beside)),
                          Covers(*water, {600, 600})};
    };
    EXPECT_EQ(fit(), std::tuple(true, true, true)) << "level ground below the water";

    // The whole of one chunk, its edges shared with its neighbours included, rises above the water.
    for (int y = 16; y <= 32; ++y) {
        for (int x = 16; x <= 32; ++x) {
            Ground::Height->SetPixelHeight(x, y, 0.5f);
        }
    }
    Ground::Draw->GenerateGroundMesh();
    EXPECT_EQ(fit(), std::tuple(false, true, true)) << "its neighbours dip to the water";
    // At 100 the water is above the raised chunk's 6 units, so what was left out has to come back.
    water->transform->SetPosition({0, 100, 0});
    EXPECT_EQ(fit(), std::tuple(true, true, true)) << "the water risen above it";
    water->transform->SetPosition({0, -1, 0});
    EXPECT_EQ(fit(), std::tuple(false, false, true)) << "the water below all of the ground";
    // The heights stay as they are and only the drawing stops, so hidden ground must not leave
    // holes in the water.
    for (MeshRenderer* ground : Ground::instance->GetComponentsInChildren<MeshRenderer>()) {
        ground->SetEnabled(false);
    }
    EXPECT_EQ(fit(), std::tuple(true, true, true)) << "a ground that is not drawn";
}

}  // namespace
}  // namespace tavrik
