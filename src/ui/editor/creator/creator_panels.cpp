/*
 * Gives layouts small ready-made actions: quitting, starting a test play, fading a cover,
 * randomizing the selected asset and telling a press from a drag. The components work
 * independently of each other, and their Describe functions expose what a layout can set or bind.
 * Only the fader and the press area carry something from one call to the next, a running routine
 * and the time of a press.
 */
#include "ui/editor/creator/creator_panels.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_transform.h"
#include "editor/selection/select_and_drag.h"
#include "engine/math/random.h"
#include "engine/platform/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(CreatorPanel);
TAVRIK_REGISTER(StartScreen);
TAVRIK_REGISTER(CreatorEventHandler);
TAVRIK_REGISTER(CreatorExitButton);
TAVRIK_REGISTER(CreatorPlayButton);
TAVRIK_REGISTER(CreatorFader);
TAVRIK_REGISTER(CreatorToolset);
TAVRIK_REGISTER(EditorCameraController);
TAVRIK_REGISTER(EditorTooltip);

void CreatorPanel::Describe(Fields<CreatorPanel>& fields) {
    fields.Add("onReset", &CreatorPanel::onReset);
    fields.Method("Reset", &CreatorPanel::Reset);
}

void CreatorEventHandler::Describe(Fields<CreatorEventHandler>& fields) {
    fields.Add("onSwitchToEditor", &CreatorEventHandler::onSwitchToEditor);
    fields.Add("onSwitchToMainMenu", &CreatorEventHandler::onSwitchToMainMenu);
}

void CreatorExitButton::Describe(Fields<CreatorExitButton>& fields) {
    fields.Method("Exit", &CreatorExitButton::Exit);
}

void CreatorExitButton::Exit() {
    Lifecycle::RequestQuit();
}

void CreatorPlayButton::Describe(Fields<CreatorPlayButton>& fields) {
    fields.Method("Play", &CreatorPlayButton::Play);
}

void CreatorPlayButton::Play() {
    Gui::ChangeSubState(GuiSubstate::EditorPlay);
}

void CreatorFader::Describe(Fields<CreatorFader>& fields) {
    fields.Required("canvasGroup", &CreatorFader::canvasGroup);
}

void CreatorFader::FadeIn(Handler<> callback) {
    fadeRoutine.Stop();
    sceneObject->SetActive(true);
    fadeRoutine = Rise(std::move(callback));
}

// Despite the name nothing fades: the cover is gone at once, and the callback runs before this
// returns.
void CreatorFader::FadeOut(Handler<> callback) {
    fadeRoutine.Stop();
    canvasGroup->alpha = 0;
    sceneObject->SetActive(false);
    callback();
}

Task<> CreatorFader::Rise(Handler<> callback) {
    constexpr float AlphaPerSecond = 5;
    // At 5 per second the cover fills in 0.2 seconds, which is about twelve frames at 60 frames
    // per second.
    for (float alpha = 0; alpha < 1; alpha += AlphaPerSecond * Clock::DeltaTime()) {
        canvasGroup->alpha = alpha;
        co_await NextFrame();
    }
    // The cover turns clear again as soon as it has filled, before the callback runs. The object
    // itself is left active.
    canvasGroup->alpha = 0;
    callback();
}

void CreatorToolset::Describe(Fields<CreatorToolset>& fields) {
    fields.Add("randomizeScaleRange", &CreatorToolset::randomizeScaleRange);
    fields.Add("randomizeRotationRange", &CreatorToolset::randomizeRotationRange);
    fields.Method("RandomizeAsset", &CreatorToolset::RandomizeAsset);
}

void CreatorToolset::RandomizeAsset() {
    if (const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset) {
        // With the default ranges the turn lies between -10 and 10 about the up axis, and the
        // scale argument below between -2 and 2.
        asset->Transform->RotateRelatively(Random::Range(-randomizeRotationRange, randomizeRotationRange), Vector3::Up);
        asset->Transform->ScaleRelatively(Random::Range(-randomizeScaleRange, randomizeScaleRange));
    }
}

void EditorCameraController::Describe(Fields<EditorCameraController>& fields) {
    fields.Add("onPress", &EditorCameraController::onPress);
    fields.Add("onBeginDrag", &EditorCameraController::onBeginDrag);
    fields.Method("StopCounterRoutine", &EditorCameraController::StopCounterRoutine);
}

void EditorCameraController::OnPointerDown(PointerEvent&) {
    pressTime = Clock::Now();
}

void EditorCameraController::OnPointerUp(PointerEvent&) {
    constexpr double LongestPress = 0.2;
    // Taking the time out uses up the press, and a release without a stored time raises nothing. A
    // press at 10.00 let go at 10.15 counts, one let go at 10.25 does not. Beginning a drag does
    // not clear the time by itself; StopCounterRoutine does.
    if (const auto since = std::exchange(pressTime, std::nullopt); since && Clock::Now() - *since < LongestPress) {
        onPress();
    }
}

}  // namespace tavrik
