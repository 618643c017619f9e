#pragma once

#include "assets/model/script_controller.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

/// Roots terraforming controls that lie outside MenuTerraforming, so that they are initialised and updated together.
class TerraformingCanvas : public ScriptController {};

/// A row of buttons that are named like what they choose. A press that leaves none selected toggles the settings.
class TerraformingToolbar : public SelectionButtonGroup {
public:
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

private:
    virtual void Choose(const std::string& buttonName) = 0;
};

class TerraformingToolbarBrush : public TerraformingToolbar {
private:
    void Choose(const std::string& buttonName) override;
};

class TerraformingToolbarTool : public TerraformingToolbar {
private:
    void Choose(const std::string& buttonName) override;
};

}  // namespace tavrik
