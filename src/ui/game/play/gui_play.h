#pragma once

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class CameraFlashEffect;
class GUIIngame;
class PlayFailure;
class PlayVictory;

/// The root of what shows while a game is played.
class GUIPlay : public Panel {
public:
    static void Describe(Fields<GUIPlay>& fields);

    Ref<GUIIngame> GuiIngame;
    Ref<PlayVictory> GuiVictory;
    Ref<PlayFailure> GuiFailure;
    Ref<Panel> PlayPlay;  ///< The buttons of a published game's run.

    void Initialization();
};

/// The buttons of a test play. Studio has its own.
class GuiEditorPlay : public Component {
public:
    static void Describe(Fields<GuiEditorPlay>& fields);

    void OnSubStateChanged();
    void CameraFlash();

private:
    Ref<CameraFlashEffect> cameraFlashEffect;
};

/// The buttons of a draft that was sent from Studio.
class GuiRemotePlay : public Component {
public:
    static void Describe(Fields<GuiRemotePlay>& fields);

private:
    void StopGame();
    void ResetGame();
};

/// Switches the menu on its object on and off.
class MainMenuController : public Component {
public:
    bool IsVisible = true;

    void SetActive(bool active);
};

}  // namespace tavrik
