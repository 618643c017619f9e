#pragma once

#include "assets/model/x_item.h"
#include "core/types/rarity_type.h"
#include "engine/math/color.h"

namespace tavrik {

class SkinnedMeshRenderer;

enum class CustomItemType { Skin, Head, Mask, Top, Armor, Legs, Feet, Weapon };

/// Something that a character wears or holds.
class X_CustomItem : public X_Item {
public:
    static void Describe(Fields<X_CustomItem>& fields);

    CustomItemType ItemType = CustomItemType::Skin;
    tavrik::RarityType RarityType = RarityType::Basic;
    std::vector<std::string> SupportedAssets;      ///< The slugs of the characters that it fits.
    Ref<SkinnedMeshRenderer> originalSkinnedMesh;  ///< Names the bones that it bends with; empty for a rigid item.
    Ref<X_Asset> Asset;                            ///< The wearer.

    static Color GetRarityColor(tavrik::RarityType rarity);
    static std::string RemoveSpecialCharactersAndWhiteSpace(std::string text);

    void Init() override;
    /// Binds its mesh to the wearer's bones of the same names.
    void SaveBonesFromOriginalSkinnedMesh();
    /// Hides the materials whose names begin so, in any case.
    void ApplySkinMaterialToInvisible(std::string_view startsWith);

private:
    Ref<SkinnedMeshRenderer> skinnedMesh;
};

}  // namespace tavrik
