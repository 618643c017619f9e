#pragma once

#include <optional>

#include "core/geometry/integer_vectors.h"
#include "engine/scene/component.h"

namespace tavrik {

/// The user's choices on this device. Each setter stores its value and applies it. As a component of the game scene, it
/// applies the stored values once that scene is ready.
class Settings : public Component {
public:
    static constexpr float DefaultDesktopWindowScale = 0.85f;

    static inline Event<bool> OnMasterVolumeStatusChanged;  ///< Gives whether it is muted.
    static inline Event<float> OnMasterVolumeChanged;
    static inline Event<> OnUseChatChanged;
    /// What a resolution multiplier applies to. Without one, it applies to nothing.
    static inline std::optional<Vector2i> DefaultResolution;

    static float ControlsScale();
    static void SetControlsScale(float scale);
    static float Sensitivity();
    static void SetSensitivity(float sensitivity);
    static float AimAssistMultiplier();
    static void SetAimAssistMultiplier(float strength);

    static bool UseCameraShake();
    static void SetUseCameraShake(bool use);
    static bool UseVSync();
    static void SetUseVSync(bool use);
    static bool UseShadows();
    static void SetUseShadows(bool use);
    static bool UsePostprocessing();
    static void SetUsePostprocessing(bool use);
    static bool UseChat();
    static void SetUseChat(bool use);

    /// Within 0..1.
    static float MasterVolume();
    static void SetMasterVolume(float volume);
    /// Has the mixer play at that volume, without storing it.
    static void ApplyMasterVolume(float volume);
    static bool MuteMasterAudioGroup();
    /// This leaves the mixer to the event's listeners.
    static void SetMuteMasterAudioGroup(bool mute);
    /// The master volume, or 0 when muted, times the value.
    static float GetVolume(float value);

    /// Always 1: a multiplier does not outlast the run, and asking forgets a stored one.
    static float Resolution();
    static void SetResolution(float multiplier = 1);
    static bool HasExpandWindowArgument();

private:
    void OnFirstFrame() override;
    Task<> ApplyWhenAvailable();

    static inline float currentResolution = 1;
};

}  // namespace tavrik
