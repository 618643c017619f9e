/*
 * Drives several separate pieces of Studio's interface: a reusable question popup, a filtering
 * input field, hover colours, a share button's feedback, and labels whose words depend on the
 * platform or on a switch. The components that listen to a button or toggle subscribe in OnWake or
 * OnFirstFrame and unsubscribe in OnDestroy. A question comes in through OnShow or SetData and is
 * kept in popupData, where the click handlers later find their actions. Apart from the key labels,
 * which hold literal words, the texts set from fields are keys that pass through Localize. The
 * components share no state.
 */
#include "ui/studio/studio_popups.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(GenericQuestionPopupPanel);
TAVRIK_REGISTER(CustomInputField);
TAVRIK_REGISTER(ListButtonHoverState);
TAVRIK_REGISTER(MacWindowsKeyLabel);
TAVRIK_REGISTER(LocalizedShareButtonAnimation);
TAVRIK_REGISTER(PlatformDependantText);
TAVRIK_REGISTER(IndividualUnlockTooltip);

void GenericQuestionPopupPanel::Describe(Fields<GenericQuestionPopupPanel>& fields) {
    fields.Base<AnimatedPanel>();
    // These six are dereferenced below without a null test, which is why they are Required rather
    // than merely added.
    fields.Required("titleLabel", &GenericQuestionPopupPanel::titleLabel);
    fields.Required("descriptionLabel", &GenericQuestionPopupPanel::descriptionLabel);
    fields.Required("cancelButtonLabel", &GenericQuestionPopupPanel::cancelButtonLabel);
    fields.Required("confirmButtonLabel", &GenericQuestionPopupPanel::confirmButtonLabel);
    fields.Required("confirmButton", &GenericQuestionPopupPanel::confirmButton);
    fields.Required("cancelButton", &GenericQuestionPopupPanel::cancelButton);
}

void GenericQuestionPopupPanel::OnWake() {
    AnimatedPanel::OnWake();
    confirmButton->onClick.Add(this, &GenericQuestionPopupPanel::OnConfirmButtonClicked);
    cancelButton->onClick.Add(this, &GenericQuestionPopupPanel::OnCancelButtonClicked);
}

void GenericQuestionPopupPanel::OnDestroy() {
    confirmButton->onClick.RemoveAll(this);
    cancelButton->onClick.RemoveAll(this);
}

// When As yields no question data, popupData and the labels stay as they were.
void GenericQuestionPopupPanel::OnShow(const UiData& data) {
    if (const auto* question = data.As<GenericQuestionPopupData>()) {
        SetData(*question);
    }
}

void GenericQuestionPopupPanel::SetData(GenericQuestionPopupData data) {
    // The whole former question is replaced, its actions included. From here on the texts must be
    // read from popupData, since data has been moved from.
    popupData = std::move(data);
    InitLabel(*titleLabel, popupData.title);
    InitLabel(*descriptionLabel, popupData.description);
    InitLabel(*confirmButtonLabel, popupData.confirmButtonLabel);
    InitLabel(*cancelButtonLabel, popupData.cancelButtonLabel);
    // Only the cancel button can be hidden here; the confirm button is left alone, so a question
    // can be cut down to a notice with one button.
    cancelButton->sceneObject->SetActive(popupData.cancelButtonEnabled);
    StartRoutine(RefreshLayout());
}

void GenericQuestionPopupPanel::InitLabel(TextLabel& label, const std::string& key) {
    // Set in both directions because the panel is reused: a label that the last question switched
    // off has to come back for one that has a text.
    label.SetEnabled(!key.empty());
    if (!key.empty()) {
        label.SetText(Localize(key));
    }
}

Task<> GenericQuestionPopupPanel::RefreshLayout() {
    // A long description is measured anew once the popup has its width.
    co_await NextFrame();
    // Taken from the label and not from popupData.description, which holds the key: what is put
    // back below is already localized.
    const std::string shown = descriptionLabel->Text();
    // The label stays empty for a whole frame, so that the text's return changes the content and
    // the layout has something new to measure.
    descriptionLabel->SetPlainText("");
    co_await NextFrame();
    descriptionLabel->SetText(shown);
}

