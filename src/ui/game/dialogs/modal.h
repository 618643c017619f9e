/*
 * Declares the dialog box that other code opens through static calls, with one shared instance
 * behind them. A caller describes the box in an Options record, or takes one of the shorter calls
 * for a box without buttons, a question with two answers or an error. The handlers for a positive
 * answer, a negative answer and the escape key all end in Answer, which gets the decision as a
 * bool. IsReady tells whether an instance is alive.
 */
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class Button;
class Image;
class PanelAnimation;
class RichTextLinkOpener;
class TextLabel;

/// The app's one modal dialog. All texts are already localized. Until an instance has woken, nothing shows.
class Modal : public Component {
public:
    enum class ModalType { Info, Warning, Error };
    enum class ButtonAction { None, Discord, WipeAssets, QuitApplication, Oops, CustomAction };
    using ConfirmationCallback = Handler<bool>;

    /// `Modal::ShowModal({.title = Localize("Oops!"), .message = text, .primaryLabel = Localize("Ok")})`.
    struct Options {
        // Designated initializers must name the fields in the order they stand here, so reordering
        // them can stop callers from compiling. A field left out keeps its default: no action,
        // type Info, not compact.
        Sprite icon;
        std::string title;
        std::string message;
        std::string primaryLabel;  ///< A button without a label is hidden.
        ButtonAction action = ButtonAction::None;
        ModalType type = ModalType::Info;
        Handler<> customAction;
        std::string secondaryLabel;
        bool isCompact = false;
        bool shouldCallActionOnClose = false;
        Handler<int> linkHandler;  ///< Gets the index of the clicked link.
    };

    static constexpr const char* MainModalCanvas = "ModalCanvas";

    static void Describe(Fields<Modal>& fields);

    static Ref<Modal> Instance() { return instance; }
    // Instance hands out the reference as it is. This asks whether the object behind it still
    // lives.
    static bool IsReady() { return instance.IsAlive(); }

    static void ShowModal(const Options& options);
    static void ShowModalNoButtons(const Sprite& icon, const std::string& title, const std::string& message,
                                   ModalType type, bool isCompact = false);
    static void ShowConfirm(const Sprite& icon, const std::string& title, const std::string& message,
                            const std::string& positiveLabel, const std::string& negativeLabel,
                            ConfirmationCallback callback);
    /// "Oops!" over the message, with an "Ok" button.
    static void ShowOops(const std::string& message, ButtonAction action = ButtonAction::None);

    bool IsHidden() const;
    Ref<PanelAnimation> ModalPanelAnimation() const { return modalPanelAnimation; }
    void Show();
    void Hide();

    void PressedButton();
    void CallbackAndHide();
    void OnConfirmPositive() { Answer(true); }
    void OnConfirmNegative() { Answer(false); }
    // Escape gives the same answer as the negative button, so Answer cannot tell the two apart.
    void OnEscapeKey() { Answer(false); }

private:
    void OnWake() override;
    void Update() override;

    void Fill(const Options& options);
    void SetModalSize(bool isCompact);
    void PerformAction(const Options& options);
    void SetType(ModalType type);
    void Answer(bool confirmed);
    void OnHidden();

    // Inline, so that all source files including this header share one variable.
    static inline Ref<Modal> instance;

    Ref<SceneObject> content;
    Ref<PanelAnimation> modalPanelAnimation;
    Ref<SceneObject> footer;
    Ref<Image> image;
    Ref<TextLabel> title;
    Ref<TextLabel> text;
    Ref<RichTextLinkOpener> linkOpener;
    Ref<Button> primaryButton;
    Ref<Button> secondaryButton;
    Ref<Button> closeButton;
    Color infoColor;
    Color warningColor;
    Color errorColor;
    Color primaryColor;

    Options shown;
    ConfirmationCallback confirmationCallback;
    std::int64_t shownFrame = 0;
};

}  // namespace tavrik
