/*
 * Makes a worn item bend with its wearer, by pointing its skinned mesh at the wearer's bones of
 * the same names. Init finds the wearer and the mesh, then does the binding, so the item must
 * already sit below its wearer. Helpers give a rarity its colour, normalise bone names and hide
 * chosen materials.
 */
#include "assets/gameplay/items/x_custom_item.h"

#include <unordered_map>

#include "assets/model/x_asset.h"
#include "engine/io/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/fields.h"
#include "engine/templates/resources.h"

namespace tavrik {

TAVRIK_REGISTER(X_CustomItem);

void X_CustomItem::Describe(Fields<X_CustomItem>& fields) {
    fields.Base<X_Item>();
    fields.Add("ItemType", &X_CustomItem::ItemType);
    fields.Add("RarityType", &X_CustomItem::RarityType);
    fields.Add("SupportedAssets", &X_CustomItem::SupportedAssets);
    fields.Add("originalSkinnedMesh", &X_CustomItem::originalSkinnedMesh);
}

Color X_CustomItem::GetRarityColor(tavrik::RarityType rarity) {
    // Turns components from 0 to 255 into the range 0 to 1, so 163 becomes about 0.64. The
    // parameters are floats, which keeps the division from truncating.
    const auto bytes = [](float red, float green, float blue) { return Color{red / 255, green / 255, blue / 255, 1}; };
    switch (rarity) {
        case RarityType::Basic:
            return bytes(136, 136, 136);
        case RarityType::Common:
            return bytes(5, 255, 0);
        case RarityType::Rare:
            return bytes(0, 163, 255);
        case RarityType::Epic:
            return bytes(189, 0, 255);
        case RarityType::Legendary:
            return bytes(255, 200, 0);
    }
    return Color::White;
}

// Only underscores and white space go; case and other punctuation stay, so "Upper_Leg L" becomes
// "UpperLegL". Decoding first lets the test see whole characters and not single bytes of a longer
// one.
std::string X_CustomItem::RemoveSpecialCharactersAndWhiteSpace(std::string text) {
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, [](char32_t character) { return character == '_' || IsWhiteSpace(character); });
    return EncodeUtf8(characters);
}

void X_CustomItem::Init() {
    if (IsInit) {
        return;
    }
    X_Item::Init();
    Asset = GetComponentInParent<X_Asset>();
    skinnedMesh = GetComponent<SkinnedMeshRenderer>();
    if (!skinnedMesh && ItemType != CustomItemType::Weapon) {
        // A baked piece holds its mesh in its model, bent by the model's own copy of the skeleton, which names the
        // bones to bind.
        skinnedMesh = GetComponentInChildren<SkinnedMeshRenderer>(Include::Inactive);
        if (!originalSkinnedMesh) {
            originalSkinnedMesh = skinnedMesh;
        }
    }
    SaveBonesFromOriginalSkinnedMesh();
}

void X_CustomItem::SaveBonesFromOriginalSkinnedMesh() {
    if (!Asset || !skinnedMesh || !originalSkinnedMesh) {
        return;
    }
    const std::vector<Ref<Transform>> originals = originalSkinnedMesh->bones;
    // Read before the walk because originalSkinnedMesh can be skinnedMesh itself, whose rootBone
    // the walk overwrites.
    const Ref<Transform> originalRoot = originalSkinnedMesh->rootBone;
    std::unordered_map<std::string, std::size_t> indices;
    for (std::size_t index = 0; index < originals.size(); ++index) {
        if (originals[index]) {
            // If two bones have the same normalised name, the later index wins and the earlier
            // entry stays empty.
            indices[RemoveSpecialCharactersAndWhiteSpace(originals[index]->sceneObject->name)] = index;
        }
    }

    // Vertices refer to bones by index, so the new list keeps the order and length of the
    // original. A bone that the wearer lacks leaves a null entry.
    std::vector<Ref<Transform>> bones(originals.size());
    for (std::vector<Transform*> open{Asset->transform}; !open.empty();) {
        Transform* candidate = open.back();
        open.pop_back();
        // The item's own copy of the skeleton has the same names, and does not move; nor do those of the other pieces.
        const bool isPiece = candidate == transform ||
                             (candidate != Asset->transform && candidate->sceneObject->GetComponent<X_CustomItem>());
        // Skipping happens before the children are pushed, so the whole branch below a piece or an
        // inactive object is left out. The wearer's own root is exempt from the activity test.
        if (isPiece || (candidate != Asset->transform && !candidate->sceneObject->IsActiveSelf())) {
            continue;
        }
        // Pushed in reverse so that the first child is popped first, giving a depth-first walk in
        // child order. When names repeat, the bone visited last is the one bound.
        open.insert(open.end(), candidate->ChildrenInPlace().rbegin(), candidate->ChildrenInPlace().rend());
        const auto found = indices.find(RemoveSpecialCharactersAndWhiteSpace(candidate->sceneObject->name));
        if (found != indices.end()) {
            bones[found->second] = candidate;
            if (originals[found->second] == originalRoot) {
                skinnedMesh->rootBone = candidate;
            }
        }
    }
    skinnedMesh->bones = std::move(bones);
}

void X_CustomItem::ApplySkinMaterialToInvisible(std::string_view startsWith) {
    const auto invisible = ResourceSet::App().Load<Material>("materials/invisible");
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(Include::Inactive)) {
        for (std::shared_ptr<Material>& material : renderer->materials) {
            if (material && ToLower(material->name).starts_with(ToLower(startsWith))) {
                // Replaces this renderer's reference and leaves the material itself unchanged, so
                // others that share it keep their look.
                material = invisible;
            }
        }
    }
}

}  // namespace tavrik
