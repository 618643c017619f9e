#pragma once

#include "assets/model/x_power.h"
#include "engine/math/color.h"

namespace tavrik {

class Material;

struct Skin {
    static void Describe(Fields<Skin>& fields);

    std::shared_ptr<Texture> texture;
    std::shared_ptr<Texture> normal;
    Color color = Color::White;  ///< Stands for it in menus.

    bool operator==(const Skin&) const = default;
};

/// The looks that the creator can choose between for one asset.
class X_Skins : public X_Power, public IRecycle {
public:
    static void Describe(Fields<X_Skins>& fields);

    int skinMaterialIndex = 0;     ///< Of the main renderer's materials.
    std::vector<Skin> skins;       ///< The template's extra ones.
    std::vector<Skin> assetSkins;  ///< Its own look, then the extra ones; empty when it has none of those.

    void Init() override;
    virtual void CreateSkins();
    /// A negative index is 0, and one past the end changes nothing.
    void ApplySkin(int index);
    /// One of assetSkins.
    virtual void ApplySkin(const Skin& skin);
    int GetActiveSkinIndex() const { return activeSkinIndex; }
    // These two are null without skins.
    const Skin* GetCurrentSkin() const { return SkinAfter(0); }
    const Skin* GetNextSkin() const { return SkinAfter(1); }
    void ChooseNextSkin();

    void Recycle() override { ApplySkin(0); }

protected:
    int activeSkinIndex = 0;

private:
    const Skin* SkinAfter(int steps) const;

    std::shared_ptr<Material> skinMaterial;  ///< This asset's own copy.
};

}  // namespace tavrik
