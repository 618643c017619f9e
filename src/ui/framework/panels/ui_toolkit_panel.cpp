/*
 * Puts the subclass's view under this panel on Show; Close empties the field before it switches
 * the view off, so a second Close does nothing.
 */
#include "ui/framework/panels/ui_toolkit_panel.h"

#include "engine/scene/scene_object.h"

namespace tavrik {

void UIToolkitPanel::Show() {
    view = GetEditorBehaviour();
    view->transform->SetParent(transform, Keep::LocalPose);
    view->SetActive(true);
}

void UIToolkitPanel::Show(const UiData& data) {
    SetupData(data);
    Show();
}

void UIToolkitPanel::Close() {
    if (const Ref<SceneObject> closed = std::exchange(view, nullptr)) {
        closed->SetActive(false);
        FinalizeOnClose();
    }
}

}  // namespace tavrik
