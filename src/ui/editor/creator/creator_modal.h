#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class Canvas;
class TextLabel;

namespace creator {

/// The creator's plain confirmation box: a title, a message and one action, which a confirm runs once. It is apart
/// from the game scene's shared Modal.
class Modal : public Component {
public:
    static void Describe(Fields<Modal>& fields);

    Ref<Canvas> canvas;
    Event<> onShowModal;
    Ref<TextLabel> title;
    Ref<TextLabel> message;

    Modal& SetTitle(const std::string& text);
    Modal& SetMessage(const std::string& text);
    void ShowModal(std::function<void()> confirmAction);
    /// Either closes the box.
    void OnConfirm();
    void OnCancel();

private:
    void OnEnable() override;

    std::function<void()> action;
};

}  // namespace creator
}  // namespace tavrik
