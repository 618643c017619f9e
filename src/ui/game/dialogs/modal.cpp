/*
 * Runs the game's shared dialog. The static calls fill and show one instance, chosen by its
 * object's name, and each new dialog overwrites the previous one's options, callback and link
 * handler. Buttons and keys lead to one answer step, which takes the stored options out, hides the
 * dialog, runs the callback and then performs the chosen action if it is due. The content is
 * switched off only when the hide animation reports its end.
 */
#include "ui/game/dialogs/modal.h"

#include "assets/model/x_assets.h"
#include "backend/accounts/authenticator.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/components/rich_text_link_opener.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/input/input.h"
#include "engine/io/text.h"
#include "engine/platform/desktop.h"
#include "engine/platform/lifecycle.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/framework/panels/panel_animation.h"
#include "ui/framework/styling/sprites.h"
#include "ui/game/gui.h"
#include "ui/game/pause/pause_menu.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

void LabelModalButton(Button& button, const std::string& label) {
    // An empty label means no such button, so the lookup below has to include inactive objects.
    button.sceneObject->SetActive(!label.empty());
    button.GetComponentInChildren<TextLabel>(Include::Inactive)->SetText(label);
}

void OpenCommunityChat() {
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::DiscordButton,
                                       {{"userId", Authenticator::CurrentUser.id},
                                        {"screenName", AnalyticsScreens::GameBuildEngineScreen},
                                        {"username", TavrikAnalytics::Username()}});
    OpenLink(WebConstants::CommunityChatURL());
}

// Empties the build and makes that undoable. The order matters: save, keep the snapshot, then
// remove, since the undo restores what was kept.
void WipeDraft() {
    SaveGameController::ForceSave(true);
    const std::shared_ptr<Snapshot> before = SaveGameController::CurrentSnapshot;
    Logging::LogCrashReport("BuildMode>PauseMenu>RemoveEverything>Confirm");
    // Objects still being created are completed first, so that none turns up after the removal.
    SceneController::FinishAsyncInstantiation();
    X_Assets::RemoveAllAssets();
    // The heightmap is replaced before the mesh is generated, so that the new mesh shows blank
    // ground.
    Ground::Height->Heightmap = GroundHeight::CreateBlankHeightmap();
    Ground::Draw->GenerateGroundMesh();
    SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(
        [before] { SceneController::RestoreSnapshot(before, true); }, UndoDescriptionConstants::RemoveAll));
    if (Gui::IsPauseMenuOpen) {
        Gui::PauseMenu->PressedResume();
    }
}

}  // namespace

TAVRIK_REGISTER(Modal);

void Modal::Describe(Fields<Modal>& fields) {
    fields.Required("content", &Modal::content);
    fields.Required("modalPanelAnimation", &Modal::modalPanelAnimation);
    fields.Required("footer", &Modal::footer);
    fields.Required("image", &Modal::image);
    fields.Required("title", &Modal::title);
    fields.Required("text", &Modal::text);
    fields.Required("linkOpener", &Modal::linkOpener);
    fields.Required("primaryButton", &Modal::primaryButton);
    fields.Required("secondaryButton", &Modal::secondaryButton);
    fields.Required("closeButton", &Modal::closeButton);
    fields.Add("infoColor", &Modal::infoColor);
    fields.Add("warningColor", &Modal::warningColor);
    fields.Add("errorColor", &Modal::errorColor);
    fields.Add("primaryColor", &Modal::primaryColor);
    fields.Method("PressedButton", &Modal::PressedButton);
    fields.Method("CallbackAndHide", &Modal::CallbackAndHide);
}

void Modal::OnWake() {
    // Only the object with this name serves the static calls and outlives a change of scene.
    if (sceneObject->name == MainModalCanvas) {
        instance = this;
        sceneObject->KeepAcrossScenes();
    }
    modalPanelAnimation->onHideComplete.Add(this, &Modal::OnHidden);
}

void Modal::ShowModal(const Options& options) {
    // Without an instance the request is dropped silently.
    if (instance) {
        instance->Fill(options);
        instance->Show();
    }
}

void Modal::ShowModalNoButtons(const Sprite& icon, const std::string& title, const std::string& message, ModalType type,
                               bool isCompact) {
    ShowModal({.icon = icon, .title = title, .message = message, .type = type, .isCompact = isCompact});
    if (instance) {
        // Has to follow ShowModal, which turns the close button on again. With it off, Update
        // ignores the keys too, so code has to replace or hide the dialog.
        instance->closeButton->sceneObject->SetActive(false);
    }
}

void Modal::ShowConfirm(const Sprite& icon, const std::string& title, const std::string& message,
                        const std::string& positiveLabel, const std::string& negativeLabel,
                        ConfirmationCallback callback) {
    ShowModal({.icon = icon,
               .title = title,
               .message = message,
               .primaryLabel = positiveLabel,
               .secondaryLabel = negativeLabel});
    if (instance) {
        // Set after ShowModal, because filling the dialog clears the callback.
        instance->confirmationCallback = std::move(callback);
    }
}

