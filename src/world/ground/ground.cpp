/*
 * Places the terrain, loads its parts and owns the one material copy that Init hands to each
 * chunk's renderer. Init stores the instance, the heightmap part and the drawing part in static
 * members, and the splat map, colour texture and shader setters then work through that instance,
 * so Init has to come first. It makes the chunks but leaves them without triangles;
 * GroundDraw::GenerateGroundMesh fills them in and sets IsCreated.
 */
#include "world/ground/ground.h"

#include <algorithm>

#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/navigation_agent.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"

namespace tavrik {

TAVRIK_REGISTER(Ground);

void Ground::Describe(Fields<Ground>& fields) {
    fields.Required("groundMaterial", &Ground::groundMaterial);
}

void Ground::Init() {
    if (IsInit) {
        return;
    }
    ScriptController::Init();
    instance = this;
    // The next scene starts from the content's material again.
    groundMaterial = groundMaterial->Copy();
    // The edge is 2 * 256 = 512 metres, so the corner goes to (-256, 0, -256) and the origin falls
    // in the middle.
    transform->SetPosition(Vector3{1, 0, 1} * (-Scale * Size / 2));
    Height = GetComponent<GroundHeight>();
    NavigationAgent::GroundHeight = [](Vector2 place) { return GroundHeight::GetHeightAtWorldPosExact(place); };
    Height->Init();
    // The chunks exist only after Draw->Init, so the loop that gives them the material has to
    // follow it.
    Draw = GetComponent<GroundDraw>();
    Draw->Init();
    for (GroundChunk* chunk : Draw->AllChunks()) {
        chunk->MeshRend->SetMaterial(groundMaterial);
    }
}

void Ground::OnDestroy() {
    ScriptController::OnDestroy();
    // A ground that another has already replaced as the instance leaves the newer one's flag
    // alone.
    if (instance == this) {
        IsCreated = false;
    }
}

std::shared_ptr<Texture> Ground::Splatmap() {
    return instance ? instance->groundMaterial->GetTexture("_SplatMap") : nullptr;
}

void Ground::SetSplatmap(std::shared_ptr<Texture> splatmap) {
    instance->groundMaterial->Set("_SplatMap", std::move(splatmap));
}

// With 16 chunks of 64 pixels along an edge, this is 1024 by 1024 with a single channel.
std::shared_ptr<Texture> Ground::CreateBlankSplatmap() {
    return Texture::Create(ChunkAmount * SplatResolutionPerChunk.x, ChunkAmount * SplatResolutionPerChunk.y,
                           PixelFormat::Red);
}

void Ground::SetColor(Texture* texture, std::uint8_t value) {
    if (texture) {
        std::ranges::fill(texture->EditBytes(), value);
    }
}

std::shared_ptr<Texture> Ground::TopTexture() {
    return TavrikAssetBundles::GetLoadedTextureBySlug(Scene::Settings.TopTexture());
}

std::shared_ptr<Texture> Ground::SideTexture() {
    return TavrikAssetBundles::GetLoadedTextureBySlug(Scene::Settings.SideTexture());
}

void Ground::SetTexture(const char* name, std::shared_ptr<Texture> texture) {
    if (texture) {
        instance->groundMaterial->Set(name, std::move(texture));
    }
}

void Ground::ShowPaths(bool show) {
    // A game that opened with no asset has no splat map yet; without one the shader would read path everywhere.
    if (show && !Splatmap()) {
        SetSplatmap(CreateBlankSplatmap());
    }
    instance->groundMaterial->SetShader(Shader::Find(show ? "terrain_with_paths" : "terrain"));
}

void Ground::StylizeGround() {
    // An abyss keeps whatever textures the material had and switches off just the renderers; the
    // colliders are not touched.
    const bool isAbyss = Scene::Settings.IsAbyss();
    if (!isAbyss) {
        SetMainTexture(TopTexture());
        SetSecondaryTexture(SideTexture());
    }
    for (MeshRenderer* renderer : instance->GetComponentsInChildren<MeshRenderer>()) {
        renderer->SetEnabled(!isAbyss);
    }
}

}  // namespace tavrik
