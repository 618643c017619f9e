/*
 * Builds a row of thumbnails from base64 pictures and keeps track of the one that is chosen. Each
 * Screenshot points back to its controller, and its Select reports there; SetScreenshot then
 * switches off the thumbnail chosen before. The mark itself is switched by the thumbnail's On and
 * Off, so the controller's record and the visible mark are set in separate steps.
 */
#include "ui/publishing/share/screenshots_controller.h"

#include "engine/io/base64.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/graphics/image.h"
#include "savegames/records/save_game.h"

namespace tavrik {

TAVRIK_REGISTER(Screenshot);
TAVRIK_REGISTER(ScreenshotsController);
TAVRIK_REGISTER(ScreenshotCamera);

void Screenshot::Describe(Fields<Screenshot>& fields) {
    fields.Base<ToggleItem>();
    fields.Required("image", &Screenshot::image);
    fields.Required("chosenMark", &Screenshot::chosenMark);
    fields.Method("Select", &Screenshot::Select);
}

void Screenshot::Select() {
    screenshotsController->SetScreenshot(*this);
}

void Screenshot::On() {
    chosenMark->SetActive(true);
    ToggleItem::On();
}

void Screenshot::Off() {
    chosenMark->SetActive(false);
    ToggleItem::Off();
}

void ScreenshotsController::Describe(Fields<ScreenshotsController>& fields) {
    fields.Required("screenshotTemplate", &ScreenshotsController::screenshotTemplate);
    fields.Required("screenshotsContainer", &ScreenshotsController::screenshotsContainer);
}

void ScreenshotsController::SetupScreenshots(const std::vector<ThumbnailElement>& elements) {
    for (const Ref<Screenshot>& old : std::exchange(screenshots, {})) {
        Destroy(old->sceneObject);
    }
    // Cleared before SetScreenshot runs below, which would otherwise deselect a thumbnail whose
    // object has just been destroyed.
    screenshot = nullptr;
    for (const ThumbnailElement& element : elements) {
        const Ref<Screenshot> copy = Instantiate(screenshotTemplate, screenshotsContainer.Get());
        screenshots.push_back(copy);
        copy->screenshotsController = this;
        copy->filename = element.filename;
        copy->image->sprite = Texture::FromPicture(DecodePicture(FromBase64(element.base64encoded).value()));
        copy->sceneObject->SetActive(true);
    }
    if (!screenshots.empty()) {
        SetScreenshot(*screenshots.front());
        // SetScreenshot records the choice but does not switch on the mark, so the first thumbnail
        // is switched on here.
        screenshot->On();
    }
}

// Choosing the current thumbnail again leaves it on, because the former choice is deselected just
// when it is a different one.
void ScreenshotsController::SetScreenshot(Screenshot& chosen) {
    if (screenshot && screenshot != &chosen) {
        screenshot->Deselect();
    }
    screenshot = &chosen;
}

}  // namespace tavrik
