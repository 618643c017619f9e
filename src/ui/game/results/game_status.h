#pragma once

#include <string>
#include <vector>

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class TextLabel;

/// The screen at the end of a game. Its card, its headline and then its buttons bounce in.
class GameStatus : public Panel {
public:
    static void Describe(Fields<GameStatus>& fields);

    int scenePostId = -1;

    virtual void Initialization();
    /// Starts the entrance anew.
    virtual void ShowStatus();
    /// A locked button stays away.
    virtual bool IsButtonLocked(const SceneObject& button) const;
    void SetScoreText(const std::string& text);
    void RecordRewardTransactionCallback(const std::string& response, long long responseCode);
    /// The card that holds the headline and the buttons.
    Ref<Transform> Card() const { return background; }
    Ref<SceneObject> PlayAgainButton() const { return playAgainButton; }

protected:
    /// What the cancel button does.
    virtual void Cancel() = 0;
    /// To pop in after those added before. Null is skipped.
    void AddButton(SceneObject* button);

    Ref<SceneObject> playAgainButton;
    Ref<SceneObject> cancelButton;

private:
    Task<> PopInButtons();
    void PressedCancel() { Cancel(); }

    Ref<TextLabel> victoryText;
    std::vector<Ref<TextLabel>> scoreTexts;
    Ref<Transform> background;
    Ref<SceneObject> publishButton;
    Ref<SceneObject> waitingForHostText;
    Ref<SceneObject> confirmationModal;

    std::vector<Ref<SceneObject>> buttons;
    std::vector<TaskHandle> entrance;
};

class EditorVictory : public GameStatus {
public:
    static void Describe(Fields<EditorVictory>& fields);

    void Initialization() override;
    Ref<SceneObject> ShareButton() const { return shareButton; }

private:
    void Cancel() override;

    Ref<SceneObject> shareButton;
};

class EditorFailure : public GameStatus {
    void Cancel() override;
};

/// The result of a published game or a remote play.
class PlayStatus : public GameStatus {
public:
    static void Describe(Fields<PlayStatus>& fields);

    void Initialization() override;
    bool IsButtonLocked(const SceneObject& button) const override;

protected:
    void Cancel() override;

private:
    Ref<SceneObject> quickLikeButton;
};

class PlayVictory : public PlayStatus {
public:
    static void Describe(Fields<PlayVictory>& fields);

    void Initialization() override;
    bool IsButtonLocked(const SceneObject& button) const override;

private:
    Ref<SceneObject> backToMainMenuButton;
};

class PlayFailure : public PlayStatus {
public:
    static void Describe(Fields<PlayFailure>& fields);

    void ShowStatus() override;

private:
    Task<> OfferRespawn();
    void PressedRespawn();

    Ref<SceneObject> respawnButton;  ///< For a player who has fallen in a shared game that goes on.
};

/// Congratulates a creator on their first game.
class RewardsOverlay : public Panel {
public:
    static void Describe(Fields<RewardsOverlay>& fields);

    void SetText();
    void PressPlayNow();
    void PressThanksLater() { CloseRewards(); }
    void CloseRewards();

private:
    Ref<TextLabel> rewardText;
};

}  // namespace tavrik
