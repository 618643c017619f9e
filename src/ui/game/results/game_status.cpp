/*
 * Drives the panels that show how a game ended, with a background, a title and buttons that bounce
 * in. Initialization collects the buttons, with those of a derived class after its base's, and
 * that order is the order in which they appear. ShowStatus then restarts the entrance, and
 * IsButtonLocked decides which buttons stay hidden. The running animations are kept in entrance,
 * so that a later showing can stop them.
 */
#include "ui/game/results/game_status.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "core/config/edition.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/animation/tween.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/web_player/game_player_manager.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_players.h"
#include "ui/framework/bounce_ease.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

// Counted from the start of the entrance, by which time the background (a quarter of a second) and
// the title (a third) have settled.
constexpr float SecondsBeforeButtons = 0.5f;
constexpr float SecondsBetweenButtons = 0.025f;

/// A higher power makes it start later and overshoot more.
Task<> BounceIn(Ref<Transform> target, float seconds, float power) {
    return Tween(target, {.seconds = seconds, .ease = Ease::Linear}, [target, power](float t) {
        // For an eased value of 0.5, power 2 gives a scale of 0.25 and power 3 gives 0.125; for
        // 1.1 they give 1.21 and about 1.33.
        const float scale = std::pow(BounceEase(t), power);
        target->SetLocalScale({scale, scale, 1});
    });
}

}  // namespace

TAVRIK_REGISTER(EditorVictory);
TAVRIK_REGISTER(EditorFailure);
TAVRIK_REGISTER(PlayVictory);
TAVRIK_REGISTER(PlayFailure);
TAVRIK_REGISTER(RewardsOverlay);

void GameStatus::Describe(Fields<GameStatus>& fields) {
    fields.Base<Panel>();
    fields.Required("victoryText", &GameStatus::victoryText);
    fields.Required("background", &GameStatus::background);
    fields.Add("scoreTexts", &GameStatus::scoreTexts);
    fields.Add("playAgainButton", &GameStatus::playAgainButton);
    fields.Add("cancelButton", &GameStatus::cancelButton);
    fields.Add("publishButton", &GameStatus::publishButton);
    fields.Add("waitingForHostText", &GameStatus::waitingForHostText);
    fields.Add("confirmationModal", &GameStatus::confirmationModal);
    fields.Method("PressedCancel", &GameStatus::PressedCancel);
}

void GameStatus::Initialization() {
    AddButton(playAgainButton);
    AddButton(cancelButton);
    AddButton(publishButton);
}

// Layouts may leave buttons out. A missing one never enters the list, so the loops over it need no
// null checks.
void GameStatus::AddButton(SceneObject* button) {
    if (button) {
        buttons.emplace_back(button);
    }
}

// Locked means hidden: PopInButtons switches such a button off. Here, playing again needs offline
// mode, and publishing is left out in Studio.
bool GameStatus::IsButtonLocked(const SceneObject& button) const {
    return (playAgainButton == &button && !RoomClient::OfflineMode()) ||
           (publishButton == &button && TavrikProduct::IsStudio());
}

void GameStatus::SetScoreText(const std::string& text) {
    for (TextLabel* label : scoreTexts) {
        label->SetText(text);
    }
}

void GameStatus::ShowStatus() {
    // Stops what is left of an earlier showing, including a PopInButtons that still waits;
    // otherwise two entrances would scale the same objects at once. The exchange leaves the list
    // empty for the new handles.
    for (const TaskHandle& animation : std::exchange(entrance, {})) {
        animation.Stop();
    }
    if (waitingForHostText) {
        waitingForHostText->SetActive(!RoomClient::OfflineMode());
    }
    entrance.push_back(BounceIn(background, 1.f / 4, 3));
    entrance.push_back(BounceIn(victoryText->transform, 1.f / 3, 2));
    entrance.push_back(PopInButtons());
}

Task<> GameStatus::PopInButtons() {
    for (SceneObject* button : buttons) {
        button->SetActive(!IsButtonLocked(*button));
        // Shrunk to nothing before the wait, so that no button is seen at full size ahead of its
        // turn.
        button->transform->SetLocalScale({0, 0, 1});
    }
    co_await Seconds(SecondsBeforeButtons);
    for (const Ref<SceneObject>& button : buttons) {
        // Hidden buttons are passed over without a pause, so they leave no gap: the third visible
        // one starts after about 0.5 + 3 x 0.025 = 0.575 seconds.
        if (button->IsActiveInHierarchy()) {
            co_await Seconds(SecondsBetweenButtons);
            entrance.push_back(BounceIn(button->transform, 1.f / 4, 2));
        }
    }
}

