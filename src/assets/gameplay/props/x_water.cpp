/*
 * Registers a body of water, tells swimmers when they enter and leave it, and cuts holes in a
 * global water's surface where the ground hides it. The trigger callbacks give the water to the
 * X_UnderWater that touched it and compare it with InsideWater first, so that a water withdraws
 * only itself. FitSurfaceToGround runs from LateUpdate; it keeps the uncut mesh in wholeSurface
 * and its last choice of chunks in leftOut, and builds a new mesh only when that choice changes.
 * Init adds the water to the registry's list, and OnDestroy takes it out again.
 */
#include "assets/gameplay/props/x_water.h"

#include <algorithm>
#include <functional>

#include "assets/gameplay/movement/x_under_water.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"

namespace tavrik {

TAVRIK_REGISTER(X_Water);

void X_Water::Describe(Fields<X_Water>& fields) {
    fields.Add("isGlobal", &X_Water::isGlobal);
    fields.Add("materialMobile", &X_Water::materialMobile);
    fields.Add("WaterFriction", &X_Water::WaterFriction);
}

void X_Water::Init() {
    // A repeated call must stop here, or it would register the water a second time.
    if (IsInit) {
        return;
    }
    X_Power::Init();
    if (const auto surface = GetComponentInChildren<Renderer>(); surface && materialMobile) {
        surface->SetMaterial(materialMobile);
    }
    TavrikObjectRegistry::AddToWaterAssetsList(this);
    RefreshCollider();
}

void X_Water::OnDestroy() {
    TavrikObjectRegistry::RemoveFromWaterAssetsList(this);
}

// Does nothing to a water that isn't global, whose collider stays as it was set.
void X_Water::RefreshCollider() {
    if (isGlobal && Asset->Collider) {
        Asset->Collider->SetEnabled(TavrikGameState::IsGameplayActive());
    }
}

float X_Water::SurfaceHeight() const {
    return transform->Position().y;
}

namespace {

/// Above the water by more than this, the ground's lowest point hides what lies below it.
constexpr float ClearlyAbove = 0.01f;

/// The surface over the area between those lines, in the surface's own space, but the cells that are left out.
/// The lines run from low to high.
std::shared_ptr<Mesh> SurfaceWithout(const std::vector<float>& xs, const std::vector<float>& zs,
                                     const std::vector<std::pair<Vector2, Vector2>>& holes) {
    // Each cell that is kept gets four vertices of its own, shared with no neighbour, so a hole is
    // made simply by skipping its cell.
    auto mesh = std::make_shared<Mesh>();
    for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
        for (std::size_t row = 0; row + 1 < zs.size(); ++row) {
            const Vector2 low{xs[column], zs[row]};
            const Vector2 high{xs[column + 1], zs[row + 1]};
            // The middle can stand for the whole cell because the edges of every hole are among
            // the lines, so no cell lies partly in a hole. With lines at 0, 2 and 5 and a hole
            // from 2 to 5, the middles are 1, which is kept, and 3.5, which is left out.
            const Vector2 middle = (low + high) / 2;
            const bool isHole = std::ranges::any_of(holes, [&](const auto& hole) {
                return middle.x > hole.first.x && middle.x < hole.second.x && middle.y > hole.first.y &&
                       middle.y < hole.second.y;
            });
            if (isHole || high.x - low.x <= 0 || high.y - low.y <= 0) {
                continue;
            }
            const auto first = static_cast<std::uint32_t>(mesh->positions.size());
            for (const Vector2 corner : {low, Vector2{low.x, high.y}, high, Vector2{high.x, low.y}}) {
                mesh->positions.push_back({corner.x, 0, corner.y});
                mesh->normals.push_back(Vector3::Up);
                // Taken from the place and not from the cell, so the texture doesn't shift when
                // the cut changes. A surface from -0.5 to 0.5 gets coordinates from 0 to 1.
                mesh->uvs.push_back(corner + Vector2{0.5f, 0.5f});
            }
            // Two triangles that share the diagonal from low to high. The second cell starts at
            // vertex 4 and gives 4, 5, 6 and 4, 6, 7.
            mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    mesh->Commit();
    return mesh;
}

}  // namespace

void X_Water::FitSurfaceToGround() {
    const Ref<MeshRenderer> surface = GetComponentInChildren<MeshRenderer>();
    if (!surface || !surface->mesh) {
        return;
    }
    // Kept on the first call, while the renderer still has its uncut mesh. Later the renderer may
    // hold a cut one, which must not be taken for the whole.
    if (!wholeSurface) {
        wholeSurface = surface->mesh;
    }
    // Without ground, or for a water that isn't global, the list of chunks is empty. Nothing is
    // then hidden, and the code below puts the whole surface back.
    const bool hasGround = isGlobal && Ground::Draw && Ground::IsCreated;
    const std::vector<Ref<GroundChunk>> none;
    const std::vector<Ref<GroundChunk>>& chunks = hasGround ? Ground::Draw->AllChunks() : none;
    std::vector<bool> hidden(chunks.size());
    for (std::size_t index = 0; index < chunks.size(); ++index) {
        const MeshRenderer* ground = chunks[index]->MeshRend;
        // The lowest point of the chunk decides. With the surface at 5, a chunk that reaches down
        // to 5.005 leaves the water drawn, and one that ends at 5.02 hides it.
        hidden[index] = ground && ground->mesh && ground->IsActiveAndEnabled() &&
                        ground->WorldBounds().Min().y > SurfaceHeight() + ClearlyAbove;
    }
    // The same choice as last time is enough only if the mesh agrees with it: it must be the whole
    // one exactly when no chunk is hidden.
    if (hidden == leftOut && (surface->mesh == wholeSurface) == std::ranges::none_of(hidden, std::identity())) {
        return;
    }
    leftOut = hidden;
    if (std::ranges::none_of(hidden, std::identity())) {
        surface->mesh = wholeSurface;
        return;
    }
    // The edges of the squares left out, and the surface's own, in the surface's space.
    const Bounds whole = wholeSurface->GetBounds();
    std::vector<float> xs{whole.Min().x, whole.Max().x};
    std::vector<float> zs{whole.Min().z, whole.Max().z};
    std::vector<std::pair<Vector2, Vector2>> holes;
    const Transform& place = *surface->transform;
    for (std::size_t index = 0; index < chunks.size(); ++index) {
        if (!hidden[index]) {
            continue;
        }
        const Bounds square = chunks[index]->MeshRend->WorldBounds();
        const Vector3 low = place.InverseTransformPoint(square.Min());
        const Vector3 high = place.InverseTransformPoint(square.Max());
        // A surface that is turned by half a circle swaps the two ends in its own space, so they
        // are put in order again.
        const Vector2 from{std::min(low.x, high.x), std::min(low.z, high.z)};
        const Vector2 to{std::max(low.x, high.x), std::max(low.z, high.z)};
        for (const float x : {from.x, to.x}) {
            xs.push_back(std::clamp(x, whole.Min().x, whole.Max().x));
        }
        for (const float z : {from.y, to.y}) {
            zs.push_back(std::clamp(z, whole.Min().z, whole.Max().z));
        }
        holes.emplace_back(from, to);
    }
    // Chunks side by side can give the same line twice. Sorting comes first, since std::unique
    // drops only equal neighbours.
    const auto unique = [](std::vector<float>& lines) {
        std::ranges::sort(lines);
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    };
    unique(xs);
    unique(zs);
    surface->mesh = SurfaceWithout(xs, zs, holes);
}

void X_Water::TriggerEnter(Collider& other) {
    const Ref<X_UnderWater> swimmer = other.GetComponentInParent<X_UnderWater>();
    // A swimmer already in this water is passed over, so a further collider of the same swimmer
    // makes no second splash.
    if (!swimmer || swimmer->InsideWater() == this) {
        return;
    }
    if (!swimmer->Asset->BoatAsset) {
        WaterSplashBig(other.transform->Position());
    }
    swimmer->SetInsideWater(this);
}

void X_Water::TriggerExit(Collider& other) {
    // Where two waters meet, the swimmer may have entered the other before it leaves this one.
    // Clearing it then would take it out of the water it is in.
    if (const auto swimmer = other.GetComponent<X_UnderWater>(); swimmer && swimmer->InsideWater() == this) {
        swimmer->SetInsideWater(nullptr);
    }
}

void X_Water::WaterSplashBig(Vector3 position) {
    // The position is the swimmer's feet, which may be far below.
    const Vector3 onSurface = position.WithY(SurfaceHeight());
    if (Asset->Particles) {
        Asset->Particles->Play("WaterSplash", onSurface);
    }
    if (Asset->Sound) {
        Asset->Sound->Play("WaterSplashBig", onSurface);
    }
}

}  // namespace tavrik
