#pragma once

#include <string>
#include <utility>

#include "core/facades/facade.h"
#include "engine/object/event.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

/// The app's one modal dialog, as the layers below the screens use it. The texts are already localized. The app
/// installs it as it starts, so that every program that links the game has it.
class TavrikDialogs : public Facade<TavrikDialogs> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// Whether the scene has the dialog, shown or not.
        virtual bool IsModalReady() = 0;
        virtual bool IsModalShown() = 0;
        /// Answers the dialog that is shown as its close button would.
        virtual void AnswerModalWithEscape() = 0;
        /// "Oops!" over the message, with an "Ok" button that takes the player back to the menu.
        virtual void ShowOops(const std::string& message) = 0;
        /// An error whose one button, and closing it too, does the action.
        virtual void ShowError(const Sprite& icon, const std::string& title, const std::string& message,
                               const std::string& buttonLabel, Handler<> action) = 0;
        /// An error that the player cannot close.
        virtual void ShowErrorNoButtons(const Sprite& icon, const std::string& title, const std::string& message) = 0;
    };

    static bool IsModalReady() { return Installed().IsModalReady(); }
    static bool IsModalShown() { return Installed().IsModalShown(); }
    static void AnswerModalWithEscape() { Installed().AnswerModalWithEscape(); }
    static void ShowOops(const std::string& message) { Installed().ShowOops(message); }
    static void ShowError(const Sprite& icon, const std::string& title, const std::string& message,
                          const std::string& buttonLabel, Handler<> action) {
        Installed().ShowError(icon, title, message, buttonLabel, std::move(action));
    }
    static void ShowErrorNoButtons(const Sprite& icon, const std::string& title, const std::string& message) {
        Installed().ShowErrorNoButtons(icon, title, message);
    }
};

}  // namespace tavrik
