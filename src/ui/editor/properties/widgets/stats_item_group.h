#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "ui/editor/properties/property_undo.h"

namespace tavrik {

class SlidingToggle;

/// A feature of the selected asset that is switched as a whole, above the widgets that it has while it is on. Its
/// layout is `StatGroup`.
class StatsItemGroup : public Component {
public:
    static void Describe(Fields<StatsItemGroup>& fields);

    /// Reads the feature into the switch, or hides the group. It changes nothing of the asset.
    void Refresh();

protected:
    /// Nothing when the asset has no such feature.
    virtual std::optional<bool> IsOn(X_Asset& asset) const = 0;
    /// The asset's template has it on for good.
    virtual bool IsFixed(X_Asset&) const { return false; }
    virtual void OnToggle(X_Asset& asset, bool on) const = 0;
    /// What puts back all that OnToggle may change.
    virtual AssetAction Remember(X_Asset& asset) const = 0;

private:
    void OnWake() override;
    void OnEnable() override { Refresh(); }
    void Toggle(bool on);
    void ShowItems(bool on);
    /// One feature may have switched another.
    void RefreshSiblings();

    Ref<SlidingToggle> toggle;
    Ref<SceneObject> statsItems;  ///< The widgets' parent.
    std::string undoDescriptionPropertyLocaKey;
};

}  // namespace tavrik
