/*
 * Runs the lobby's start: a press marks this client as ready, shows the countdown and then starts
 * the game, at once or when the room's countdown ends. GameStartHandler drives the display through
 * SetSubstate, so Initialise must have handed it the display before the first press. Both also
 * lean on NetGame's static state: the display polls the countdown in Update, while the handler
 * subscribes to its end. A newcomer's press may first wait for the master's word of the round.
 */
#include "multiplayer/lobby/start_button.h"

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_scene_controller.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

TAVRIK_REGISTER(StartSelectButtonStateHandler);
TAVRIK_REGISTER(GameStartHandler);

void StartSelectButtonStateHandler::Describe(Fields<StartSelectButtonStateHandler>& fields) {
    fields.Required("startButton", &StartSelectButtonStateHandler::startButton);
    fields.Required("selectButton", &StartSelectButtonStateHandler::selectButton);
    fields.Required("countDownText", &StartSelectButtonStateHandler::countDownText);
}

void StartSelectButtonStateHandler::SetSubstate(StartSelectButtonSubstate selectButtonSubstate) {
    using enum StartSelectButtonSubstate;
    // The check relies on StartGame being the first and Hidden the last enumerator; Hidden itself
    // passes and matches none of the three comparisons below, so everything is switched off.
    if (selectButtonSubstate < StartGame || selectButtonSubstate > Hidden) {
        throw std::out_of_range("selectButtonSubstate");
    }
    currentState = selectButtonSubstate;
    startButton->SetActive(currentState == StartGame);
    selectButton->SetActive(currentState == SelectCharacter);
    countDownText->sceneObject->SetActive(currentState == CountdownStarted);
}

void StartSelectButtonStateHandler::UpdateUI() {
    // AfterGame shows the countdown text whatever the substate. Neither currentState nor the
    // select button is changed here, so the next SetSubstate decides afresh.
    const bool isWaiting =
        (NetGame::IsClientReadyToStart && currentState == StartSelectButtonSubstate::CountdownStarted) ||
        GameManager::State() == GameInfoStates::AfterGame;
    startButton->SetActive(!isWaiting);
    countDownText->sceneObject->SetActive(isWaiting);
}

void StartSelectButtonStateHandler::Update() {
    // The 1 added keeps 0 free to mean that no countdown runs: with 2 whole seconds left the text
    // says 3, and in the last second it says 1.
    const int seconds = NetGame::IsStartGameCountdownRunning() ? NetGame::GameStartCountdown.TimeLeftInt() + 1 : 0;
    // The exchange stores the new value and compares the old one, so the text is translated and
    // set only when the number changes, not in each frame.
    if (std::exchange(shownSeconds, seconds) == seconds) {
        return;
    }
    if (seconds > 0) {
        countDownText->SetText("character_select.start_in", LocalizationDataType::Default, {ToText(seconds)});
    } else {
        countDownText->SetText("character_select.get_ready");
    }
}

void GameStartHandler::Describe(Fields<GameStartHandler>& fields) {
    fields.Method("PressedStartGame", &GameStartHandler::PressedStartGame);
}

void GameStartHandler::PressedStartGame() {
    Logging::LogCrashReport("CharacterSelectMenu>StartPressed");
    GameManager::OnStartPressed();
    NetGame::IsClientReadyToStart = true;
    startSelectButtonStateHandler->SetSubstate(StartSelectButtonSubstate::CountdownStarted);
    // A second press drops the wait of the first, so that only one of them goes on to
    // StartInTheRound.
    awaitingRound.Stop();
    if (NetGame::IsAwaitingRound) {
        awaitingRound = StartOnceTheRoundIsKnown();
    } else {
        StartInTheRound();
    }
}

Task<> GameStartHandler::StartOnceTheRoundIsKnown() {
    // A newcomer who starts before the master's word of the round came may be joining a round that is running: the
    // room's countdown would only keep it waiting, and show the others a start that is not coming. Should the word not
    // come, the start goes on as it did.
    constexpr double PatienceSeconds = 5;
    const double deadline = Clock::Now() + PatienceSeconds;
    co_await Until([deadline] { return !NetGame::IsAwaitingRound || Clock::Now() >= deadline; });
    StartInTheRound();
}

void GameStartHandler::StartInTheRound() {
    // Without other players, or with the round already running, there is no countdown to wait for.
    if (RoomClient::OfflineMode() || GameManager::IsRunning()) {
        NetSceneController::ClientStartGame();
        return;
    }
    // The countdown is the room's: whoever presses while it runs joins it and does not start it
    // over.
    if (!NetGame::IsStartGameCountdownRunning()) {
        NetGame::StartCountdown();
    }
    // Going back from the character list shows the button again.
    NetGame::GameStartCountdown.onCountdownEnd.RemoveAll(this);
    NetGame::GameStartCountdown.onCountdownEnd.Add(this, &GameStartHandler::StartGame);
}

void GameStartHandler::StartGame() {
    // Unsubscribes first, so that a later countdown does not start the game for a player who has
    // not pressed again.
    NetGame::GameStartCountdown.onCountdownEnd.RemoveAll(this);
    NetGame::RaiseStartGame();
    NetSceneController::ClientStartGame();
}

}  // namespace tavrik
