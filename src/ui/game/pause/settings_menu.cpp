/*
 * Ties the pause menu's controls to the getters and setters of Settings. On each enabling the
 * controls are filled from the stored values by silent setters, and each change the user makes
 * then goes straight to a setter. The volume takes its own path: slider, mute toggle and text
 * field all end in ShowVolume, which redraws the three together. A second component puts the
 * screen's size into a dropdown as its single entry.
 */
#include "ui/game/pause/settings_menu.h"

#include "core/preferences/settings.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/platform/screen.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"

namespace tavrik {
namespace {

constexpr float PerCent = 100;

// A layout may lack the toggle, hence the null check. OnEnable calls this on each enabling, so the
// old listeners are dropped first; otherwise one more would pile up each time and a single change
// would call the setter repeatedly.
void BindSetting(Toggle* toggle, bool (*get)(), void (*set)(bool)) {
    if (toggle) {
        toggle->SetOnSilently(get());
        toggle->onValueChanged = {};
        toggle->onValueChanged.Add(set);
    }
}

// With unitsToOne at 100, a stored 0.5 shows as 50, and moving the slider to 75 stores 0.75. The
// lambda copies the setter and the factor, as it outlives this call.
void BindSetting(Slider* slider, float (*get)(), void (*set)(float), float unitsToOne) {
    if (slider) {
        slider->SetValueSilently(get() * unitsToOne);
        slider->onValueChanged = {};
        slider->onValueChanged.Add(slider, [set, unitsToOne](float value) { set(value / unitsToOne); });
    }
}

}  // namespace

TAVRIK_REGISTER(SettingsMenu);
TAVRIK_REGISTER(SettingsScreen);

void SettingsMenu::Describe(Fields<SettingsMenu>& fields) {
    fields.Add("chatOptionToggle", &SettingsMenu::chatOptionToggle);
    fields.Add("shadowsToggle", &SettingsMenu::shadowsToggle);
    fields.Add("cameraShakeToggle", &SettingsMenu::cameraShakeToggle);
    fields.Add("postProcessingToggle", &SettingsMenu::postProcessingToggle);
    fields.Add("vSyncToggle", &SettingsMenu::vSyncToggle);
    fields.Add("sensitivitySlider", &SettingsMenu::sensitivitySlider);
    fields.Add("resolutionSlider", &SettingsMenu::resolutionSlider);
    fields.Add("scaleSlider", &SettingsMenu::scaleSlider);
    fields.Add("aimAssistSlider", &SettingsMenu::aimAssistSlider);
    fields.Required("muteToggle", &SettingsMenu::muteToggle);
    fields.Required("volumeSlider", &SettingsMenu::volumeSlider);
    fields.Required("volumeInputField", &SettingsMenu::volumeInputField);
}

// These listeners are added once and not cleared on enabling, so the volume controls must not go
// through BindSetting, which would remove them.
void SettingsMenu::OnWake() {
    volumeSlider->onValueChanged.Add(this, &SettingsMenu::SetVolume);
    muteToggle->onValueChanged.Add(this, &SettingsMenu::SetMuted);
    volumeInputField->onEndEdit.Add(this, &SettingsMenu::OnVolumeEntered);
}

void SettingsMenu::OnEnable() {
    BindSetting(chatOptionToggle, Settings::UseChat, Settings::SetUseChat);
    BindSetting(shadowsToggle, Settings::UseShadows, Settings::SetUseShadows);
    BindSetting(cameraShakeToggle, Settings::UseCameraShake, Settings::SetUseCameraShake);
    BindSetting(postProcessingToggle, Settings::UsePostprocessing, Settings::SetUsePostprocessing);
    BindSetting(vSyncToggle, Settings::UseVSync, Settings::SetUseVSync);
    BindSetting(sensitivitySlider, Settings::Sensitivity, Settings::SetSensitivity, 1);
    BindSetting(resolutionSlider, Settings::Resolution, Settings::SetResolution, PerCent);
    // The slider's parent is switched, so whatever else lies under that parent goes with it.
    if (resolutionSlider) {
        // A share of the display's size, which only a window of its own knows.
        resolutionSlider->transform->Parent()->sceneObject->SetActive(Settings::DefaultResolution.has_value());
    }
    BindSetting(scaleSlider, Settings::ControlsScale, Settings::SetControlsScale, PerCent);
    BindSetting(aimAssistSlider, Settings::AimAssistMultiplier, Settings::SetAimAssistMultiplier, PerCent);
    ShowVolume();
}

// Zero or less only mutes and leaves the stored level alone, so the last level above zero is kept.
// 40 stores 0.4 and unmutes; 150 is held to 1.
void SettingsMenu::SetVolume(float percent) {
    if (percent > 0) {
        Settings::SetMasterVolume(Clamp01(percent / PerCent));
    }
    SetMuted(percent <= 0);
}

// The flag is stored before the volume is read back and applied, so what is applied and shown
// reflects the change.
void SettingsMenu::SetMuted(bool muted) {
    Settings::SetMuteMasterAudioGroup(muted);
    Settings::ApplyMasterVolume(Settings::GetVolume(1));
    ShowVolume();
}

// Text that is no number changes nothing: ShowVolume overwrites it with the current volume.
void SettingsMenu::OnVolumeEntered(const std::string& text) {
    const std::optional<float> percent = ParseFloat(text);
    percent ? SetVolume(*percent) : ShowVolume();
}

// The setters must be the silent ones, as SetVolume and SetMuted listen to these controls and
// themselves lead back here.
void SettingsMenu::ShowVolume() {
    const float percent = Settings::GetVolume(PerCent);
    muteToggle->SetOnSilently(Settings::MuteMasterAudioGroup());
    volumeSlider->SetValueSilently(percent);
    volumeInputField->SetTextSilently(ToText(percent, "0"));
}

void SettingsScreen::Describe(Fields<SettingsScreen>& fields) {
    fields.Required("resolutionsDropdown", &SettingsScreen::resolutionsDropdown);
}

void SettingsScreen::OnWake() {
    resolutionsDropdown->SetOptionTexts({Format("{0} x {1}", Screen::Width(), Screen::Height())});
}

}  // namespace tavrik
