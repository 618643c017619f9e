/*
 * Shows one video lesson as an overlay panel and reports it completed when the panel closes.
 * Present packs the lesson and the close callback into the panel's data; ShowRoutine copies them,
 * sets the texts and lays out the video before the opening, and starts the player after it. From
 * then on the player's events show or hide the picture. HideRoutine stops the video and reports
 * the lesson before the panel goes, and calls OnClose once it has gone.
 */
#include "ui/game/tutorial/contextual_tutorials_screen.h"

#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "engine/render/video/video_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/framework/helpers/video_player_handler.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(ContextualTutorialsScreen);

namespace {

/// Of the screen's height, for a video laid out sideways.
constexpr float LandscapeVideoShare = 0.5f;
constexpr float VideoAspect = 16.0f / 9.0f;
/// Beside an upright video, and its widest.
constexpr float PortraitVideoMargin = 24;
constexpr float WidestVideo = 640;

}  // namespace

void ContextualTutorialsScreen::Describe(Fields<ContextualTutorialsScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("videoPlayerHandler", &ContextualTutorialsScreen::videoPlayerHandler);
    fields.Required("videoPlayer", &ContextualTutorialsScreen::videoPlayer);
    fields.Required("video", &ContextualTutorialsScreen::video);
    fields.Required("tutorialTitle", &ContextualTutorialsScreen::tutorialTitle);
    fields.Required("tutorialDescription", &ContextualTutorialsScreen::tutorialDescription);
    fields.Required("confirmButton", &ContextualTutorialsScreen::confirmButton);
}

void ContextualTutorialsScreen::Present(ContextualTutorialsScreenData data, std::function<void()> onClose) {
    UiManager::OpenPanel<ContextualTutorialsScreen>(
        ContextualTutorialsScreenUiData{.Data = std::move(data), .OnClose = std::move(onClose)}, {}, UiLayer::Overlay,
        true, true);
}

void ContextualTutorialsScreen::OnWake() {
    confirmButton->onClick.Add(this, &ContextualTutorialsScreen::Hide);
    videoPlayer->prepared.Add(this, [this] { video->sceneObject->SetActive(true); });
    videoPlayer->failed.Add(this, [this](const std::string& reason) {
        Logging::Log("The lesson's video cannot be played: " + reason, LogLevel::Warning);
        video->sceneObject->SetActive(false);
    });
}

void ContextualTutorialsScreen::OnEnable() {
    UIPanel::OnEnable();
    // The blocks are held under this instance's id, so OnDisable has to lift them with the same
    // id. Tied to enabling and not to ShowRoutine, they are also lifted when the panel is disabled
    // without being hidden first.
    ConditionHandler::MoveMap.Block(InstanceId());
    ConditionHandler::EditorCamera.Block(InstanceId());
}

void ContextualTutorialsScreen::OnDisable() {
    ConditionHandler::MoveMap.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
    UIPanel::OnDisable();
}

Task<> ContextualTutorialsScreen::ShowRoutine() {
    const auto* given = UIData.As<ContextualTutorialsScreenUiData>();
    // Data that is missing or of another type gives an empty set, so callbacks left from an
    // earlier showing cannot be called.
    data = given ? *given : ContextualTutorialsScreenUiData{};
    tutorialTitle->SetText(ContextualTutorialsService::GetTutorialTitleLocalizationId(data.Data.Tutorial));
    tutorialDescription->SetText(ContextualTutorialsService::GetTutorialDescriptionLocalizationId(data.Data.Tutorial));
    video->sceneObject->SetActive(!data.Data.URL.empty());
    UpdateVideoLayoutSetup();
    co_await UIPanel::ShowRoutine();
    if (!data.Data.URL.empty()) {
        videoPlayerHandler->PrepareVideoPlayer(WebConstants::RootURL() + data.Data.URL);
        videoPlayerHandler->PlayVideo();
    }
}

Task<> ContextualTutorialsScreen::HideRoutine() {
    videoPlayerHandler->StopVideo();
    // The callback is emptied before it is called, so hiding a second time reports nothing more.
    // It reports true however far the video has played, and also when there was none.
    if (const auto complete = std::exchange(data.Data.OnTutorialCompleteAction, nullptr)) {
        complete(data.Data.Tutorial, true);
    }
    co_await UIPanel::HideRoutine();
    if (const auto close = std::exchange(data.OnClose, nullptr)) {
        close();
    }
}

void ContextualTutorialsScreen::Update() {
    // The screen turns, or the window is given another shape.
    if (GetComponent<UiRect>()->Size() != laidOutFor) {
        UpdateVideoLayoutSetup();
    }
}

void ContextualTutorialsScreen::UpdateVideoLayoutSetup() {
    const Vector2 room = GetComponent<UiRect>()->Size();
    laidOutFor = room;
    video->SetAspect(VideoAspect, AspectFit::Follow);
    // The side set to nullopt is left for the aspect to work out. A room of 1280 by 720 gives a
    // height of 360 and so a width of 640; one of 400 by 800 gives a width of 400 - 48 = 352 and a
    // height of 198. From a width of 688 upwards an upright room stays at 640. A square room
    // counts as upright.
    if (room.x > room.y) {
        video->SetWidth(std::nullopt);
        video->SetHeight(room.y * LandscapeVideoShare);
    } else {
        video->SetHeight(std::nullopt);
        video->SetWidth(std::min(room.x - 2 * PortraitVideoMargin, WidestVideo));
    }
}

}  // namespace tavrik
