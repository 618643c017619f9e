/*
 * Puts the game's modal behind the TavrikDialogs facade and installs it during static
 * initialisation. The modal itself may come later than that, which is why callers can ask whether
 * it is ready.
 */
#include <memory>

#include "core/facades/tavrik_dialogs.h"
#include "ui/game/dialogs/modal.h"

namespace tavrik {
namespace {

class TavrikAppDialogs : public TavrikDialogs::IImplementation {
public:
    bool IsModalReady() override { return Modal::IsReady(); }
    // Readiness is tested first, so the instance is only touched once it exists.
    bool IsModalShown() override { return Modal::IsReady() && !Modal::Instance()->IsHidden(); }
    // Goes straight to the instance, so it is meant for when IsModalShown has returned true.
    void AnswerModalWithEscape() override { Modal::Instance()->OnEscapeKey(); }
    void ShowOops(const std::string& message) override { Modal::ShowOops(message, Modal::ButtonAction::Oops); }
    void ShowError(const Sprite& icon, const std::string& title, const std::string& message,
                   const std::string& buttonLabel, Handler<> action) override {
        // The caller's handler travels as a custom action, with the flag that also runs it when
        // the modal is closed, so the caller need not rely on the button being pressed.
        Modal::ShowModal({.icon = icon,
                          .title = title,
                          .message = message,
                          .primaryLabel = buttonLabel,
                          .action = Modal::ButtonAction::CustomAction,
                          .type = Modal::ModalType::Error,
                          .customAction = std::move(action),
                          .shouldCallActionOnClose = true});
    }
    void ShowErrorNoButtons(const Sprite& icon, const std::string& title, const std::string& message) override {
        Modal::ShowModalNoButtons(icon, title, message, Modal::ModalType::Error);
    }
};

// The game's own failures show in every program that links the app, its tests too.
[[maybe_unused]] const bool dialogsInstalled = [] {
    TavrikDialogs::Initialize(std::make_unique<TavrikAppDialogs>());
    return true;
}();

}  // namespace
}  // namespace tavrik
