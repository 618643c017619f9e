/*
 * Centres an image once, then on each update decides whether it shows and sizes it to the texture.
 * A missing texture is logged at the start and keeps the image disabled.
 */
#include "assets/weapons/view/gui_crosshair.h"

#include "core/diagnostics/logging.h"
#include "engine/render/texture.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(GUICrosshair);

void GUICrosshair::Describe(Fields<GUICrosshair>& fields) {
    fields.Requires<Image>();
    fields.Add("crosshairTexture", &GUICrosshair::crosshairTexture);
    fields.Add("crosshairScale", &GUICrosshair::crosshairScale);
}

void GUICrosshair::OnFirstFrame() {
    if (!crosshairTexture) {
        Logging::LogError("No crosshair texture set in the Inspector");
    }
    Image& image = *GetComponent<Image>();
    image.hitTarget = false;
    image.GetRect().SetAnchor(Anchor::Center);
}

void GUICrosshair::Update() {
    Image& image = *GetComponent<Image>();
    const Canvas* canvas = Canvas::RootOf(*this);
    image.SetEnabled(canvas && crosshairTexture && Clock::TimeScale() != 0);
    if (image.IsEnabled()) {
        const Vector2 pixels{static_cast<float>(crosshairTexture->Width() * crosshairScale),
                             static_cast<float>(crosshairTexture->Height() * crosshairScale)};
        image.sprite = crosshairTexture;
        // Dividing by the canvas scale cancels the enlargement the canvas applies. A texture 32
        // pixels wide at a crosshairScale of 2 should cover 64 pixels, so a scale factor of 2
        // needs a width of 32.
        image.GetRect().SetSize(pixels / canvas->ScaleFactor());
    }
}

}  // namespace tavrik
