#pragma once

#include <string>

#include "engine/object/event.h"

namespace tavrik {

/// The steps of the guided first game, in the order they are met. The numbers have gaps so that steps can be put in
/// between.
enum class TutorialStepsEnum {
    Start = 0,
    OpenAssetsCollection = 1,
    OpenAssetsCategoryDropdown = 2,
    SelectCharactersCategory = 3,
    SelectAsset = 16,
    AddElement = 17,
    AddAssetToScene = 18,
    DragAssetAroundScene = 19,
    DeleteAssetFromScene = 32,
    OpenGameSettingsMenu = 33,
    OpenStyleToolMenu = 34,
    SelectStyling = 48,
    CloseStyleMenu = 49,
    PlayTutorial = 50,
    MoveCharacter = 64,
    MoveCamera = 65,
    Shoot = 66,
    Publish = 67,
    End = 128
};

/// What the rest of the app knows of the guided tutorial: whether it runs now, and which of its two parts are done.
/// The guided panel of the game screen keeps it; anything below the screens may read it.
namespace TavrikTutorialState {

/// The savegame that a new creator's first draft is given while the editor part is not done.
inline constexpr const char* Template = "a2f3021a-86fc-42bc-8de8-128dfd4eeb71";

/// True while a part of the guided tutorial is on screen; features that would lead off its path hold back.
inline bool IsRunning = false;

/// True while the editor part follows its own test play. A restart there (the failure's "play again") plays again
/// with the tutorial still on, instead of closing it.
inline bool InTestPlay = false;

bool IsEditorTutorialDone();
bool IsPlayTutorialDone();

/// Ends the running part. Reaching `Publish` or later stores the play part done, and in the editor the editor part too;
/// an earlier step stores nothing, so that part starts again next time.
void TutorialFinished(TutorialStepsEnum step);
/// Raised by `TutorialFinished`, for what the tutorial had put into a mode of its own.
inline Event<> OnFinished;

/// Raised to close the guided tutorial wherever it stands, storing nothing unless its step earns it: by the game's
/// restart and the editor's cancel.
inline Event<> CloseRequested;

/// "select_characters_category" for `SelectCharactersCategory`.
std::string StepSnakeCase(TutorialStepsEnum step);

}  // namespace TavrikTutorialState
}  // namespace tavrik