// Only a response code from 200 to 299 opens the confirmation; on others, or in a layout without
// that dialog, nothing happens.
void GameStatus::RecordRewardTransactionCallback(const std::string&, long long responseCode) {
    if (confirmationModal && responseCode >= 200 && responseCode <= 299) {
        confirmationModal->SetActive(true);
    }
}

void EditorVictory::Describe(Fields<EditorVictory>& fields) {
    fields.Base<GameStatus>();
    fields.Add("shareButton", &EditorVictory::shareButton);
}

void EditorVictory::Initialization() {
    GameStatus::Initialization();
    // In Studio the share button stays out of the list, so the entrance neither shows, hides nor
    // scales it.
    if (!TavrikProduct::IsStudio()) {
        AddButton(shareButton);
    }
}

void EditorVictory::Cancel() {
    Gui::PressedEditorCancel();
}

void EditorFailure::Cancel() {
    // The guided tutorial's test play is to be played again until it is won.
    if (!TavrikTutorialState::IsEditorTutorialDone()) {
        return;
    }
    Gui::PressedEditorCancel();
}

void PlayStatus::Describe(Fields<PlayStatus>& fields) {
    fields.Base<GameStatus>();
    fields.Add("quickLikeButton", &PlayStatus::quickLikeButton);
}

void PlayStatus::Initialization() {
    GameStatus::Initialization();
    AddButton(quickLikeButton);
}

bool PlayStatus::IsButtonLocked(const SceneObject& button) const {
    return (quickLikeButton == &button && Gui::IsRemoteMode()) || GameStatus::IsButtonLocked(button);
}

void PlayStatus::Cancel() {
    AsyncSceneLoader::BackToMenu();
}

void PlayVictory::Describe(Fields<PlayVictory>& fields) {
    fields.Base<PlayStatus>();
    fields.Add("backToMainMenuButton", &PlayVictory::backToMainMenuButton);
}

void PlayVictory::Initialization() {
    PlayStatus::Initialization();
    AddButton(backToMainMenuButton);
}

bool PlayVictory::IsButtonLocked(const SceneObject& button) const {
    // In the web player, that button takes the place of the usual way out.
    if (backToMainMenuButton && (backToMainMenuButton == &button || cancelButton == &button)) {
        // Exactly one of the two is locked. In the web player the comparison is true for
        // cancelButton and false for backToMainMenuButton; elsewhere it is the reverse. A layout
        // without backToMainMenuButton does not get here, and its cancelButton falls under the
        // general rules below.
        return GamePlayerManager::IsGamePlayer() == (cancelButton == &button);
    }
    return (playAgainButton == &button && Gui::IsRemoteMode()) || PlayStatus::IsButtonLocked(button);
}

void PlayFailure::Describe(Fields<PlayFailure>& fields) {
    fields.Base<PlayStatus>();
    fields.Required("respawnButton", &PlayFailure::respawnButton);
    fields.Method("PressedRespawn", &PlayFailure::PressedRespawn);
}

// The respawn button is not in the list of buttons, so it is handled here: hidden at each showing,
// as an earlier defeat may have left it on, and offered again only by OfferRespawn.
void PlayFailure::ShowStatus() {
    respawnButton->SetActive(false);
    GameStatus::ShowStatus();
    OfferRespawn();
}

Task<> PlayFailure::OfferRespawn() {
    // By then it is known whether this defeat has ended the game for all.
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The player is looked up after the waits, as the current asset may have changed or gone by
    // then. Respawning is offered only online, while the game still runs and the player is still
    // dead.
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    if (!RoomClient::OfflineMode() && GameManager::IsRunning() && player && player->Health &&
        player->Health->IsDead()) {
        respawnButton->SetActive(true);
    }
}

void PlayFailure::PressedRespawn() {
    NetPlayers::Respawn();
}

void RewardsOverlay::Describe(Fields<RewardsOverlay>& fields) {
    fields.Base<Panel>();
    fields.Required("rewardText", &RewardsOverlay::rewardText);
    fields.Method("PressPlayNow", &RewardsOverlay::PressPlayNow);
    fields.Method("PressThanksLater", &RewardsOverlay::PressThanksLater);
}

void RewardsOverlay::SetText() {
    rewardText->SetText("You've built your own game. \n You can play your game anytime!");
}

// The overlay closes in either case, but without a faction asset in the scene no play is started.
void RewardsOverlay::PressPlayNow() {
    CloseRewards();
    if (!X_Assets::FactionAssets.empty()) {
        Gui::ChangeSubState(GuiSubstate::EditorPlay);
    }
}

void RewardsOverlay::CloseRewards() {
    sceneObject->SetActive(false);
}

}  // namespace tavrik
