/*
 * Ties the look of a widget to the state of the Button on its object. The first frame picks the
 * opacity from whether the button is interactable, and the pointer handlers then tint the
 * additional graphics and fade the tooltip through the fades those widgets inherit.
 */
#include "ui/framework/widgets/new_ui_button.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "ui/framework/widgets/new_ui_image.h"
#include "ui/framework/widgets/new_ui_text.h"

namespace tavrik {

TAVRIK_REGISTER(NewUIButton);

void NewUIButton::Describe(Fields<NewUIButton>& fields) {
    fields.Base<NewUICanvasGroup>();
    fields.Requires<Button>();
    fields.Add("additionalTargetGraphics", &NewUIButton::additionalTargetGraphics);
    fields.Add("tooltip", &NewUIButton::tooltip);
    fields.Add("label", &NewUIButton::label);
    fields.Add("tooltipEnabled", &NewUIButton::tooltipEnabled);
}

Button& NewUIButton::GetButton() const {
    return *GetComponent<Button>();
}

void NewUIButton::DisableButton() {
    GetButton().SetInteractable(false);
}

void NewUIButton::EnableButton() {
    GetButton().SetInteractable(true);
}

void NewUIButton::OnFirstFrame() {
    if (GetButton().IsInteractable()) {
        FadeIn();
    } else {
        // Unless a fade has already run, the fade counter is still 0, so the minimum alpha applies
        // at once; a minimum of 0 also hides the widget.
        FadeOut(minAlpha);
    }
    NewUICanvasGroup::OnFirstFrame();
}

void NewUIButton::ShowHover(bool isHovered) {
    constexpr float FadeSeconds = 0.1f;
    // A button that can't be pressed gives no hover response, neither tint nor tooltip.
    if (!GetButton().IsInteractable()) {
        return;
    }
    for (const Ref<NewUIImage>& graphic : additionalTargetGraphics) {
        if (isHovered) {
            graphic->ColorFadeIn(GetButton().Colors().hovered, FadeSeconds);
        } else {
            graphic->ColorFadeOut(FadeSeconds);
        }
    }
    FadeTooltip(isHovered);
}

void NewUIButton::FadeTooltip(bool shows) {
    // The tooltip is optional, and the flag is read at each fade, so switching it changes the next
    // hover.
    if (tooltip && tooltipEnabled) {
        tooltip->Fade(shows);
    }
}

}  // namespace tavrik
