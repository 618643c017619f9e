#pragma once

#include "assets/parts/x_skins.h"
#include "backend/records/user_avatar.h"

namespace tavrik {

class Material;
class X_CustomItemHolder;
class X_CustomItemHolder_Skin;
class X_CustomItemHolder_Weapons;

/// What a character wears and holds: it finds the item holders below it, and saves and restores their items.
class X_Custom : public X_Skins, public ICustomizableValues, public IPlaySave {
public:
    static void Describe(Fields<X_Custom>& fields);

    std::string skinMaterialNamePath;  ///< Materials whose names begin so take the skin.
    std::vector<Ref<X_CustomItemHolder>> ItemHolders;
    Ref<X_CustomItemHolder_Weapons> WeaponsHolder;
    Ref<X_CustomItemHolder_Skin> SkinsHolder;
    CustomInfos defaultCustomInfos;

    /// Any slug that is not retired is returned as it is.
    static std::string ConvertOldTeenCustomItemSlugToNew(const std::string& slug);

    void Init() override;
    void CreateSkins() override;
    using X_Skins::ApplySkin;
    void ApplySkin(const Skin& skin) override;

    CustomInfos GetCustomInfos(bool useDefault) const;
    /// A slot whose item its holder may not take gets the default.
    void SetupCustomItemHolders(const CustomInfos& customInfos);
    void ResetCustomItems() { SetupCustomItemHolders(defaultCustomInfos); }

    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    static void Dress(X_CustomItemHolder& holder, const std::vector<std::string>& slugs);
    bool TakesSkin(const Material* material) const;
};

}  // namespace tavrik
