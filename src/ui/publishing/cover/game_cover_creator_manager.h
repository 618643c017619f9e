#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"
#include "savegames/save_game_controller.h"

namespace tavrik {

struct UserCapturedSprite {
    ScreenShotSource Source = ScreenShotSource::EditorModeByUser;
    tavrik::Sprite Sprite;

    bool HasSprite() const { return static_cast<bool>(Sprite); }
};

/// Takes the cover of the game being built, and knows whether it has one. It is Scene::GameCoverCreatorManager().
class GameCoverCreatorManager : public Component {
public:
    static constexpr float EditorCameraTiltMin = -90;
    static constexpr float EditorCameraTiltMax = 90;
    static constexpr float EditorCameraTiltDefault = 40;

    /// False without a game scene.
    static bool IsCapturingCover();

    bool HasPreviousCover = false;  ///< From an earlier publication.
    bool IsCapturing = false;       ///< The creator is framing the cover, and nothing may be edited.

    void StartCapture();
    void EndCapture();
    /// From 0, straight up, to 1, straight down.
    static void SetCameraTilt(float normalized);
    static float GetNormalizedTiltedValue(float degrees);
    /// Gives whether the picture was written.
    Task<bool> CaptureGameCover();
    /// The circles and other marks that only the creator sees.
    static void TogglePlayableUi(bool shown);

    static std::string ScreenshotPath(const std::string& draftId, ScreenShotSource source);
    static UserCapturedSprite GetUserCapturedSprite(ScreenShotSource source);
    /// Of the captured picture and the one from the gallery.
    static UserCapturedSprite GetMostRecentUserCapturedSprite();
    static bool HasAnyUserCapturedSprite();
    bool HasCoverPicture() const { return HasAnyUserCapturedSprite() || HasPreviousCover; }
    bool IsPublishConditionReached() const;

private:
    void OnDisable() override { capture.Stop(); }

    TaskHandle capture;
};

}  // namespace tavrik
