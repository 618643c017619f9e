/*
 * Pairs each stored setting with a usual value for when nothing is stored, and passes changes on
 * to the controls, graphics, screen or mixer. As a component, it waits for the game state and then
 * sends the stored values back through the setters. The master volume takes another path there,
 * because its effective value depends on the mute flag and must not be stored. Vertical sync, chat
 * and resolution are not part of that pass.
 */
#include "core/preferences/settings.h"

#include <cmath>
#include <utility>

#include "core/config/launch_options.h"
#include "core/facades/tavrik_controls.h"
#include "core/facades/tavrik_game_state.h"
#include "core/preferences/preference_constants.h"
#include "core/sound/master_level.h"
#include "engine/io/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

namespace SettingKeys = TavrikPreferenceConstants;

constexpr float UsualControlsScale = 0.75f;
constexpr float UsualTouchSensitivity = 7;
constexpr float UsualMouseSensitivity = 1;

// The usual value turns into 1 or 0 as the fallback for GetInt, so a missing key reads as that
// flag.
bool StoredFlag(const char* key, bool usual) {
    return Preferences::GetInt(key, usual) != 0;
}

}  // namespace

TAVRIK_REGISTER(Settings);

void Settings::OnFirstFrame() {
    StartRoutine(ApplyWhenAvailable());
}

// Passing a getter's result to its setter also stores usual values. With touch controls and no
// saved sensitivity, 7 gets stored, so a later change to UsualTouchSensitivity does not reach that
// device.
Task<> Settings::ApplyWhenAvailable() {
    // IsInstalled() comes first so that IsAvailable() is asked only once there is a game state.
    co_await Until([] { return TavrikGameState::IsInstalled() && TavrikGameState::IsAvailable(); });
    SetUsePostprocessing(UsePostprocessing());
    SetUseShadows(UseShadows());
    SetSensitivity(Sensitivity());
    // GetVolume(1) is 0 while muted. SetMasterVolume() would store that 0 and lose the level to
    // return to after unmuting.
    ApplyMasterVolume(GetVolume(1));
    SetControlsScale(ControlsScale());
    SetUseCameraShake(UseCameraShake());
    SetAimAssistMultiplier(AimAssistMultiplier());
}

float Settings::ControlsScale() {
    return Preferences::GetFloat(SettingKeys::ControlsScale, UsualControlsScale);
}

void Settings::SetControlsScale(float scale) {
    Preferences::SetFloat(SettingKeys::ControlsScale, scale);
    TavrikControls::SetControlsScale(scale);
}

// Touch and mouse share one stored value; the kind of controls only picks the fallback, 1 for
// desktop and 7 otherwise.
float Settings::Sensitivity() {
    return Preferences::GetFloat(SettingKeys::Sensitivity,
                                 TavrikControls::UseDesktopControls() ? UsualMouseSensitivity : UsualTouchSensitivity);
}

void Settings::SetSensitivity(float sensitivity) {
    Preferences::SetFloat(SettingKeys::Sensitivity, sensitivity);
    TavrikControls::SetSwipeSpeed(sensitivity);
}

// Without a stored value, aim assist is off with desktop controls and at full strength with
// others.
float Settings::AimAssistMultiplier() {
    return Preferences::GetFloat(SettingKeys::AimAssist, TavrikControls::UseDesktopControls() ? 0 : 1);
}

void Settings::SetAimAssistMultiplier(float strength) {
    Preferences::SetFloat(SettingKeys::AimAssist, strength);
    TavrikControls::SetAimAssistStrength(strength);
}

bool Settings::UseCameraShake() {
    return StoredFlag(SettingKeys::UseCameraShake, true);
}

void Settings::SetUseCameraShake(bool use) {
    Preferences::SetInt(SettingKeys::UseCameraShake, use);
    TavrikControls::SetUseCameraShake(use);
}

bool Settings::UseVSync() {
    return StoredFlag(SettingKeys::UseVSync, true);
}

void Settings::SetUseVSync(bool use) {
    Preferences::SetInt(SettingKeys::UseVSync, use);
    Screen::SetVerticalSync(use);
}

// Shadows start on only with desktop controls outside the web; a stored choice overrides both
// conditions.
bool Settings::UseShadows() {
    return StoredFlag(SettingKeys::UseShadowsPreferenceKey,
                      TavrikControls::UseDesktopControls() && !TavrikPlatform::IsWeb());
}

void Settings::SetUseShadows(bool use) {
    Preferences::SetInt(SettingKeys::UseShadowsPreferenceKey, use);
    Graphics::Settings().shadows = use;
}

bool Settings::UsePostprocessing() {
    return StoredFlag(SettingKeys::UsePostprocessing, TavrikControls::UseDesktopControls());
}

void Settings::SetUsePostprocessing(bool use) {
    Preferences::SetInt(SettingKeys::UsePostprocessing, use);
    TavrikControls::SetPostProcessing(use);
}

bool Settings::UseChat() {
    return StoredFlag(SettingKeys::UseChat, true);
}

// The event carries no value, so the choice is stored first for listeners to read through
// UseChat().
void Settings::SetUseChat(bool use) {
    Preferences::SetInt(SettingKeys::UseChat, use);
    OnUseChatChanged();
}

float Settings::MasterVolume() {
    return Preferences::GetFloat(SettingKeys::MasterVolume, 1);
}

void Settings::SetMasterVolume(float volume) {
    Preferences::SetFloat(SettingKeys::MasterVolume, volume);
    ApplyMasterVolume(volume);
}

// Uses the volume as given and does not look at the mute flag; a caller that wants muting
// respected passes GetVolume(1).
void Settings::ApplyMasterVolume(float volume) {
    OnMasterVolumeChanged(volume);
    SetMasterLevel(volume);
}

bool Settings::MuteMasterAudioGroup() {
    return StoredFlag(SettingKeys::MuteMasterAudioGroup, false);
}

void Settings::SetMuteMasterAudioGroup(bool mute) {
    Preferences::SetInt(SettingKeys::MuteMasterAudioGroup, mute);
    OnMasterVolumeStatusChanged(mute);
}

// With a master volume of 0.5, a value of 0.8 gives 0.4, and 0 while muted.
float Settings::GetVolume(float value) {
    return MuteMasterAudioGroup() ? 0 : MasterVolume() * value;
}

float Settings::Resolution() {
    Preferences::DeleteKey(SettingKeys::ResolutionMulti);
    return 1;
}

void Settings::SetResolution(float multiplier) {
    // As currentResolution starts at 1, a first call with 1 changes nothing and stores nothing.
    if (multiplier == currentResolution || !DefaultResolution) {
        return;
    }
    // Turned like the screen.
    Vector2i size = *DefaultResolution;
    // Swaps the sides when one size is wide and the other is not. A default of 1920 by 1080 on an
    // upright screen becomes 1080 by 1920, and a multiplier of 0.5 then gives 540 by 960.
    if ((size.x > size.y) != (Screen::Width() > Screen::Height())) {
        std::swap(size.x, size.y);
    }
    // Truncation keeps the pixel counts whole: 1366 times 0.75 is 1024.5 and becomes 1024.
    Screen::SetFullScreen(Vector2{std::trunc(static_cast<float>(size.x) * multiplier),
                                  std::trunc(static_cast<float>(size.y) * multiplier)});
    currentResolution = multiplier;
    Preferences::SetFloat(SettingKeys::ResolutionMulti, multiplier);
}

bool Settings::HasExpandWindowArgument() {
    return LaunchOptions::Current().expandWindow;
}

}  // namespace tavrik
