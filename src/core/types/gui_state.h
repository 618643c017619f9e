#pragma once

namespace tavrik {

/// Which set of screens the game scene shows.
enum class GuiState { Play, Editor, AvatarCreator, MainMenu, GraphEditor, ObjectSelection };

/// The phase of a draft or a game. The order matters: the modes are ranges of it.
enum class GuiSubstate {
    EditorBegin,   ///< A draft is being restored.
    EditorActive,  ///< Building.
    EditorSelect,  ///< Choosing a character or loadout for a test play.
    EditorPlay,
    EditorVictory,
    EditorFailure,
    PlayBegin,  ///< A published game is being restored.
    PlaySelect,
    PlayPlay,
    PlayVictory,
    PlayFailure,
    Empty,         ///< There is no game scene.
    RemoteSelect,  ///< A draft sent from Studio is being started.
    RemotePlay,
    RemotePlayVictory,
    RemotePlayFailure,
    EditorPublish,
    EditorScreenshot
};

/// The set of screens and the phase that the game scene shows now. Gui, the game's interface, changes them; any layer
/// may ask.
class GuiPhase {
public:
    static inline GuiState State = GuiState::MainMenu;
    static inline GuiSubstate SubState = GuiSubstate::EditorBegin;
    static inline bool IsPauseMenuOpen = false;

    static bool IsEditorMode() { return SubState <= GuiSubstate::EditorFailure; }
    static bool IsPlayMode() { return SubState >= GuiSubstate::PlayBegin && SubState <= GuiSubstate::PlayFailure; }
    static bool IsRemoteMode() {
        return SubState >= GuiSubstate::RemoteSelect && SubState <= GuiSubstate::RemotePlayFailure;
    }
    static bool IsGameplayActive() {
        return SubState == GuiSubstate::EditorPlay || SubState == GuiSubstate::PlayPlay ||
               SubState == GuiSubstate::RemotePlay;
    }
    static bool IsPlayOrSelect() {
        return IsGameplayActive() || SubState == GuiSubstate::EditorSelect || SubState == GuiSubstate::PlaySelect;
    }
    static bool IsBuildMode() { return SubState == GuiSubstate::EditorActive; }
    static bool IsInteractiveEditorMode() {
        return (IsEditorMode() && SubState != GuiSubstate::EditorBegin && SubState != GuiSubstate::EditorPlay) ||
               SubState == GuiSubstate::EditorPublish || SubState == GuiSubstate::EditorScreenshot;
    }
};

}  // namespace tavrik
