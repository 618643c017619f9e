#pragma once

#include "assets/parts/x_element_extra_ui.h"

namespace tavrik {

/// Marks a win element while the creator builds.
class X_VictoryElementExtraUi : public X_ElementExtraUi {
public:
    /// An asset gets this component when it first is a win element in the editor.
    static void RefreshFor(X_Asset& asset);

    void Refresh();
    void OnSubstateChange(GuiSubstate substate) override;

private:
    void OnWake() override;
};

}  // namespace tavrik
