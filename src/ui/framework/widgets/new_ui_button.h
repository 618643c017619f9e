/*
 * Declares a button widget that receives the pointer events itself and routes entering and leaving
 * through one hover method. A click only dismisses the tooltip here; the press itself is left to
 * the Button component.
 */
#pragma once

#include <vector>

#include "engine/ui/events/pointer_listeners.h"
#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class Button;
class NewUIImage;
class NewUIText;
class Tooltip;

/// A widget around a button, which lights further images and shows a tooltip while the mouse is over it.
class NewUIButton : public NewUICanvasGroup,
                    public PointerEnterListener,
                    public PointerExitListener,
                    public PointerClickListener {
public:
    static void Describe(Fields<NewUIButton>& fields);

    // Tinted with the button's own hover colour, and faded back when the pointer leaves.
    std::vector<Ref<NewUIImage>> additionalTargetGraphics;
    Ref<Tooltip> tooltip;
    Ref<NewUIText> label;

    // Dereferences the component without a check, so the object must carry a Button, which the
    // description requires.
    Button& GetButton() const;
    void DisableButton();
    void EnableButton();
    void DisableTooltip() { tooltipEnabled = false; }
    void EnableTooltip() { tooltipEnabled = true; }

    void OnPointerEnter(PointerEvent&) override { ShowHover(true); }
    void OnPointerExit(PointerEvent&) override { ShowHover(false); }
    // The pointer is still over the button after a click, so the tooltip stays away until it
    // enters again.
    void OnPointerClick(PointerEvent&) override { FadeTooltip(false); }

protected:
    void OnFirstFrame() override;

private:
    void ShowHover(bool isHovered);
    void FadeTooltip(bool shows);

    bool tooltipEnabled = true;
};

}  // namespace tavrik
