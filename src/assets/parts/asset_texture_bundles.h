#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Texture;

/// Puts textures that come in bundles of their own onto the materials, skins and images of its object.
class AssetTextureBundles : public Component {
public:
    static void Describe(Fields<AssetTextureBundles>& fields);

    std::vector<std::string> TextureSlugs;
    /// For each slug: a material's name, an image's, or "SKIN_TEXTURE_" and the digit of an extra skin.
    std::vector<std::string> MaterialNames;
    bool disableMaterialReassignment = false;

    /// Only once, unless forced.
    void Reassign(bool forceReassign = false);
    /// The same for materials alone.
    void ReassignTextures(bool forceReassign = false);
    /// Assigns them a last time, and forgets them.
    void ResetTextures();
    std::shared_ptr<Texture> GetTexture(int index) const;
    static std::shared_ptr<Texture> GetTextureBySlug(std::string_view slug);

private:
    std::shared_ptr<Texture> TextureFor(std::string_view targetName) const;
    void ReassignTexturesToSkins();
    void ReassignSpritesToImages();

    bool isTextureAssigned = false;
};

}  // namespace tavrik
