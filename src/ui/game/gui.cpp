/*
 * Steers the game scene's interface through two linked values, State and SubState, and prepares
 * the parts that react to them. Initialization finds the parts and has to run before they are
 * used. A change normally starts in ChangeSubState, which closes open panels, lets Enter do the
 * target's work and hands the value reached to RecordSubState, which stores it and notifies the
 * listeners. The steps for the editor, the lobby and the results also call ChangeState, which
 * switches the large panels and the settings of the phase. The phase values and events are static
 * and outlive the component, so OnDestroy resets them.
 */
#include "ui/game/gui.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_assets.h"
#include "behaviours/graphs/spawn_limit_helper.h"
#include "controls/cameras/camera_touch_controller.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/config/edition.h"
#include "core/messages/messages.h"
#include "core/sound/sound_manager.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/physics/physics.h"
#include "engine/render/environment.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/play/scene.h"
#include "game/scenes/game_loading_screen.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/scene_snapshot.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/chat/chat_canvas.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "savegames/save_game_controller.h"
#include "ui/avatar/item_buy_menu.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/studio/library/studio_library.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/styling/sprites.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/messages.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/hud/deathmatch/gui_team_deathmatch.h"
#include "ui/game/hud/feedback/get_poinz_overlay.h"
#include "ui/game/hud/notes/gui_interactives.h"
#include "ui/game/pause/landscape_tipp.h"
#include "ui/game/pause/pause_menu.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/game/play/gui_play.h"
#include "ui/game/results/game_status.h"
#include "ui/game/tutorial/tavrik_tutorial.h"
#include "ui/game/widgets/loading_widgets.h"
#include "ui/publishing/share/savegame_mode_popup.h"
#include "ui/publishing/share/share_controller.h"
#include "world/sound/audio_bubble_manager.h"

