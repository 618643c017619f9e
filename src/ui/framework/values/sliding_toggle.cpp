/*
 * Four small components that keep a switch, its look and a setting in agreement. SlidingToggle
 * passes its slide time to the Toggle on its object, while the two components that swap graphics
 * or text colour subscribe to a toggle's change event and then call their own handler once, so
 * that the first picture is right. AudioMuteToggle works in both directions, from the toggle to
 * the settings and back.
 */
#include "ui/framework/values/sliding_toggle.h"

#include "core/preferences/settings.h"
#include "core/sound/sound_manager.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(SlidingToggle);
TAVRIK_REGISTER(SpriteToggleSwitch);
TAVRIK_REGISTER(SwitchTextColor);
TAVRIK_REGISTER(AudioMuteToggle);

void SlidingToggle::Describe(Fields<SlidingToggle>& fields) {
    fields.Base<UIPanel>();
    fields.Requires<Toggle>();
    fields.Add("animDuration", &SlidingToggle::animDuration);
}

void SlidingToggle::Init() {
    IsInit = true;
    GetToggle().slideSeconds = animDuration;
}

void SlidingToggle::OnEnable() {
    // Runs on each enabling, so the toggle gets its slide time before the panel counts as active.
    Init();
    state = PanelStates::Active;
}

void SlidingToggle::SetToggle(bool on, bool notify) {
    Toggle& toggle = GetToggle();
    if (notify) {
        toggle.SetOn(on);
    } else {
        toggle.SetOnSilently(on);
    }
    // Setting the value may start the slide, so it is finished here for both branches.
    toggle.FinishSlide();
}

Toggle& SlidingToggle::GetToggle() const {
    return *GetComponent<Toggle>();
}

void SpriteToggleSwitch::OnWake() {
    Toggle::OnWake();
    onValueChanged.Add(this, &SpriteToggleSwitch::OnValueChanged);
    OnValueChanged(IsOn());
}

void SpriteToggleSwitch::OnValueChanged(bool isToggleOn) {
    targetGraphic->SetEnabled(!isToggleOn);
    graphic->SetEnabled(isToggleOn);
}

void SwitchTextColor::Describe(Fields<SwitchTextColor>& fields) {
    fields.Required("textComponent", &SwitchTextColor::textComponent);
    fields.Required("toggle", &SwitchTextColor::toggle);
    fields.Add("secondaryColor", &SwitchTextColor::secondaryColor);
}

void SwitchTextColor::OnWake() {
    // The layout's colour has to be read before the handler below runs, which may already
    // overwrite it with the secondary one.
    defaultColor = textComponent->color;
    toggle->onValueChanged.Add(this, &SwitchTextColor::OnSwitchTextColor);
    OnSwitchTextColor(toggle->IsOn());
}

void SwitchTextColor::OnSwitchTextColor(bool isOn) {
    textComponent->color = isOn ? secondaryColor : defaultColor;
}

void AudioMuteToggle::Describe(Fields<AudioMuteToggle>& fields) {
    fields.Required("audioToggle", &AudioMuteToggle::audioToggle);
}

void AudioMuteToggle::OnFirstFrame() {
    // The toggle takes the stored state before the handler is added, so this first value isn't
    // handled as a user's change.
    audioToggle->SetOn(Settings::MuteMasterAudioGroup());
    audioToggle->onValueChanged.Add(this, &AudioMuteToggle::OnToggleValueChanged);
    Settings::OnMasterVolumeStatusChanged.Add(this, &AudioMuteToggle::OnMasterVolumeStatusChanged);
    Settings::OnMasterVolumeChanged.Add(this, &AudioMuteToggle::OnMasterVolumeChanged);
}

void AudioMuteToggle::OnToggleValueChanged(bool muted) {
    // Ends the round trip: a settings event sets the toggle, whose handler then finds the setting
    // already equal and neither writes nor saves.
    if (muted == Settings::MuteMasterAudioGroup()) {
        return;
    }
    if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
        sounds->MuteMasterVolume(muted, true);
    } else {
        Settings::SetMuteMasterAudioGroup(muted);
    }
    Preferences::Save();
}

}  // namespace tavrik
