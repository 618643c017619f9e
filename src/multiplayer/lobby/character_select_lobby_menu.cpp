/*
 * Runs the lobby panel as one screen with three substates: game start, character selection and
 * loadout. OnShow stores the request that ShowRoutine hands to SetSubstate, which records the
 * substate, refreshes the contents through UpdateView and then lets one Show method switch
 * buttons, lists and the model view on or off. The click handlers come back to SetSubstate with a
 * transition. Countdown starts, network changes and restored snapshots keep the substate and only
 * refresh what it shows.
 */
#include "multiplayer/lobby/character_select_lobby_menu.h"

#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/loadouts/play_menus.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/lobby/avatar_toggle_button.h"
#include "multiplayer/lobby/character_list.h"
#include "multiplayer/lobby/character_select_stats.h"
#include "multiplayer/lobby/lobby_displays.h"
#include "multiplayer/lobby/other_players.h"
#include "multiplayer/lobby/start_button.h"
#include "multiplayer/room/net_game.h"
#include "savegames/save_game_controller.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterSelectLobbyMenu);

// Without the throw, LoadoutIndex would stay at its default and slot 0 would open unasked.
CharacterSelectMenuUIData::CharacterSelectMenuUIData(CharacterSelectMenuSubstate substate)
    : SubstateToOpenIn(substate) {
    if (substate == CharacterSelectMenuSubstate::Loadout) {
        throw std::invalid_argument(
            "You cant open the character select menu in in the Loadout substate with passing in a LoadoutIndex.");
    }
}

// The index is not checked here; it travels as given to SelectSlotIndex.
CharacterSelectMenuUIData::CharacterSelectMenuUIData(CharacterSelectMenuSubstate substate, int loadoutIndex)
    : SubstateToOpenIn(substate), LoadoutIndex(loadoutIndex) {
    if (substate != CharacterSelectMenuSubstate::Loadout) {
        throw std::invalid_argument(
            "You tried to open the character selection screen with a substate that doesn't use a LoadoutIndex.");
    }
}

// The quoted keys are independent of the member names, so renaming a member leaves its key as it
// was.
void CharacterSelectLobbyMenu::Describe(Fields<CharacterSelectLobbyMenu>& fields) {
    using Self = CharacterSelectLobbyMenu;
    fields.Base<UIPanel>();
    fields.Required("backButton", &Self::backButton);
    fields.Required("exitButton", &Self::exitButton);
    fields.Required("changeCharacterButton", &Self::changeCharacterButton);
    fields.Required("avatarToggleButton", &Self::avatarToggleButton);
    fields.Required("teamDisplayElement", &Self::teamDisplayElement);
    fields.Required("characterSelectBackground", &Self::characterSelectBackground);
    fields.Required("characterSelectionScrollRect", &Self::characterSelectionScrollRect);
    fields.Required("gameNameHeadline", &Self::gameNameHeadline);
    fields.Required("gameStartHandler", &Self::gameStartHandler);
    fields.Required("startSelectButtonStateHandler", &Self::startSelectButtonStateHandler);
    fields.Required("characterView", &Self::characterView);
    fields.Required("animation", &Self::animation);
    fields.Required("characterSelectStats", &Self::characterSelectStats);
    fields.Required("playerListButton", &Self::playerListButton);
    fields.Required("playerList", &Self::playerList);
    fields.Required("loadOutWeaponSelectMenu", &Self::loadOutWeaponSelectMenu);
    fields.Required("loadOutEntrance", &Self::loadOutEntrance);
    fields.Method("BackClicked", &Self::BackClicked);
    fields.Method("SelectClicked", &Self::SelectClicked);
    fields.Method("ChangeCharacterClicked", &Self::ChangeCharacterClicked);
    fields.Method("ChangeLoadoutClicked", &Self::ChangeLoadoutClicked);
    fields.Method("PressedDisconnect", &Self::PressedDisconnect);
}

void CharacterSelectLobbyMenu::OnWake() {
    gameStartHandler->Initialise(startSelectButtonStateHandler);
    playerListButton->onClick.Add(playerList, &CharacterSelectMenu_OtherPlayers::TogglePlayerList);
    // Neither subscription is dropped in OnDisable. A countdown that starts while the panel is
    // closed ends at the IsActiveAndEnabled check in UpdateView.
    NetGame::GameStartCountdown.onCountdownStart.Add(this, &CharacterSelectLobbyMenu::UpdateView);
    NetGame::GameRestartCountdown.onCountdownStart.Add(this, &CharacterSelectLobbyMenu::UpdateView);
}

