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

}  // namespace tavrik
