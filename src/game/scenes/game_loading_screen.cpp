/*
 * Fills the loading screen with a game's title, description and cover, and animates it in and out.
 * Showing starts from a reset pose, in landscape; hiding lets the fade finish before the base
 * class closes the panel.
 */
#include "game/scenes/game_loading_screen.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {
namespace {

constexpr const char* FadeInAnimation = "GameLoadingFadeIn";
constexpr const char* FadeOutAnimation = "GameLoadingFadeOut";
constexpr const char* ResetAnimation = "GameLoadingReset";

}  // namespace

TAVRIK_REGISTER(GameLoadingScreen);

void GameLoadingScreen::Describe(Fields<GameLoadingScreen>& fields) {
    fields.Base<LoadingScreen>();
    fields.Required("gameTitleLabel", &GameLoadingScreen::gameTitleLabel);
    fields.Required("gameDescriptionLabel", &GameLoadingScreen::gameDescriptionLabel);
    fields.Required("gameCover", &GameLoadingScreen::gameCover);
}

void GameLoadingScreen::OnShow(const UiData& data) {
    LoadingScreen::OnShow({});
    // The data has to be a GameLoadingUiData, since the result of the cast is dereferenced at
    // once.
    const GameLoadingUiData& game = *data.As<GameLoadingUiData>();
    gameTitleLabel->SetPlainText(game.GameTitle);
    gameDescriptionLabel->SetPlainText(game.GameDescription);
    gameCover->sprite = game.CoverPicture;
    gameCover->sceneObject->SetActive(game.CoverPicture != nullptr);
}

Task<> GameLoadingScreen::ShowRoutine() {
    state = PanelStates::Active;
    IsLoadingAvatar = false;
    // The body is switched on a frame later, so the pose is already reset when the fade in begins.
    anim->ShowPose(ResetAnimation, 1);
    OrientationHandler::Instance().SetupLandscapeOrientation(true);
    // The screen turns at the start of the next frame.
    co_await NextFrame();
    bodyContainer->SetActive(true);
    anim->Play(FadeInAnimation);
}

Task<> GameLoadingScreen::HideRoutine() {
    state = PanelStates::Transition;
    // Awaited, because the base's hiding would otherwise cut the fade short.
    co_await anim->PlayToEnd(FadeOutAnimation);
    co_await UIPanel::HideRoutine();
}

}  // namespace tavrik
