/*
 * Shows and hides a widget by one of two switches: its own Canvas if it has one, else the active
 * state of its object. Showing turns on both, so it also undoes a deactivation made elsewhere, and
 * the shown state requires both.
 */
#include "ui/framework/widgets/new_ui_rect.h"

#include "core/diagnostics/logging.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"

namespace tavrik {

TAVRIK_REGISTER(NewUIRect);

void NewUIRect::Describe(Fields<NewUIRect>& fields) {
    fields.Base<UiComponent>();
    fields.Method("Show", &NewUIRect::Show);
    fields.Method("Hide", &NewUIRect::Hide);
    fields.Method("ToggleShown", &NewUIRect::ToggleShown);
}

void NewUIRect::Show() {
    if (WarnIfGone()) {
        return;
    }
    sceneObject->SetActive(true);
    if (const Ref<Canvas> canvas = GetCanvas()) {
        canvas->SetEnabled(true);
    }
}

void NewUIRect::Hide() {
    // A call on a destroyed widget is logged and dropped before the object is touched.
    if (WarnIfGone()) {
        return;
    }
    if (const Ref<Canvas> canvas = GetCanvas()) {
        canvas->SetEnabled(false);
    } else {
        sceneObject->SetActive(false);
    }
}

void NewUIRect::ToggleShown() {
    if (IsShown()) {
        Hide();
    } else {
        Show();
    }
}

bool NewUIRect::IsShown() const {
    const Ref<Canvas> canvas = GetCanvas();
    // Looks at the object's own flag only, so a widget under an inactive parent can still count as
    // shown.
    return sceneObject->IsActiveSelf() && (!canvas || canvas->IsEnabled());
}

Ref<Canvas> NewUIRect::GetCanvas() const {
    return GetComponent<Canvas>();
}

bool NewUIRect::WarnIfGone() const {
    // Returns true for a destroyed widget, which tells the caller to stop.
    if (IsDestroyed()) {
        Logging::Log("SceneObject is null, this call should be caught.", LogLevel::Warning);
    }
    return IsDestroyed();
}

}  // namespace tavrik
