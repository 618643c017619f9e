#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class RichTranslationText;

enum class StartSelectButtonSubstate { StartGame = 1, SelectCharacter, CountdownStarted, Hidden };

/// Shows the lobby's start button, its select button or the countdown.
class StartSelectButtonStateHandler : public Component {
public:
    static void Describe(Fields<StartSelectButtonStateHandler>& fields);

    void SetSubstate(StartSelectButtonSubstate selectButtonSubstate);
    /// Chooses between the start button and the countdown.
    void UpdateUI();
    void OnRestoreSnapshot() { SetSubstate(StartSelectButtonSubstate::StartGame); }

private:
    void Update() override;

    Ref<SceneObject> startButton;
    Ref<SceneObject> selectButton;
    Ref<RichTranslationText> countDownText;
    StartSelectButtonSubstate currentState = StartSelectButtonSubstate::StartGame;
    int shownSeconds = 0;
};

/// What the start button does: it starts at once, or with the room's countdown.
class GameStartHandler : public Component {
public:
    static void Describe(Fields<GameStartHandler>& fields);

    void Initialise(Ref<StartSelectButtonStateHandler> handler) { startSelectButtonStateHandler = handler; }
    void PressedStartGame();
    void StartGame();

private:
    Task<> StartOnceTheRoundIsKnown();
    /// At once where the round runs or this app is alone, else with the room's countdown.
    void StartInTheRound();

    Ref<StartSelectButtonStateHandler> startSelectButtonStateHandler;
    TaskHandle awaitingRound;
};

}  // namespace tavrik