namespace tavrik {
namespace {

// A null part is skipped, so callers can pass parts such as GuiRemotePlay that a scene need not
// have.
void SetPartActive(Component* part, bool active) {
    if (part) {
        part->sceneObject->SetActive(active);
    }
}

/// The view that the lobby opens in; none when the player has nothing to choose.
std::optional<CharacterSelectMenuSubstate> LobbyViewFor(GuiSubstate select) {
    // True for PlaySelect alone. With several playable assets, PlaySelect therefore opens on
    // CharacterSelection, while EditorSelect and RemoteSelect open on GameStart.
    const bool isPublished = select == GuiSubstate::PlaySelect;
    if (X_Assets::HasMultiplePlayableAssets()) {
        return isPublished ? CharacterSelectMenuSubstate::CharacterSelection : CharacterSelectMenuSubstate::GameStart;
    }
    const auto& playable = X_Assets::PlayableAssets;
    // The empty test has to stand before begin() is dereferenced. The entry may also hold a null
    // asset or one without a CharacterAsset, and then the avatar is no option.
    const bool mayUseAvatar = isPublished && AvatarSwitch::Avatar && !playable.empty() && playable.begin()->second &&
                              playable.begin()->second->CharacterAsset;
    // The player picks the loadout's weapons there.
    const bool picksWeapons = LoadOutManagerPlayer::IsLoadOutEnabled() && !playable.empty();
    // Example: EditorSelect with one character and loadouts off makes both flags false, so no
    // lobby opens and EnterSelect goes straight on to play.
    return mayUseAvatar || picksWeapons ? std::optional(CharacterSelectMenuSubstate::GameStart) : std::nullopt;
}

}  // namespace

TAVRIK_REGISTER(Gui);

// Initialization uses the two required result screens without a test, while tutorial may be empty
// and is checked before use.
void Gui::Describe(Fields<Gui>& fields) {
    fields.Add("guiStatePanels", &Gui::guiStatePanels);
    fields.Required("editorVictory", &Gui::editorVictory);
    fields.Required("editorFailure", &Gui::editorFailure);
    fields.Add("tutorial", &Gui::tutorial);
    fields.Add("useSmoothStateTransitions", &Gui::useSmoothStateTransitions);
    fields.Add("onStop", &Gui::onStop);
}

// Without a Gui in the scene nothing is set up and instance stays empty; ChangeSubState then
// stores the value and does no more.
void Gui::Initialization() {
    instance = FindComponent<Gui>();
    if (!instance) {
        return;
    }
    // Has to come first, because it fills in the static references that the calls below go
    // through.
    instance->FindParts();
    PauseMenu->Initialization();
    GuiEditor->Initialization();
    GuiPlay->Initialization();
    GetPoinzOverlay->Initialization();
    TeamDeathmatch->Init();
    instance->editorVictory->Initialization();
    instance->editorFailure->Initialization();
    // Runs later, once the game reports that it is set up, so instance is tested again. If a guide
    // already exists, the panel is not activated a second time.
    GameManager::OnInitialized.Add(instance, [] {
        if (!instance || !instance->tutorial || TavrikTutorial::Instance()) {
            return;
        }
        instance->tutorial->SetActive(true);
        // StartGuidedTutorial returns at once when there is no guide, so a call from EnterEditor
        // before this point may have had no effect. Editor mode therefore asks again here.
        if (IsEditorMode()) {
            StartGuidedTutorial(false);
        }
    });
    IngameLoading->Hide();
    fader->Initialization();
    instance->GetComponent<Sprites>()->Init();
    // The state panels all start hidden; ShowStatePanel then brings in the one that belongs to the
    // state.
    for (Panel* panel : instance->guiStatePanels) {
        panel->FadeOutAndHide();
    }
}

// Inactive objects are searched as well, since a part may be hidden at this moment. The tavrik::
// prefix is needed where a member has the same name as its type: inside this class the plain name
// means the member.
void Gui::FindParts() {
    PauseMenu = GetComponentInChildren<tavrik::PauseMenu>(Include::Inactive);
    GuiPlay = GetComponentInChildren<GUIPlay>(Include::Inactive);
    // Taken from GuiPlay instead of being searched for, so GuiPlay has to be found first.
    GuiIngame = GuiPlay->GuiIngame;
    GuiEditorPlay = GetComponentInChildren<tavrik::GuiEditorPlay>(Include::Inactive);
    GuiRemotePlay = GetComponentInChildren<tavrik::GuiRemotePlay>(Include::Inactive);
    IngameLoading = GetComponentInChildren<IngameLoadingText>(Include::Inactive);
    soundAreas = FindComponent<AudioBubbleManager>();
    ContextMenuAsset = GetComponentInChildren<tavrik::ContextMenuAsset>(Include::Inactive);
    ContextMenuGame = GetComponentInChildren<tavrik::ContextMenuGame>(Include::Inactive);
    fader = GetComponentInChildren<Fader>(Include::Inactive);
    GuiEditor = GetComponentInChildren<GUIEditor>(Include::Inactive);
    // Studio's library beside the world takes the place of the phone's.
    const Ref<TavrikStudioAssetsLibraryPanel> studioLibrary =
        GetComponentInChildren<TavrikStudioAssetsLibraryPanel>(Include::Inactive);
    MainAssetsLibraryPanel =
        studioLibrary ? studioLibrary : GetComponentInChildren<tavrik::MainAssetsLibraryPanel>(Include::Inactive);
    ShareController = GetComponent<tavrik::ShareController>();
    SavegamePopup = GetComponentInChildren<SavegameModePopup>(Include::Inactive);
    DialogueCreator = GetComponentInChildren<tavrik::DialogueCreator>(Include::Inactive);
    if (DialogueCreator) {
        DialogueCreator->Initialize();
    }
    DialogueIngame = GetComponentInChildren<tavrik::DialogueIngame>(Include::Inactive);
    // The chat lies over the world and under the rest of the game's interface.
    Chat = GetComponentInChildren<ChatCanvas>(Include::Inactive);
    if (!Chat) {
        const Ref<SceneObject> chat =
            Instantiate(TavrikProduct::IsStudio() ? "ui/game/chat_canvas_studio" : "ui/game/chat_canvas", transform);
        chat->transform->SetAsFirstSibling();
        Chat = chat->GetComponent<ChatCanvas>();
    }
    // The branch above creates a chat when the search finds none, which is why Chat is used
    // without a test here. A new chat has missed earlier notices, so it is told of the sub-state
    // at once.
    ChatCanvas::SetCurrent(Chat.Get());
    Chat->OnSubstateChange();
    Interactives = GetComponentInChildren<GuiInteractives>(Include::Inactive);
    GetPoinzOverlay = GetComponentInChildren<tavrik::GetPoinzOverlay>(Include::Inactive);
    TeamDeathmatch = GetComponentInChildren<GuiTeamDeathmatch>(Include::Inactive);
}

void Gui::OnDestroy() {
    State = GuiState::MainMenu;
    SubState = GuiSubstate::Empty;
    IsPauseMenuOpen = false;
    // Assigning an empty event drops its subscribers, which belong to the scene that is going
    // away.
    OnSwitchToEditor = OnSwitchToEditorPlay = OnSwitchToPlayPlay = OnSwitchToEditorPublish = {};
}

// State is written before anything else, so whatever is called from here on sees the new phase;
// ChangeSubState does the reverse. Without an instance no panel is switched, but the other steps
// still run.
void Gui::ChangeState(GuiState state, bool isInitializing) {
    State = state;
    const bool isPlay = state == GuiState::Play;
    // Both settings follow the phase: outside Play, and so in the main menu too, physics queries
    // also hit triggers and the fog is off.
    Physics::SetQueriesHitTriggers(!isPlay);
    Environment::Current().fog = isPlay;
    if (Interactives) {
        isPlay ? Interactives->DialogueActionNotes->Show() : Interactives->DialogueActionNotes->Hide();
    }
    if (isPlay) {
        HideContextMenus();
    }
    if (instance) {
        instance->ShowStatePanel(state);
    }

    if (state == GuiState::MainMenu) {
        // Calls ChangeSubState(Empty) inside, so with an instance the scene is told of the new
        // sub-state before it is told of the new state below.
        EnterMainMenu();
    } else if (state == GuiState::Editor) {
        EnterEditor(isInitializing);
    }
    Scene::OnStateChange();
}

// The list is indexed by the numeric value of the state, so its order must follow the enum. A
// state past its end has no panel: the old one goes away and activeGuiState becomes empty.
void Gui::ShowStatePanel(GuiState state) {
    const auto index = static_cast<std::size_t>(state);
    const Ref<Panel> next = index < guiStatePanels.size() ? guiStatePanels[index] : nullptr;
    // Entering the state that is already on screen does not hide its panel first; the panel is
    // just shown again.
    if (activeGuiState && activeGuiState != next) {
        useSmoothStateTransitions ? activeGuiState->FadeOut() : activeGuiState->Hide();
    }
    if (next) {
        useSmoothStateTransitions ? next->FadeIn() : next->FadeInAndShow();
    }
    activeGuiState = next;
    // Clears the result screens at every change of state, so a caller that wants one on screen has
    // to show it after ChangeState.
    for (GameStatus* result :
         std::initializer_list<GameStatus*>{editorVictory, editorFailure, GuiPlay->GuiVictory, GuiPlay->GuiFailure}) {
        result->Hide();
    }
}

void Gui::EnterMainMenu() {
    OrientationHandler::Instance().SetupPortraitOrientation(true);
    GameManager::LoadedTemplate.clear();
    if (Cameras::instance) {
        Cameras::ChangeCamera(CameraType::World);
    }
    if (const Ref<Inventory> bar = Inventory::Instance()) {
        bar->ClearAssetInventory();
    }
    SceneController::CurrentRestoredSavegame = nullptr;
    // Enter does not call ChangeState for Empty, so this cannot loop back here. Recording it also
    // turns off the gameplay controls and unlocks the cursor.
    ChangeSubState(GuiSubstate::Empty);
}

// Runs at each ChangeState to Editor, including the return from a test play, so subscribers of
// OnSwitchToEditor must cope with repeated calls.
void Gui::EnterEditor(bool isInitializing) {
    OrientationHandler::Instance().SetupAllOrientation();
    OnSwitchToEditor();
    if (const Ref<CameraTouchController> touch = FindComponent<CameraTouchController>(); touch && !isInitializing) {
        touch->SetEnabled(true);
    }
    StartGuidedTutorial(false);
}

// A part already done, a scene without a guide and Studio all end in a quiet return, so callers
// need no tests of their own.
void Gui::StartGuidedTutorial(bool isPlayTutorial) {
    const bool done =
        isPlayTutorial ? TavrikTutorialState::IsPlayTutorialDone() : TavrikTutorialState::IsEditorTutorialDone();
    const Ref<TavrikTutorial> guide = TavrikTutorial::Instance();
    if (done || !guide || TavrikProduct::IsStudio()) {
        return;
    }
    std::function<bool()> predicate;
    // A team game opens on its cutscene; the hints wait for the players' own view.
    if (isPlayTutorial && Scene::Settings.GameMode == GameModes::TeamDeathmatch) {
        // Looks the manager up anew at each call, so the answer turns true once the cutscene ends.
        // A scene without a cutscene manager counts as having none running.
        predicate = [] {
            const Ref<CutsceneManager> cutscenes = Scene::CutsceneManager();
            return !cutscenes || !cutscenes->IsCutsceneRunning;
        };
    }
    guide->StartTutorialStep(std::move(predicate), isPlayTutorial);
}

void Gui::ChangeSubState(GuiSubstate subState, bool isInitializing) {
    if (!instance) {
        SubState = subState;
        return;
    }
    // Has to precede Enter, which may open the lobby panel; closing afterwards would take that
    // panel away again. The two loading screens are spared so that a change can happen behind
    // them.
    UiManager::CloseAllExcept({typeid(GameLoadingScreen), typeid(LoadingScreen)});
    HideContextMenus();
    if (landscapeTipp) {
        landscapeTipp->EnablePanel(false);
    }
    // An empty result means that EnterSelect has already gone on to a play sub-state through a
    // nested ChangeSubState. Recording the select now would overwrite the newer value.
    if (const std::optional<GuiSubstate> reached = Enter(subState, isInitializing)) {
        RecordSubState(*reached);
    }
}

// The value returned can differ from the one asked for, as with the results in remote mode. A
// sub-state without a case needs no work and is simply recorded.
std::optional<GuiSubstate> Gui::Enter(GuiSubstate subState, bool isInitializing) {
    switch (subState) {
        case GuiSubstate::EditorBegin:
            MessageBroker::Instance().Publish(EditorSessionStartEvent{});
            break;
        case GuiSubstate::PlayBegin:
            OrientationHandler::Instance().SetupLandscapeOrientation(true);
            MessageBroker::Instance().Publish(GameSessionStartEvent{});
            break;
        case GuiSubstate::EditorActive:
            EnterEditorActive(isInitializing);
            break;
        case GuiSubstate::EditorSelect:
        case GuiSubstate::PlaySelect:
        case GuiSubstate::RemoteSelect:
            return EnterSelect(subState) ? std::optional(subState) : std::nullopt;
        case GuiSubstate::EditorPlay:
        case GuiSubstate::PlayPlay:
        case GuiSubstate::RemotePlay:
            EnterPlay(subState);
            break;
        case GuiSubstate::EditorVictory:
            ShowResult(*instance->editorVictory);
            break;
        case GuiSubstate::EditorFailure:
            ShowResult(*instance->editorFailure);
            break;
        case GuiSubstate::PlayVictory:
            ShowResult(*GuiPlay->GuiVictory);
            // The session counts just the results of PlayVictory and PlayFailure; the editor's own
            // result cases leave both numbers alone.
            ++GameManager::GamePlaySession.numberOfVictories;
            // CallResult asks for PlayVictory from RemotePlay as well. In remote mode the same
            // screen is used, but RemotePlayVictory is what gets recorded.
            return IsRemoteMode() ? GuiSubstate::RemotePlayVictory : subState;
        case GuiSubstate::PlayFailure:
            ShowResult(*GuiPlay->GuiFailure);
            ++GameManager::GamePlaySession.numberOfDefeats;
            return IsRemoteMode() ? GuiSubstate::RemotePlayFailure : subState;
        case GuiSubstate::EditorPublish:
            EnterEditorPublish();
            break;
        default:
            break;
    }
    return subState;
}

void Gui::EnterEditorActive(bool isInitializing) {
    ChangeState(GuiState::Editor);
    GuiEditor->Show();
    // ChangeSubState has just hidden the context menus. If an asset is still selected, its menu is
    // opened again and refreshed.
    if (SelectAndDrag::SelectedAsset) {
        ContextMenuAsset->Show();
        ContextMenuAsset->UpdateMenu();
    }
    GameManager::EndGame(GameEndTypes::Abort, Faction::Neutral, false);
    SpawnLimitHelper::Reset();
    // During initialization the sounds are left alone, so whatever already plays goes on.
    if (const Ref<SoundManager> sounds = SoundManager::Instance(); sounds && !isInitializing) {
        sounds->StopAllSounds();
    }
    SaveGameController::ForceSave(true);
}

bool Gui::EnterSelect(GuiSubstate select) {
    if (IsPauseMenuOpen) {
        PauseMenu->PressedResume();
    }
    ChangeState(GuiState::Play);
    // PlaySelect leaves the orientation alone; PlayBegin is the step that turns a published game
    // to landscape.
    if (select != GuiSubstate::PlaySelect) {
        OrientationHandler::Instance().SetupLandscapeOrientation(true);
    }
    GuiEditor->Hide();
    // The play parts stay hidden while the player chooses. EnterPlay brings back the one that
    // fits, or neither for EditorPlay.
    GuiPlay->PlayPlay->Hide();
    SetPartActive(GuiRemotePlay, false);

    if (const auto view = LobbyViewFor(select)) {
        UiManager::OpenPanel<CharacterSelectLobbyMenu>(CharacterSelectMenuUIData(*view), UiLayer::AboveMenu);
        return true;
    }
    // With no lobby to pass through, the mode is told here that play starts, before EnterPlay
    // starts the game itself.
    if (Scene::Settings.GameMode == GameModes::TeamDeathmatch) {
        GameManager::CurrentGameMode->OnStartPlaying();
    }
    // Example: EditorSelect with nothing to choose records EditorPlay in this nested call, then
    // returns false so that the outer call records nothing.
    ChangeSubState(select == GuiSubstate::EditorSelect ? GuiSubstate::EditorPlay
                   : select == GuiSubstate::PlaySelect ? GuiSubstate::PlayPlay
                                                       : GuiSubstate::RemotePlay);
    return false;
}

// The visible parts are set before StartGame and the switch events are raised after it, so
// subscribers find the start already requested.
void Gui::EnterPlay(GuiSubstate play) {
    TerraformingControls::EndControls();
    SetPartActive(GuiRemotePlay, play == GuiSubstate::RemotePlay);
    if (play == GuiSubstate::PlayPlay) {
        GuiPlay->PlayPlay->Show();
    }
    GameManager::StartGame();

    if (play == GuiSubstate::EditorPlay) {
        // Runs for test plays; RecordSubState stops the routine at the next sub-state that is not
        // a playing one.
        SceneSnapshot::StartScreenshotRoutine();
        OnSwitchToEditorPlay();
    } else if (play == GuiSubstate::PlayPlay) {
        OnSwitchToPlayPlay();
        StartGuidedTutorial(true);
    }
}

void Gui::ShowResult(GameStatus& screen) {
    if (IsPauseMenuOpen) {
        PauseMenu->PressedResume();
    }
    // State becomes Play even for the editor's own result screens. Showing the screen before this
    // call would be undone by ShowStatePanel.
    ChangeState(GuiState::Play);
    GuiPlay->PlayPlay->Hide();
    SetPartActive(GuiRemotePlay, false);
    screen.Show();
    screen.ShowStatus();
}

void Gui::EnterEditorPublish() {
    // While a game runs nothing is saved, so the played scene is not taken for the draft.
    if (!GameManager::IsRunning()) {
        SaveGameController::ForceSave(true);
    }
    // SubState still holds the value being left. The range test relies on the enum's order: a new
    // value placed between EditorPlay and EditorFailure would count as a test play too.
    WasEditorPlaying = SubState >= GuiSubstate::EditorPlay && SubState <= GuiSubstate::EditorFailure;
    SelectAndDrag::DeselectAsset();
    OnSwitchToEditorPublish();
}

void Gui::RecordSubState(GuiSubstate subState) {
    const bool isPlaying =
        subState == GuiSubstate::EditorPlay || subState == GuiSubstate::PlayPlay || subState == GuiSubstate::RemotePlay;
    if (!isPlaying) {
        // Publishing and taking a screenshot leave the gameplay controls as they are; other
        // sub-states outside play switch them off.
        const bool keepsControls = subState == GuiSubstate::EditorPublish || subState == GuiSubstate::EditorScreenshot;
        if (!keepsControls && Controls::GameplayControls) {
            Controls::GameplayControls->DeactivateAllGameplayControls();
        }
        SceneSnapshot::StopScreenshotRoutine();
        // Leaving play drops the savepoint, but not while the room client is out of offline mode.
        if (RoomClient::OfflineMode()) {
            GameMechanics::ClearSavepoint();
        }
    }

    // Has to be stored before the notice goes out, because NotifySubStateChange passes SubState on
    // to GuiIngame.
    SubState = subState;
    NotifySubStateChange();
    if (DialogueIngame && DialogueIngame->IsActive) {
        DialogueIngame->Hide();
    }
    // The exchange tests the old flag and lowers it in one step, so HideMenu already finds it
    // false and a second change does not hide the menu again.
    if (std::exchange(ItemBuyMenu::IsCoinsMenuOpen, false)) {
        ItemBuyMenu::HideMenu();
    }
    isPlaying ? MouseCursorHandler::Lock() : MouseCursorHandler::Unlock();
}

// Changes no sub-state itself, so it can also be called to repeat the notice. It uses instance,
// GuiIngame and GuiEditorPlay without a test and so needs an initialized scene. An open
// DialogueCreator is saved and closed before the others are told.
void Gui::NotifySubStateChange() {
    if (DialogueCreator && DialogueCreator->IsShown()) {
        DialogueCreator->SaveAndHide();
    }
    GuiIngame->OnSubstateChange(SubState);
    Controls::OnSubstateChange();
    Scene::OnSubStateChange();
    tavrik::GetPoinzOverlay::OnSubStateChange();
    GuiEditorPlay->OnSubStateChanged();
    MultiSelectManager::Instance().OnSubStateChanged(State);
    if (instance->soundAreas) {
        instance->soundAreas->OnSubstateChange();
    }
    X_Assets::OnSubstateChange();
    if (Chat) {
        Chat->OnSubstateChange();
    }
}

// Clears the screen for the dialogue by hiding the controls, the HUD and the test and remote play
// parts. StopDialogue has to follow to bring them back.
void Gui::StartDialogue() {
    if (DialogueIngame) {
        DialogueIngame->Show();
    }
    ShowControls(false);
    SetPartActive(GuiEditorPlay, false);
    SetPartActive(GuiRemotePlay, false);
    GuiIngame->ShowGameHUD(false);
}

void Gui::StopDialogue() {
    // RecordSubState may have hidden the dialogue already; the rest is restored either way.
    if (DialogueIngame && DialogueIngame->IsActive) {
        DialogueIngame->Hide();
    }
    ShowControls(true);
    // StartDialogue switched this part off whatever the sub-state was, so it gets the sub-state
    // notice again instead of being switched on outright. GuiRemotePlay likewise returns in
    // RemotePlay alone.
    GuiEditorPlay->OnSubStateChanged();
    SetPartActive(GuiRemotePlay, SubState == GuiSubstate::RemotePlay);
    GuiIngame->ShowGameHUD(true);
}

void Gui::PressedEditorCancel() {
    // These results leave through the pause menu's quit and restore no snapshot.
    if (SubState == GuiSubstate::PlayVictory || SubState == GuiSubstate::PlayFailure) {
        PauseMenu->PressedQuitEditor();
        return;
    }
    if (TavrikTutorialState::IsRunning) {
        TavrikTutorialState::CloseRequested();
    }
    // The order matters: EnterEditorActive ends the game first, then the draft is put back in
    // place of the played scene.
    ChangeSubState(GuiSubstate::EditorActive);
    RestoreSnapshot();
}

}  // namespace tavrik
