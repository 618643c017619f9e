#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// The pause menu, with a page for building and one for playing. While it is open the controls are blocked, and time
/// all but stands still unless other players share the game.
class PauseMenu : public Component {
public:
    static void Describe(Fields<PauseMenu>& fields);

    static constexpr float PausedTimeScale = 0.00001f;

    void Initialization();
    /// These two resume when a page is already open.
    void PressedPauseEditor();
    void PressedPausePlay();
    void PressedResume();
    void ConsumeEscapeKey();

    void PressedSettings();
    void CloseSettings();
    void PressedReturnBackToBuildMode();
    Task<> PressedSaveDraft();
    Task<> PressedSaveProgress();
    void PressedRestartPlay();
    void PressedQuitPlay();
    void PressedQuitEditor();
    void OnPlayerVotedRestart();

private:
    void OnDestroy() override;
    void Open(SceneObject& page);
    void Close();

    Ref<SceneObject> pauseEditor;
    Ref<SceneObject> pausePlay;
    Ref<SceneObject> settingsMenu;
    Ref<SceneObject> backToBuildButton;
};

}  // namespace tavrik
