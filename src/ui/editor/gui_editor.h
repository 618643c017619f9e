#pragma once

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class CameraFlashEffect;
class EditorButtons;
class EditorFailure;
class EditorVictory;
class MultiSelectAreaDrawer;
class RemoveButton;

/// The root of all that the game scene shows for building. It is Gui::GuiEditor.
class GUIEditor : public Panel {
public:
    static void Describe(Fields<GUIEditor>& fields);

    Ref<tavrik::EditorButtons> EditorButtons;
    Ref<EditorVictory> GuiVictory;
    Ref<EditorFailure> GuiFailure;
    Ref<SceneObject> TopButtonsPanel;
    Ref<MultiSelectAreaDrawer> multiSelectAreaDrawer;
    Ref<CameraFlashEffect> cameraFlashEffect;
    Ref<SceneObject> undoButton;
    Ref<RemoveButton> removeButton;

    void Initialization();
    void Show() override;
    void Hide() override;
    void ToggleRemoveButton(bool enable);
    void ShowTopButtons();
    /// Hides the top buttons; the bar stays.
    void HideInventory();
    /// Fades the editor's buttons out.
    void DisplayUtilities();
    void DisplayEditor();
    void CameraFlash();
};

}  // namespace tavrik
