/*
 * Lets one asset switch between looks by changing the textures of a material that belongs to it
 * alone. Init builds the list of looks once through CreateSkins and applies the first; until then,
 * or without extra skins, applying does nothing. Choosing by index or stepping to the next both
 * end in the overload that takes a Skin.
 */
#include "assets/parts/x_skins.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_animation.h"
#include "core/diagnostics/logging.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Skins);

void Skin::Describe(Fields<Skin>& fields) {
    fields.Add("texture", &Skin::texture);
    fields.Add("normal", &Skin::normal);
    fields.Add("color", &Skin::color);
}

void X_Skins::Describe(Fields<X_Skins>& fields) {
    fields.Add("skinMaterialIndex", &X_Skins::skinMaterialIndex);
    fields.Add("skins", &X_Skins::skins);
}

void X_Skins::Init() {
    if (!IsInit) {
        X_Power::Init();
        CreateSkins();
        ApplySkin(0);
    }
}

void X_Skins::CreateSkins() {
    if (skins.empty() || !Asset->Anim || !Asset->Anim->mainRenderer) {
        return;
    }
    const std::shared_ptr<Material> shared = Asset->Anim->mainRenderer->GetMaterial(skinMaterialIndex);
    skinMaterial = Asset->Anim->mainRenderer->OwnMaterial(skinMaterialIndex);
    for (const AssetRenderer& part : Asset->Anim->assetRenderers) {
        // Parts that used the same shared material move to the copy too, so that one texture
        // change reaches them all.
        std::ranges::replace(part.renderer->materials, shared, skinMaterial);
    }
    // The asset's present look takes index 0, so two extra skins make three entries and
    // ApplySkin(0) restores the original.
    assetSkins = {{skinMaterial->MainTexture(), skinMaterial->GetTexture("_Normal"), Asset->mainColor}};
    assetSkins.insert(assetSkins.end(), skins.begin(), skins.end());
}

void X_Skins::ApplySkin(int index) {
    if (index < std::ssize(assetSkins) && !assetSkins.empty()) {
        ApplySkin(assetSkins[std::max(index, 0)]);
    } else if (!assetSkins.empty()) {
        Logging::Log("[Asset Error] " + Asset->slug + " loading skin out of range");
    }
}

void X_Skins::ApplySkin(const Skin& skin) {
    if (!skinMaterial) {
        return;
    }
    // The index is found by comparing values, so of two equal skins the first counts, and an
    // unlisted one is recorded as 0.
    const auto found = std::ranges::find(assetSkins, skin);
    activeSkinIndex = found == assetSkins.end() ? 0 : static_cast<int>(found - assetSkins.begin());
    skinMaterial->SetMainTexture(skin.texture);
    skinMaterial->Set("_Normal", skin.normal ? skin.normal : assetSkins.front().normal);
}

const Skin* X_Skins::SkinAfter(int steps) const {
    // Wraps round: with three looks and index 2 active, one step gives 3 % 3 = 0.
    return assetSkins.empty() ? nullptr : &assetSkins[(activeSkinIndex + steps) % assetSkins.size()];
}

void X_Skins::ChooseNextSkin() {
    if (const Skin* next = GetNextSkin()) {
        ApplySkin(*next);
    }
}

}  // namespace tavrik
