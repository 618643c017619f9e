#pragma once

#include "assets/model/x_item.h"
#include "core/types/rarity_type.h"
#include "engine/math/color.h"
#include "engine/templates/resources.h"

namespace tavrik {

class SkinnedMeshRenderer;

enum class CustomItemType { Skin, Head, Mask, Top, Armor, Legs, Feet, Weapon };

/// The colour that shows each rarity wherever a piece is offered, worn or won. The app's own is config/rarity_colors,
/// in the theme's colours.
class RarityColors : public ConfigAsset {
public:
    static void Describe(Fields<RarityColors>& fields);
    static const RarityColors& Instance();

    Color basic = Color::From({136, 136, 136});
    Color common = Color::From({5, 255, 0});
    Color rare = Color::From({0, 163, 255});
    Color epic = Color::From({189, 0, 255});
    Color legendary = Color::From({255, 200, 0});
};

/// Something that a character wears or holds.
class X_CustomItem : public X_Item {
public:
    static void Describe(Fields<X_CustomItem>& fields);

    CustomItemType ItemType = CustomItemType::Skin;
    tavrik::RarityType RarityType = RarityType::Basic;
    std::vector<std::string> SupportedAssets;      ///< The slugs of the characters that it fits.
    Ref<SkinnedMeshRenderer> originalSkinnedMesh;  ///< Names the bones that it bends with; empty for a rigid item.
    Ref<X_Asset> Asset;                            ///< The wearer.

    /// From config/rarity_colors; white for a value that is no rarity.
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
