#pragma once

#include <functional>

#include "engagement/tutorials/contextual_tutorials_service.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class RichTranslationText;
class UiRect;
class VideoPlayer;
class VideoPlayerHandler;

struct ContextualTutorialsScreenUiData : IUiData {
    ContextualTutorialsScreenData Data;
    std::function<void()> OnClose;  ///< Once, after the lesson was reported completed.
};

/// One video lesson over the whole screen, with its title and description, until "Got it". The map and the editor's
/// camera stand still behind it. Without its video, which a stopped server or a missing file leaves, it shows the
/// texts alone.
class ContextualTutorialsScreen : public UIPanel {
public:
    static void Describe(Fields<ContextualTutorialsScreen>& fields);
    /// The lessons' screen for the service: on the overlay layer, in place of the active panel.
    static void Present(ContextualTutorialsScreenData data, std::function<void()> onClose);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

    /// Upright the width sets the video's height; sideways its height sets the width.
    void UpdateVideoLayoutSetup();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<VideoPlayerHandler> videoPlayerHandler;
    Ref<VideoPlayer> videoPlayer;
    Ref<UiRect> video;
    Ref<RichTranslationText> tutorialTitle;
    Ref<RichTranslationText> tutorialDescription;
    Ref<Button> confirmButton;
    ContextualTutorialsScreenUiData data;
    Vector2 laidOutFor;
};

}  // namespace tavrik
