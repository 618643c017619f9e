#pragma once

#include "controls/cameras/tavrik_camera.h"
#include "ui/framework/selection/toggle_item.h"

namespace tavrik {

class Image;
class ScreenshotsController;
struct ThumbnailElement;

/// One thumbnail of a ScreenshotsController.
class Screenshot : public ToggleItem {
public:
    static void Describe(Fields<Screenshot>& fields);

    Ref<ScreenshotsController> screenshotsController;
    Ref<Image> image;
    std::string filename;

    void Select();
    void Deselect() { Off(); }
    void On() override;
    void Off() override;

private:
    Ref<SceneObject> chosenMark;
};

/// A row of thumbnails, of which one is chosen.
class ScreenshotsController : public Component {
public:
    static void Describe(Fields<ScreenshotsController>& fields);

    /// The first is chosen.
    void SetupScreenshots(const std::vector<ThumbnailElement>& elements);
    void SetScreenshot(Screenshot& chosen);
    Ref<Screenshot> GetScreenshot() const { return screenshot; }

private:
    Ref<Screenshot> screenshot;
    Ref<Screenshot> screenshotTemplate;
    Ref<Transform> screenshotsContainer;
    std::vector<Ref<Screenshot>> screenshots;
};

/// The kind of camera through which covers are drawn.
class ScreenshotCamera : public TavrikCamera {};

}  // namespace tavrik
