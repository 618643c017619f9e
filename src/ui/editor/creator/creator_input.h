#pragma once

#include "core/types/game_button.h"
#include "engine/scene/component.h"

namespace tavrik {

class GameCoverCreatorPanelButton;
class TavrikStudioCreatePreviewUI;
class InputController;
class ShareController;
class TakeScreenshotButton;

/// Studio's creator hotkeys: a screenshot in a test play, pause, Escape, publishing, back to building, and sending the
/// draft to the phone. While a panel or the inventory is open only Escape works.
class CreatorInput : public Component {
public:
    static void Describe(Fields<CreatorInput>& fields);

    Ref<tavrik::InputController> inputController;

    /// Called by the game scene's controls: the scene's first one takes its input controller's buttons. Gives whether
    /// there was one.
    static bool Initialization();
    void OnButtonPressed(GameButton button);
    /// Closes what is open in front of the editor, and gives whether anything was handled.
    static bool CloseVisibleUIPanel();

private:
    void OnDisable() override;
    static bool IsBusy();
    void ClickPublish();

    Ref<TakeScreenshotButton> takeScreenshotButton;
    Ref<TavrikStudioCreatePreviewUI> studioPreview;  ///< Studio's test play screen, which takes the picture there.
    Ref<ShareController> shareController;
    Ref<GameCoverCreatorPanelButton> gameCoverCreatorPanelButton;
    bool isSubscribed = false;
};

}  // namespace tavrik
