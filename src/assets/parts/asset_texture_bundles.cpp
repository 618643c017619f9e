/*
 * Looks up textures by slug and puts them onto the materials, skins and images whose names are
 * listed for them. TextureSlugs and MaterialNames are parallel lists: an entry's place in one is
 * its place in the other. Reassign does all three kinds and remembers it in isTextureAssigned, so
 * that later calls do nothing unless forced.
 */
#include "assets/parts/asset_texture_bundles.h"

#include <algorithm>

#include "assets/parts/x_skins.h"
#include "core/facades/x_asset_storage.h"
#include "engine/io/text.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(AssetTextureBundles);

void AssetTextureBundles::Describe(Fields<AssetTextureBundles>& fields) {
    fields.Add("TextureSlugs", &AssetTextureBundles::TextureSlugs);
    fields.Add("MaterialNames", &AssetTextureBundles::MaterialNames);
}

std::shared_ptr<Texture> AssetTextureBundles::GetTextureBySlug(std::string_view slug) {
    return XAssetStorage::GetTextureBySlug(slug);
}

std::shared_ptr<Texture> AssetTextureBundles::GetTexture(int index) const {
    return index >= 0 && index < std::ssize(TextureSlugs) ? GetTextureBySlug(TextureSlugs[index]) : nullptr;
}

// The first entry of that name wins. If "Body" stands at index 2, the texture is that of
// TextureSlugs[2], or null when that list is shorter.
std::shared_ptr<Texture> AssetTextureBundles::TextureFor(std::string_view targetName) const {
    const auto found = std::ranges::find(MaterialNames, targetName);
    return found == MaterialNames.end() ? nullptr : GetTexture(static_cast<int>(found - MaterialNames.begin()));
}

void AssetTextureBundles::Reassign(bool forceReassign) {
    if (forceReassign || !isTextureAssigned) {
        // Forced, because the flag has been checked above.
        ReassignTextures(true);
        ReassignTexturesToSkins();
        ReassignSpritesToImages();
    }
}

void AssetTextureBundles::ReassignTextures(bool forceReassign) {
    // The exchange marks the textures as assigned even where materials are left alone, so Reassign
    // does not repeat the skins and images each time.
    if ((std::exchange(isTextureAssigned, true) && !forceReassign) || disableMaterialReassignment) {
        return;
    }
    for (const Renderer* renderer : GetComponentsInChildren<Renderer>(Include::Inactive)) {
        for (const std::shared_ptr<Material>& material : renderer->materials) {
            // An instanced material carries a suffix that the list lacks: "Body (Instance)" is
            // looked up as "Body".
            if (const auto texture = material ? TextureFor(Replace(material->name, " (Instance)", "")) : nullptr) {
                material->SetMainTexture(texture);
            }
        }
    }
}

void AssetTextureBundles::ReassignTexturesToSkins() {
    const Ref<X_Skins> skins = GetComponent<X_Skins>();
    for (std::size_t index = 0; skins && index < skins->skins.size(); ++index) {
        if (const auto texture = TextureFor("SKIN_TEXTURE_" + std::to_string(index))) {
            skins->skins[index].texture = texture;
        }
    }
}

void AssetTextureBundles::ReassignSpritesToImages() {
    for (Image* image : GetComponentsInChildren<Image>(Include::Inactive)) {
        // An image that already has a sprite keeps it, even when forced.
        if (!image->sprite) {
            image->sprite = TextureFor(image->sceneObject->name);
        }
    }
}

void AssetTextureBundles::ResetTextures() {
    Reassign(true);
    TextureSlugs.clear();
    MaterialNames.clear();
    // Lets lists filled in afterwards be assigned without force.
    isTextureAssigned = false;
}

}  // namespace tavrik
