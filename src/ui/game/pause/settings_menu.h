#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class Dropdown;
class InputField;
class Slider;
class Toggle;

/// Shows the user's settings, and stores each change at once. A layout may leave out all but those of the volume.
class SettingsMenu : public Component {
public:
    static void Describe(Fields<SettingsMenu>& fields);

private:
    void OnWake() override;
    void OnEnable() override;

    void SetVolume(float percent);
    void SetMuted(bool muted);
    void OnVolumeEntered(const std::string& text);
    void ShowVolume();

    Ref<Toggle> chatOptionToggle;
    Ref<Toggle> shadowsToggle;
    Ref<Toggle> cameraShakeToggle;
    Ref<Toggle> postProcessingToggle;
    Ref<Toggle> vSyncToggle;
    Ref<Toggle> muteToggle;
    Ref<Slider> sensitivitySlider;
    // These count per cent.
    Ref<Slider> resolutionSlider;
    Ref<Slider> scaleSlider;
    Ref<Slider> aimAssistSlider;
    Ref<Slider> volumeSlider;
    Ref<InputField> volumeInputField;
};

/// Shows the screen's size. A window has no list of others to choose from.
class SettingsScreen : public Component {
public:
    static void Describe(Fields<SettingsScreen>& fields);

private:
    void OnWake() override;

    Ref<Dropdown> resolutionsDropdown;
};

}  // namespace tavrik
