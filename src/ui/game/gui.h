#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/types/gui_state.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class AudioBubbleManager;
class ChatCanvas;
class ContextMenuAsset;
class ContextMenuGame;
class DialogueCreator;
class DialogueIngame;
class EditorFailure;
class EditorVictory;
class Fader;
class GUIEditor;
class GUIIngame;
class GUIPlay;
class GameStatus;
class GetPoinzOverlay;
class GuiEditorPlay;
class GuiInteractives;
class GuiRemotePlay;
class GuiTeamDeathmatch;
class IngameLoadingText;
class LandscapeTipp;
class MainAssetsLibraryPanel;
class Panel;
class PauseMenu;
class SavegameModePopup;
class ShareController;

/// The user interface of the game scene: which phase it is in, the steps from one phase to the next, and the way to its
/// parts. A part that the scene lacks is an empty reference.
class Gui : public Component {
public:
    static void Describe(Fields<Gui>& fields);

    static inline Ref<Gui> instance;
    /// GuiPhase's, which the layers below the screens read.
    static inline GuiState& State = GuiPhase::State;
    static inline GuiSubstate& SubState = GuiPhase::SubState;
    static inline bool& IsPauseMenuOpen = GuiPhase::IsPauseMenuOpen;
    static inline bool WasEditorPlaying = false;  ///< Publishing began from a test play or its result.

    static inline Ref<GUIEditor> GuiEditor;
    static inline Ref<tavrik::GuiEditorPlay> GuiEditorPlay;
    static inline Ref<GUIPlay> GuiPlay;
    static inline Ref<GUIIngame> GuiIngame;  ///< GuiPlay's.
    static inline Ref<tavrik::GuiRemotePlay> GuiRemotePlay;
    static inline Ref<tavrik::ContextMenuAsset> ContextMenuAsset;
    static inline Ref<tavrik::ContextMenuGame> ContextMenuGame;
    static inline Ref<tavrik::PauseMenu> PauseMenu;
    static inline Ref<tavrik::GetPoinzOverlay> GetPoinzOverlay;
    static inline Ref<GuiTeamDeathmatch> TeamDeathmatch;
    static inline Ref<tavrik::ShareController> ShareController;
    static inline Ref<LandscapeTipp> landscapeTipp;
    static inline Ref<tavrik::MainAssetsLibraryPanel> MainAssetsLibraryPanel;
    static inline Ref<tavrik::DialogueCreator> DialogueCreator;
    static inline Ref<tavrik::DialogueIngame> DialogueIngame;
    static inline Ref<ChatCanvas> Chat;
    static inline Ref<IngameLoadingText> IngameLoading;
    static inline Ref<SavegameModePopup> SavegamePopup;
    static inline Ref<GuiInteractives> Interactives;
    static inline Ref<Fader> fader;

    // These four are emptied with the scene.
    static inline Event<> OnSwitchToEditor;
    static inline Event<> OnSwitchToEditorPlay;
    static inline Event<> OnSwitchToPlayPlay;
    static inline Event<> OnSwitchToEditorPublish;
    static inline Event<bool> OnInputBlockerEnabledChanged;

    static bool IsEditorMode() { return GuiPhase::IsEditorMode(); }
    static bool IsPlayMode() { return GuiPhase::IsPlayMode(); }
    static bool IsRemoteMode() { return GuiPhase::IsRemoteMode(); }
    static bool IsGameplayActive() { return GuiPhase::IsGameplayActive(); }
    static bool IsPlayOrSelect() { return GuiPhase::IsPlayOrSelect(); }
    static bool IsBuildMode() { return GuiPhase::IsBuildMode(); }
    static bool IsInteractiveEditorMode() { return GuiPhase::IsInteractiveEditorMode(); }
    static bool IsContextMenuOpen();
    static Vector2 ScreenCenter();
    /// Pixels to a point.
    static float CanvasScaleFactor();

    /// Finds the scene's component and sets its parts up.
    static void Initialization();
    static void ChangeState(GuiState state, bool isInitializing = false);
    /// The new value is recorded last, so whatever the change calls still sees the old one. That is what keeps a played
    /// scene out of the draft.
    static void ChangeSubState(GuiSubstate subState, bool isInitializing = false);
    /// Tells the scene's parts of the current sub-state.
    static void NotifySubStateChange();

    /// Without a text they show the score. They do nothing once a result is showing.
    static void CallVictory(const std::string& setText = {});
    static void CallFailure(const std::string& setText = {});
    /// The test play's result screens; null before the game is set up.
    static Ref<EditorVictory> EditorVictoryScreen() { return instance ? instance->editorVictory : nullptr; }
    static Ref<EditorFailure> EditorFailureScreen() { return instance ? instance->editorFailure : nullptr; }

    /// Those of the active control scheme, if there is one.
    static void ShowControls(bool show);
    static void StartDialogue();
    static void StopDialogue();
    static void PressedEditorCancel();
    /// Back to the draft as it was before the test play, behind the loading screen.
    static void RestoreSnapshot(bool resetStaticAssets = true);
    /// The same, for a routine that goes on once the draft is back.
    static Task<> RestoreSnapshotRoutine(bool resetStaticAssets);
    static void GoEditmode();
    static void OpenCollection();
    static void CloseCollection();
    static void HideContextMenus();
    static void StartDragging();
    static void StopDragging();
    static void OnRestoreSnapshot();
    static void OnPlayerVotedRestart();
    /// For testers: uploads the draft and asks the phone to play it.
    Task<> RequestPlayRemote();

private:
    void OnDestroy() override;

    void FindParts();
    void ShowStatePanel(GuiState state);
    static void EnterMainMenu();
    static void EnterEditor(bool isInitializing);
    /// Gives the sub-state to record; none when the change has led on to another.
    static std::optional<GuiSubstate> Enter(GuiSubstate subState, bool isInitializing);
    static void EnterEditorActive(bool isInitializing);
    /// False when there is nothing to choose, and play has begun instead.
    static bool EnterSelect(GuiSubstate select);
    static void EnterPlay(GuiSubstate play);
    static void ShowResult(GameStatus& screen);
    static void EnterEditorPublish();
    static void RecordSubState(GuiSubstate subState);
    static void CallResult(bool won, const std::string& setText);
    /// Outside Studio, the guided tutorial's editor or play part unless it is done.
    static void StartGuidedTutorial(bool isPlayTutorial);

    std::vector<Ref<Panel>> guiStatePanels;  ///< By GuiState: Play's, then Editor's.
    Ref<Panel> activeGuiState;
    Ref<EditorVictory> editorVictory;
    Ref<EditorFailure> editorFailure;
    Ref<SceneObject> tutorial;  ///< The guided tutorial's panel, inactive until the game has set itself up.
    Ref<AudioBubbleManager> soundAreas;
    bool useSmoothStateTransitions = true;
    bool isRequestingRemotePlay = false;
    Event<> onStop;
};

}  // namespace tavrik
