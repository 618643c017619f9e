#pragma once

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class X_Ability;

/// Holds an asset's abilities, and runs them while somebody plays it.
class X_Abilities : public X_Power,
                    public ISubstateChange,
                    public IUpdate,
                    public IFixedUpdate,
                    public IDead,
                    public ICustomizableValues {
public:
    static void Describe(Fields<X_Abilities>& fields);

    std::vector<std::shared_ptr<X_Ability>> StartingAbilities;  ///< Templates.
    bool AllowAbility = true;
    std::vector<std::shared_ptr<X_Ability>> Abilities;

    int Count() const { return static_cast<int>(Abilities.size()); }
    bool IsActing() const;

    void Init() override;
    /// Does nothing while it has any.
    void CreateAbilities();
    void StartAbility(int index, Vector2 movementInput);
    /// Drops the abilities; they are made anew when the asset is next played.
    void CleanUp();

    void UpdateMe() override;
    void FixedUpdateMe() override;
    void OnDead() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

private:
    bool IsPlayed() const;
};

}  // namespace tavrik
