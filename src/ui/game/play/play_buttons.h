#pragma once

#include <memory>
#include <string>

#include "ui/framework/buttons/tavrik_button.h"
#include "ui/framework/widgets/new_ui_button.h"

namespace tavrik {

struct SaveGame;

/// Starts a test play, or says why the draft cannot be played.
class EditorPlayButton : public TavrikButton {
public:
    static void StartTestPlay();
    /// Says so in a dialog when there is none.
    static bool RequirePlayableAsset();

    void OnClick() override;
};

/// Ends a test play, and brings the draft back.
class EditorPlayStopButton : public TavrikButton {
public:
    static void StopTestPlay();

    void OnClick() override;
};

/// Returns to building with the scene as it was played. No layout has it, as the next save would keep that scene.
class CloseEditorPlayButton : public TavrikButton {
public:
    void OnClick() override;
};

/// Shows the editor's panels without ending the test play. No layout has it.
class StopButton : public NewUIButton {
public:
    static void Describe(Fields<StopButton>& fields);

    void Pressed();
};

/// Restarts a game that is played alone, and otherwise votes for that.
class PlayAgainButton : public TavrikButton {
public:
    void OnClick() override;
};

/// Leaves the game for the web player's intro panel.
class BackToWebPlayerButton : public TavrikButton {
public:
    void OnClick() override;
};

/// Stands for one game in a list.
class PlayGameButton : public TavrikButton {
public:
    int postId = 0;
    std::string registerPlaySceneUrl;
    std::shared_ptr<SaveGame> saveGame;
    Handler<> callback;

    void OnClick() override;
};

// These only tell layouts and tutorials which button is which.
class PlayButton : public NewUIButton {};
class PlayPlayStopButton : public TavrikButton {};
class SaveButton : public TavrikButton {};
class ClearAssetBundleCacheButton : public TavrikButton {};

}  // namespace tavrik