// The panel outlives the game scene, so it registers each time it opens.
void CharacterSelectLobbyMenu::OnEnable() {
    CharacterSelectLobbyMenu::Current = this;
    // The block is held under this panel's InstanceId, and OnDisable has to lift it with the same
    // id.
    ConditionHandler::Controls.Block(InstanceId());
}

// Current keeps pointing here after closing, so RefreshIfOpen can still reach a closed panel;
// UpdateViewOnNetworkChange checks for that itself.
void CharacterSelectLobbyMenu::OnDisable() {
    ConditionHandler::Controls.Allow(InstanceId());
}

void CharacterSelectLobbyMenu::OnShow(const UiData& data) {
    // Data of another type gives null and falls back to GameStart. The request is copied, so
    // ShowRoutine does not depend on how long `data` lives.
    const auto* given = data.As<CharacterSelectMenuUIData>();
    characterSelectMenuUIData = given ? *given : CharacterSelectMenuUIData(CharacterSelectMenuSubstate::GameStart);
}

// This is a plain function that returns the base class's task, not a coroutine, so the whole
// set-up below has run by the time the caller gets that task.
Task<> CharacterSelectLobbyMenu::ShowRoutine() {
    const Task<> showing = UIPanel::ShowRoutine();
    playerList->sceneObject->SetActive(false);
    // Opening skips the transition and forces the update, so the model is rendered even if the
    // same asset was shown last.
    SetSubstate(characterSelectMenuUIData.SubstateToOpenIn, false, true, characterSelectMenuUIData.LoadoutIndex);
    // Comes after SetSubstate, so that the panel is already in its substate when the loading
    // screen goes.
    SceneController::CloseLoadingScreen();
    return showing;
}

void CharacterSelectLobbyMenu::SetSubstate(CharacterSelectMenuSubstate substate, bool useTransition, bool forceUpdate,
                                           int loadoutIndex) {
    // Must be stored before UpdateView, which branches on it. On the way from Loadout to
    // GameStart, the old value would make UpdateView return early and leave the start button,
    // backdrop and stats as they were.
    CharacterSelectSubstate = substate;
    UpdateView();
    switch (substate) {
        case CharacterSelectMenuSubstate::GameStart:
            return ShowGameStart(useTransition, forceUpdate);
        case CharacterSelectMenuSubstate::CharacterSelection:
            return ShowCharacterSelect(useTransition, forceUpdate);
        case CharacterSelectMenuSubstate::Loadout:
            return ShowLoadoutMenu(useTransition, loadoutIndex);
    }
    // Reached only by a value without an enumerator, such as 0, since the enum starts at 1.
    throw std::out_of_range("substate");
}

// The player list button follows the other two: GameStart passes exit and CharacterSelection
// passes back, so both show it if there are several playable assets. Loadout passes neither, which
// hides it in any case.
void CharacterSelectLobbyMenu::ShowFrame(bool back, bool exit, bool title) {
    backButton->sceneObject->SetActive(back);
    exitButton->sceneObject->SetActive(exit);
    gameNameHeadline->sceneObject->SetActive(title);
    playerListButton->sceneObject->SetActive((back || exit) && X_Assets::HasMultiplePlayableAssets());
}

void CharacterSelectLobbyMenu::HideOverview(bool useTransition) {
    animation->Play(useTransition ? "HideCharacterLobby" : "HideCharacterLobbyDirect");
}

void CharacterSelectLobbyMenu::ShowGameStart(bool useTransition, bool forceUpdate) {
    // The same clip plays with or without a transition; here only the scroll list heeds
    // useTransition.
    animation->Play("ShowCharacterLobby");
    ShowFrame(false, true, true);
    teamDisplayElement->sceneObject->SetActive(X_Assets::HasMultiplePlayableAssets());
    changeCharacterButton->sceneObject->SetActive(X_Assets::HasMultiplePlayableAssets());
    startSelectButtonStateHandler->SetSubstate(StartSelectButtonSubstate::StartGame);
    characterSelectionScrollRect->Hide(useTransition);
    loadOutWeaponSelectMenu->sceneObject->SetActive(false);
    loadOutEntrance->sceneObject->SetActive(LoadOutManagerPlayer::IsLoadOutEnabled());
    if (LoadOutManagerPlayer::IsLoadOutEnabled()) {
        loadOutEntrance->SetUpUi();
    }
    // After the loadout screen the view was inactive and its OnDisable forgot the asset, so the
    // update below renders the model again even when it is not forced.
    characterView->SetActive(true);
    characterView->UpdateCharacterView(forceUpdate);
}

