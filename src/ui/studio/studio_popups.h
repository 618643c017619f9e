#pragma once

#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/framework/panels/ui_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class Image;
class TextLabel;
class Toggle;

/// What a question popup asks; the texts are localization keys.
struct GenericQuestionPopupData : IUiData {
    std::string title;
    std::string description;
    std::string confirmButtonLabel;
    std::string cancelButtonLabel;
    bool cancelButtonEnabled = true;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

/// Studio's question: a title, a text, and a confirm and a cancel button, either of which closes it.
class GenericQuestionPopupPanel : public AnimatedPanel {
public:
    static void Describe(Fields<GenericQuestionPopupPanel>& fields);

    void SetData(GenericQuestionPopupData data);
    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    /// An empty key switches the label off.
    static void InitLabel(TextLabel& label, const std::string& key);

protected:
    void OnWake() override;
    void OnShow(const UiData& data) override;
    void OnDestroy() override;

private:
    Task<> RefreshLayout();

    Ref<TextLabel> titleLabel;
    Ref<TextLabel> descriptionLabel;
    Ref<TextLabel> cancelButtonLabel;
    Ref<TextLabel> confirmButtonLabel;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    GenericQuestionPopupData popupData;
};

/// A text field whose pasted text loses its control characters, but tabs and line breaks, and stops at the limit.
class CustomInputField : public InputField {
public:
    static void Describe(Fields<CustomInputField>& fields);

    /// Every character of 32 and up, and tabs and line breaks.
    static std::string Insertable(const std::string& input);

    void Append(const std::string& input) override;
};

/// Colours a list button's icon and text while the pointer is over it.
class ListButtonHoverState : public Component, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<ListButtonHoverState>& fields);

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

private:
    Color normalColorImage = Color::White;
    Color hoverColorImage = Color::White;
    Color normalColorText = Color::White;
    Color hoverColorText = Color::White;
    Ref<Image> icon;
    Ref<TextLabel> text;
};

/// A share button that says for a moment that it shared: a tick and a text in place of its icon and label.
class LocalizedShareButtonAnimation : public Component {
public:
    static void Describe(Fields<LocalizedShareButtonAnimation>& fields);

    void OnShareButtonClicked();

private:
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    Task<> Animate();
    void Restore();

    Ref<Button> button;
    Ref<Image> icon;
    Sprite shareImage;
    Sprite checkImage;
    Ref<TextLabel> localizedText;
    std::string successfulKey;
    double messageDuration = 3;
    std::string originalKey;
    TaskHandle animationRoutine;
};

/// A key's name as a desktop writes it: Ctrl on Windows and Linux, Cmd on a Mac.
class MacWindowsKeyLabel : public Component {
public:
    static void Describe(Fields<MacWindowsKeyLabel>& fields);

private:
    void OnFirstFrame() override;

    Ref<TextLabel> label;
    std::string windowsText = "Ctrl + D";
    std::string macText = "Cmd + D";
};

/// A text that a Mac words otherwise.
class PlatformDependantText : public Component {
public:
    static void Describe(Fields<PlatformDependantText>& fields);

    static bool IsMac();

private:
    void OnEnable() override;

    Ref<TextLabel> textLabel;
    std::string localizationKeyDesktop;
    std::string localizationKeyMac;
};

/// The tooltip of a gate's switch that makes each player pay: it says what the switch does as it stands. It sits on
/// an object that shows while the switch does; its text is the first label below it unless the layout names one.
class IndividualUnlockTooltip : public Component {
public:
    static constexpr const char* IndividualKey = "unlockpanel.individual.canunlock";
    static constexpr const char* EveryoneKey = "unlockpanel.eachplayer.canunlock";

    static void Describe(Fields<IndividualUnlockTooltip>& fields);

    /// With the gate's own setting, which its switch was given without telling.
    void Init(bool propertiesIndividualUnlock);
    void SetTooltip(bool isEnabled);

private:
    void OnWake() override;
    void OnDestroy() override;

    Ref<Toggle> toggle;
    Ref<TextLabel> text;
};

}  // namespace tavrik
