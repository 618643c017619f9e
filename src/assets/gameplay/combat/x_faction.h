#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/types/faction.h"

namespace tavrik {

class FactionCircle;

/// Puts an asset on a side. In the editor it draws that side's circle under a faction asset.
class X_Faction : public X_Power,
                  public IEquip,
                  public ISubstateChange,
                  public IRemove,
                  public ICustomizableValues,
                  public IPlaySave {
public:
    static void Describe(Fields<X_Faction>& fields);

    std::optional<tavrik::Faction> CustomFraction;

    tavrik::Faction InitialFaction() const { return faction; }
    /// An asset that damages all stays so whatever its team, unless it is a win element.
    tavrik::Faction Faction();
    virtual void SetCustomFaction(std::optional<tavrik::Faction> customFaction);

    void UpdateSelectionCircle();
    void SetFactionCircle(bool isOn);

    void OnEquip() override { SetFactionCircle(false); }
    void OnUnequip() override {}
    void OnRemove() override { SetFactionCircle(false); }
    void OnSubstateChange(GuiSubstate) override { UpdateSelectionCircle(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    tavrik::Faction faction = tavrik::Faction::Neutral;
    Ref<FactionCircle> factionCircle;
};

/// Tints one material of the model in its side's colour.
class X_FactionAndColor : public X_Faction {
public:
    static void Describe(Fields<X_FactionAndColor>& fields);

    int teamColorMaterialIndex = 0;

    void SetCustomFaction(std::optional<tavrik::Faction> customFaction) override;
};

/// Wears the skin of its side.
class X_FactionAndSkins : public X_Faction {
public:
    void SetCustomFaction(std::optional<tavrik::Faction> customFaction) override;
};

}  // namespace tavrik