void GenericQuestionPopupPanel::OnConfirmButtonClicked() {
    // The panel is kept for the next question, so it hides where a one-off popup would go.
    const auto action = popupData.onConfirm;
    // Hiding comes before the action, so an action that asks the next question on this same panel
    // does not have it closed again. The action was copied first, because such a question
    // overwrites popupData while the function still runs.
    Hide();
    // A question may come without an action, and calling an empty std::function throws.
    if (action) {
        action();
    }
}

void GenericQuestionPopupPanel::OnCancelButtonClicked() {
    // Same order as for confirming: copy the action, hide, then call it, so that it may reuse the
    // panel.
    const auto action = popupData.onCancel;
    Hide();
    if (action) {
        action();
    }
}

void CustomInputField::Describe(Fields<CustomInputField>& fields) {
    fields.Base<InputField>();
}

std::string CustomInputField::Insertable(const std::string& input) {
    std::string kept;
    kept.reserve(input.size());
    for (const char byte : input) {
        // Where char is signed, a byte of a multi-byte UTF-8 character is negative: 0xC3 would
        // read as -61 and fail the test for 32. As unsigned it is 195 and is kept, so such
        // characters come through whole.
        const auto code = static_cast<unsigned char>(byte);
        // The bytes 65, 7, 9, 66 come out as 65, 9, 66: the 7 is dropped, while the tab passes by
        // its own test.
        if (code >= 32 || code == '\t' || code == '\n' || code == '\r') {
            kept += byte;
        }
    }
    return kept;
}

void CustomInputField::Append(const std::string& input) {
    // A limit of 0 or less means no limit. With a limit of 10, a field that holds 10 characters
    // takes nothing, while one that holds 9 goes on to the base class.
    if (readOnly || (characterLimit > 0 && CharacterCount(Text()) >= characterLimit)) {
        return;
    }
    // The field takes the rest as typing does: in the selection's place, up to its limits of characters and lines.
    InputField::Append(Insertable(input));
}

void ListButtonHoverState::Describe(Fields<ListButtonHoverState>& fields) {
    fields.Add("normalColorImage", &ListButtonHoverState::normalColorImage);
    fields.Add("hoverColorImage", &ListButtonHoverState::hoverColorImage);
    fields.Add("normalColorText", &ListButtonHoverState::normalColorText);
    fields.Add("hoverColorText", &ListButtonHoverState::hoverColorText);
    fields.Add("icon", &ListButtonHoverState::icon);
    fields.Add("text", &ListButtonHoverState::text);
}

// Icon and text are handled apart, so a button may have just one of them.
void ListButtonHoverState::OnPointerEnter(PointerEvent&) {
    if (icon) {
        icon->color = hoverColorImage;
    }
    if (text) {
        text->color = hoverColorText;
    }
}

// Puts back the configured normal colours, not the ones found on entering, so a colour set
// elsewhere in the meantime is overwritten.
void ListButtonHoverState::OnPointerExit(PointerEvent&) {
    if (icon) {
        icon->color = normalColorImage;
    }
    if (text) {
        text->color = normalColorText;
    }
}

void LocalizedShareButtonAnimation::Describe(Fields<LocalizedShareButtonAnimation>& fields) {
    using Self = LocalizedShareButtonAnimation;
    fields.Add("button", &Self::button);
    fields.Add("icon", &Self::icon);
    fields.Add("shareImage", &Self::shareImage);
    fields.Add("checkImage", &Self::checkImage);
    fields.Add("localizedText", &Self::localizedText);
    fields.Add("successfulKey", &Self::successfulKey);
    fields.Add("messageDuration", &Self::messageDuration);
}

void LocalizedShareButtonAnimation::OnFirstFrame() {
    if (!button) {
        // Without a button nothing is subscribed and originalKey stays empty; OnDestroy tests the
        // button for the same reason.
        Logging::LogError(Format("{0} must be assigned", "button"));
        return;
    }
    button->onClick.Add(this, &LocalizedShareButtonAnimation::OnShareButtonClicked);
    if (localizedText) {
        // Read once, before a click can put the success text in the label. Restore localizes it
        // again to bring the first wording back.
        originalKey = localizedText->TemplateText();
    }
}

void LocalizedShareButtonAnimation::OnDestroy() {
    if (button) {
        button->onClick.RemoveAll(this);
    }
}

