#pragma once

#include "core/components/init_role.h"
#include "engine/ui/controls/toggle.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

/// The app's on/off switch, around the Toggle on its object. Its layout is `SlideSwitch`.
class SlidingToggle : public UIPanel, public IInit {
public:
    static void Describe(Fields<SlidingToggle>& fields);

    void Init() override;
    /// The knob jumps there; it slides only for the user.
    void SetToggle(bool on, bool notify);
    Toggle& GetToggle() const;

private:
    void OnEnable() override;

    float animDuration = 0.3f;
};

/// A toggle that shows its target graphic when off, and its own graphic in that one's place when on.
class SpriteToggleSwitch : public Toggle {
private:
    void OnWake() override;
    void OnValueChanged(bool isToggleOn);
};

/// Gives a label another colour while a toggle is on.
class SwitchTextColor : public Component {
public:
    static void Describe(Fields<SwitchTextColor>& fields);

    void OnSwitchTextColor(bool isOn);

private:
    void OnWake() override;

    Ref<TextLabel> textComponent;
    Ref<Toggle> toggle;
    Color secondaryColor;
    Color defaultColor;
};

/// Keeps a toggle and the mute setting in step. On means muted.
class AudioMuteToggle : public Component {
public:
    static void Describe(Fields<AudioMuteToggle>& fields);

private:
    void OnFirstFrame() override;
    void OnToggleValueChanged(bool muted);
    void OnMasterVolumeStatusChanged(bool muted) { audioToggle->SetOn(muted); }
    void OnMasterVolumeChanged(float volume) { audioToggle->SetOn(volume <= 0); }

    Ref<Toggle> audioToggle;
};

}  // namespace tavrik
