#pragma once

#include <optional>

#include "assets/model/x_power.h"

namespace tavrik {

class Material;
class Renderer;

/// Lets the creator hide an asset from players. It is then drawn see-through in the editor, and nowhere else.
class X_InvisibleInPlay : public X_Power, public ISubstateChange, public ICustomizableValues, public IWeaponChange {
public:
    static void Describe(Fields<X_InvisibleInPlay>& fields);

    std::shared_ptr<Material> InvisibleMaterial;
    bool isInvisibleInPlay = false;
    bool isInvisibleLocked = false;  ///< The creator has no say.
    std::optional<bool> CustomIsInvisibleInPlay;

    bool IsInvisibleInPlay() const { return CustomIsInvisibleInPlay.value_or(isInvisibleInPlay); }
    bool IsInvisibleLocked() const { return isInvisibleLocked; }
    void SetInvisibleInPlay(bool isInvisible);
    /// Switches all of the asset's renderers.
    void ForceVisibility(bool isVisible);
    /// The same, only for an asset that is invisible in play.
    void ToggleVisible(bool isVisible);
    /// Puts on the see-through material, or gives the renderers their own back.
    void SetMaterials(bool isInvisible);
    void UpdateWeaponInvisibility(X_Weapon* weaponRight, X_Weapon* weaponLeft) const;

    void OnSubstateChange(GuiSubstate substate) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;

private:
    struct OwnMaterials {
        Ref<Renderer> renderer;
        std::vector<std::shared_ptr<Material>> materials;
    };

    std::vector<OwnMaterials> rendererMaterials;  ///< Only while it wears the see-through material.
    bool isHidden = false;
};

}  // namespace tavrik