void LocalizedShareButtonAnimation::OnShareButtonClicked() {
    // One that runs goes on; the first to finish gives the button back.
    if (!animationRoutine.IsRunning()) {
        // Clicks during the message are ignored: with the default of 3 seconds, a click after 1
        // second neither restarts nor lengthens it.
        animationRoutine = StartRoutine(Animate());
    }
}

Task<> LocalizedShareButtonAnimation::Animate() {
    if (icon) {
        icon->sprite = checkImage;
    }
    if (localizedText) {
        localizedText->SetText(Localize(successfulKey));
    }
    // OnDisable may stop the routine during this wait, and then the Restore below is not reached.
    co_await Seconds(messageDuration);
    Restore();
}

void LocalizedShareButtonAnimation::Restore() {
    if (icon) {
        icon->sprite = shareImage;
    }
    if (localizedText && !originalKey.empty()) {
        localizedText->SetText(Localize(originalKey));
    }
}

void LocalizedShareButtonAnimation::OnDisable() {
    // A stopped routine cannot restore the button itself, so it is done here; otherwise the tick
    // would still be there when the button is next shown. If no routine runs, Animate has already
    // restored it or was never started.
    if (animationRoutine.IsRunning()) {
        animationRoutine.Stop();
        Restore();
    }
}

// Settled when the program is compiled, so the answer cannot change while it runs.
bool PlatformDependantText::IsMac() {
#ifdef __APPLE__
    return true;
#else
    return false;
#endif
}

void MacWindowsKeyLabel::Describe(Fields<MacWindowsKeyLabel>& fields) {
    fields.Add("label", &MacWindowsKeyLabel::label);
    fields.Add("windowsText", &MacWindowsKeyLabel::windowsText);
    fields.Add("macText", &MacWindowsKeyLabel::macText);
}

void MacWindowsKeyLabel::OnFirstFrame() {
    if (!label) {
        // Inactive children are searched too, so a label that starts hidden is still found.
        label = GetComponentInChildren<TextLabel>(Include::Inactive);
    }
    // Outside Studio the label keeps the text it was given in the layout. SetPlainText is used
    // because windowsText and macText are literal words, not localization keys.
    if (TavrikProduct::IsStudio() && label) {
        label->SetPlainText(PlatformDependantText::IsMac() ? macText : windowsText);
    }
}

void PlatformDependantText::Describe(Fields<PlatformDependantText>& fields) {
    fields.Required("textLabel", &PlatformDependantText::textLabel);
    fields.Add("localizationKeyDesktop", &PlatformDependantText::localizationKeyDesktop);
    fields.Add("localizationKeyMac", &PlatformDependantText::localizationKeyMac);
}

// Runs at each enabling and not just once, so the key is localized anew whenever the object comes
// back.
void PlatformDependantText::OnEnable() {
    // The Mac's words only on a Mac: Linux names its keys as Windows does.
    textLabel->SetText(Localize(IsMac() ? localizationKeyMac : localizationKeyDesktop));
}

void IndividualUnlockTooltip::Describe(Fields<IndividualUnlockTooltip>& fields) {
    fields.Required("toggle", &IndividualUnlockTooltip::toggle);
    fields.Add("text", &IndividualUnlockTooltip::text);
}

void IndividualUnlockTooltip::OnWake() {
    if (!text) {
        text = GetComponentInChildren<TextLabel>(Include::Inactive);
    }
    toggle->onValueChanged.Add(this, &IndividualUnlockTooltip::SetTooltip);
}

void IndividualUnlockTooltip::OnDestroy() {
    if (toggle) {
        toggle->onValueChanged.RemoveAll(this);
    }
}

// Sets the text directly, since the toggle raises no change for a value it was given silently.
void IndividualUnlockTooltip::Init(bool propertiesIndividualUnlock) {
    SetTooltip(propertiesIndividualUnlock);
}

void IndividualUnlockTooltip::SetTooltip(bool isEnabled) {
    // Looked up here as well as in OnWake, so that Init also works when it is called before the
    // object has woken.
    if (!text) {
        text = GetComponentInChildren<TextLabel>(Include::Inactive);
    }
    if (text) {
        text->SetText(Localize(isEnabled ? IndividualKey : EveryoneKey));
    }
}

}  // namespace tavrik
