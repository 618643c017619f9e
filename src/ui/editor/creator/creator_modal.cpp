/*
 * Shows a confirmation box and keeps the one action that a confirm runs. Callers fill in the texts
 * through setters that return the box for chaining, then pass the action to ShowModal. Confirm and
 * cancel both hide the box and drop the stored action.
 */
#include "ui/editor/creator/creator_modal.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

// The game scene's own Modal has the plain name.
[[maybe_unused]] static const bool isCreatorModalRegistered = detail::RegisterClass<creator::Modal>("CreatorModal");

namespace creator {

void Modal::Describe(Fields<Modal>& fields) {
    fields.Add("onShowModal", &Modal::onShowModal);
    fields.Add("title", &Modal::title);
    fields.Add("message", &Modal::message);
    fields.Method("OnConfirm", &Modal::OnConfirm);
    fields.Method("OnCancel", &Modal::OnCancel);
}

void Modal::OnEnable() {
    canvas = GetComponent<Canvas>();
}

Modal& Modal::SetTitle(const std::string& text) {
    if (title) {
        title->SetText(text);
    }
    return *this;
}

Modal& Modal::SetMessage(const std::string& text) {
    if (message) {
        message->SetText(text);
    }
    return *this;
}

void Modal::ShowModal(std::function<void()> confirmAction) {
    // Activation comes before the canvas test, as OnEnable is what fetches the canvas.
    sceneObject->SetActive(true);
    if (canvas) {
        canvas->SetEnabled(true);
    }
    action = std::move(confirmAction);
    if (!onShowModal.IsEmpty()) {
        onShowModal();
    }
}

void Modal::OnConfirm() {
    sceneObject->SetActive(false);
    // The box is hidden and the action emptied before it runs, so an action that calls ShowModal
    // again keeps its new box and action.
    if (const std::function<void()> waiting = std::exchange(action, nullptr)) {
        waiting();
    }
}

void Modal::OnCancel() {
    action = nullptr;
    sceneObject->SetActive(false);
}

}  // namespace creator
}  // namespace tavrik