void CharacterSelectLobbyMenu::ShowCharacterSelect(bool useTransition, bool isFirstOpening) {
    // A panel that was last closed in Loadout still has its weapon menu active, and opening
    // straight into the selection passes no transition. With a transition the menu is left as it
    // is.
    if (!useTransition) {
        loadOutWeaponSelectMenu->sceneObject->SetActive(false);
    }
    HideOverview(useTransition);
    ShowFrame(true, false, false);
    // A request still pending from before no longer counts once the selection opens; while the
    // flag is set, the player list does not rebuild its rows.
    IsRequestingAsset = false;
    startSelectButtonStateHandler->SetSubstate(StartSelectButtonSubstate::SelectCharacter);
    characterSelectionScrollRect->Show(useTransition);
    characterView->SetActive(true);
    characterView->UpdateCharacterView(isFirstOpening);
}

void CharacterSelectLobbyMenu::ShowLoadoutMenu(bool useTransition, int loadoutIndex) {
    HideOverview(useTransition);
    ShowFrame(false, false, false);
    startSelectButtonStateHandler->SetSubstate(StartSelectButtonSubstate::Hidden);
    // UpdateView returns before RefreshVisibility in this substate, so the button has to be hidden
    // by hand. The next change to another substate lets RefreshVisibility decide again.
    avatarToggleButton->sceneObject->SetActive(false);
    // The list goes at once, whatever useTransition says.
    characterSelectionScrollRect->Hide(false);
    characterView->SetActive(false);
    // The slot is selected before the menu is activated and shown. Without a player manager the
    // selection is skipped, but the menu still opens.
    if (const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer()) {
        player->SelectSlotIndex(loadoutIndex);
    }
    loadOutWeaponSelectMenu->sceneObject->SetActive(true);
    loadOutWeaponSelectMenu->Current().Show(useTransition);
}

// Works in stages: the headline and team are refreshed in each substate, Loadout stops there, and
// the scroll list is updated only while it is the one on show.
void CharacterSelectLobbyMenu::UpdateView() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const std::optional<GameData>& game = GameManager::CurrentGame;
    // No current game and a game with an empty title both give the localized fallback.
    gameNameHeadline->SetPlainText(game && !game->title.empty() ? game->title : Localize("Your Game"));
    teamDisplayElement->UpdateTeamColor();
    if (CharacterSelectSubstate == CharacterSelectMenuSubstate::Loadout) {
        return;
    }
    startSelectButtonStateHandler->UpdateUI();
    characterSelectBackground->UpdateTeamColor();
    if (CharacterSelectSubstate == CharacterSelectMenuSubstate::CharacterSelection) {
        characterSelectionScrollRect->UpdateScrollView();
    }
    avatarToggleButton->RefreshVisibility();
    characterSelectStats->UpdateForSelectedCharacter();
}

void CharacterSelectLobbyMenu::UpdateViewOnNetworkChange() {
    if (IsActiveAndEnabled() && CharacterSelectSubstate != CharacterSelectMenuSubstate::Loadout) {
        Logging::Log("We updated the Character view due to a network change.");
        UpdateView();
        // UpdateView leaves the model alone, so it is updated here. Unforced, it is rendered anew
        // only if the player's asset has changed since the last time.
        characterView->UpdateCharacterView(false);
    }
}

void CharacterSelectLobbyMenu::RefreshIfOpen() {
    if (CharacterSelectLobbyMenu::Current) {
        CharacterSelectLobbyMenu::Current->UpdateViewOnNetworkChange();
    }
}

void CharacterSelectLobbyMenu::OnRestoreSnapshot() {
    UpdateView();
    // Runs even if the panel is inactive, as only UpdateView has that check.
    startSelectButtonStateHandler->OnRestoreSnapshot();
}

void CharacterSelectLobbyMenu::PressedDisconnect() {
    if (GuiPhase::IsEditorMode()) {
        GoBackToEditorMode();
    } else {
        AsyncSceneLoader::BackToMenu();
    }
}

// The HUD is switched to EditorActive first, and then the current snapshot is restored.
void CharacterSelectLobbyMenu::GoBackToEditorMode() {
    TavrikHud::ChangeSubState(GuiSubstate::EditorActive);
    SceneController::RestoreSnapshot(SaveGameController::CurrentSnapshot, false);
}

}  // namespace tavrik