void Modal::ShowOops(const std::string& message, ButtonAction action) {
    ShowModal({.icon = Sprites::Instance ? Sprites::Instance->oops : Sprite(),
               .title = Localize("Oops!"),
               .message = message,
               .primaryLabel = Localize("Ok"),
               .action = action,
               .shouldCallActionOnClose = true});
}

void Modal::Fill(const Options& options) {
    // Stored first, since SetType and SetModalSize below read the icon from here.
    shown = options;
    // If a dialog is replaced while it is open, its callback is dropped without an answer.
    confirmationCallback = nullptr;
    // Handlers would otherwise pile up, and a link would also call those of earlier dialogs.
    linkOpener->OnLinkClicked.Clear();
    if (options.linkHandler) {
        linkOpener->OnLinkClicked.Add(options.linkHandler);
    }

    image->sprite = options.icon;
    image->sceneObject->SetActive(static_cast<bool>(options.icon));
    title->SetText(options.title);
    // Turns a backslash followed by the letter n, as two characters in the text, into a real line
    // break.
    text->SetText(Replace(options.message, "\\n", "\n"));
    LabelModalButton(*primaryButton, options.primaryLabel);
    LabelModalButton(*secondaryButton, options.secondaryLabel);
    // The footer goes only when both buttons do; one label is enough to keep it.
    footer->SetActive(!options.primaryLabel.empty() || !options.secondaryLabel.empty());
    closeButton->sceneObject->SetActive(true);
    SetType(options.type);
    SetModalSize(options.isCompact && !TavrikProduct::IsStudio());
}

void Modal::SetType(ModalType type) {
    title->color = type == ModalType::Error ? errorColor : type == ModalType::Warning ? warningColor : infoColor;
    // An icon with a texture keeps its own colours under white; without one, the image takes the
    // title's colour.
    image->color = shown.icon.texture ? Color::White : title->color;
    // Only an error recolours the button; a warning changes the title and keeps the usual primary
    // colour.
    primaryButton->GetComponent<Image>()->color = type == ModalType::Error ? errorColor : primaryColor;
}

void Modal::SetModalSize(bool isCompact) {
    // An icon centres the text even in a dialog that isn't compact.
    const TextAlign align = isCompact || shown.icon ? TextAlign::Center : TextAlign::Start;
    title->SetAlign(align);
    text->SetAlign(align);
}

bool Modal::IsHidden() const {
    return modalPanelAnimation->IsHidden();
}

void Modal::Show() {
    // Noted even if the dialog is already open, so that a replacement isn't answered by the key
    // press of the same frame.
    shownFrame = Clock::FrameCount();
    // A dialog that is already up just keeps its new contents, without playing the animation
    // again.
    if (IsHidden()) {
        content->SetActive(true);
        modalPanelAnimation->ShowAnimation();
    }
}

void Modal::Hide() {
    if (!IsHidden()) {
        modalPanelAnimation->HideAnimation();
    }
}

void Modal::OnHidden() {
    // Waits for the end of the animation, as switching the content off earlier would cut it short.
    content->SetActive(false);
}

void Modal::Update() {
    // The key that brought it up does not answer it, and one without any button cannot be answered.
    if (IsHidden() || shownFrame == Clock::FrameCount() || !closeButton->sceneObject->IsActiveSelf()) {
        return;
    }
    if (Input::WasPressed(KeyCode::Return)) {
        OnConfirmPositive();
    } else if (Input::WasPressed(KeyCode::Escape) && Gui::State != GuiState::Editor) {
        OnEscapeKey();
    }
}

void Modal::PressedButton() {
    // Makes the action run on a confirmation whatever the options said. With WipeAssets and the
    // flag false, the primary button wipes, whereas CallbackAndHide only closes.
    shown.shouldCallActionOnClose = true;
    Answer(true);
}

void Modal::CallbackAndHide() {
    Answer(false);
}

void Modal::Answer(bool confirmed) {
    // A second press after the dialog has hidden does nothing, so a dialog isn't answered twice.
    if (IsHidden()) {
        return;
    }
    // It hides first, as the answer may bring up the next dialog.
    const Options answered = std::exchange(shown, {});
    Hide();
    // The member is emptied before the call, so a callback that opens another confirmation can
    // store a new one without losing it.
    std::exchange(confirmationCallback, nullptr)(confirmed);
    if (answered.shouldCallActionOnClose) {
        // Uses the local copy, because the callback may have filled the stored options with the
        // next dialog's.
        PerformAction(answered);
    }
}

// Runs after the dialog was told to hide and its callback has returned, so an action may open a
// dialog of its own.
void Modal::PerformAction(const Options& options) {
    switch (options.action) {
        case ButtonAction::None:
            break;
        case ButtonAction::Discord:
            OpenCommunityChat();
            break;
        case ButtonAction::WipeAssets:
            WipeDraft();
            break;
        case ButtonAction::QuitApplication:
            Lifecycle::RequestQuit();
            break;
        case ButtonAction::Oops:
            AsyncSceneLoader::BackToMenu();
            break;
        case ButtonAction::CustomAction:
            options.customAction();
            break;
    }
}

}  // namespace tavrik
