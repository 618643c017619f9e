#pragma once

#include "assets/parts/x_element_extra_ui.h"

namespace tavrik {

class Billboard;
class Image;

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

/// An older form of that mark, which layouts may still bind.
class VictoryElement3DUiOld : public Component {
public:
    static void Describe(Fields<VictoryElement3DUiOld>& fields);

    void SetEditorCamera();
    void SetIcons(const X_Asset& asset);
    void UpdateTeamColor(const X_Asset& asset);
    void ToggleVisibility(bool active);

private:
    Ref<Billboard> billboard;
    Ref<Image> victoryIcon;
    Ref<SceneObject> timerPanel;
    Ref<SceneObject> victoryPanel;
    Ref<SceneObject> content;
};

}  // namespace tavrik
