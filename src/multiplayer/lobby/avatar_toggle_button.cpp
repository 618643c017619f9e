/*
 * Runs the lobby control that swaps the player between avatar and character. A press flips the
 * shared AvatarSwitch::UseAvatar, asks NetAvatar for the matching replacement and locks the
 * control until the player's entry reports the wanted state. RefreshVisibility brings the toggle
 * and its visibility in line with the switch record, while enabling the button starts loading the
 * profile picture.
 */
#include "multiplayer/lobby/avatar_toggle_button.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "core/types/gui_state.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/net_avatar.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/room/net_players.h"
#include "ui/framework/values/sliding_toggle.h"

namespace tavrik {

TAVRIK_REGISTER(AvatarToggleButton);

namespace {

// The second test lets an asset without a CharacterAsset count as well, as long as it is mounted.
bool PlaysACharacter() {
    return X_Assets::CurrentPlayerAsset &&
           (X_Assets::CurrentPlayerAsset->CharacterAsset || X_Assets::CurrentPlayerAsset->IsMounted());
}

}  // namespace

void AvatarToggleButton::Describe(Fields<AvatarToggleButton>& fields) {
    fields.Required("slidingToggle", &AvatarToggleButton::slidingToggle);
    fields.Required("avatarIcon", &AvatarToggleButton::avatarIcon);
    fields.Required("loadingIcon", &AvatarToggleButton::loadingIcon);
    fields.Method("PressedToggleAvatar", &AvatarToggleButton::PressedToggleAvatar);
}

void AvatarToggleButton::OnEnable() {
    StartRoutine(LoadIcon());
}

// Releases the lock, so a switch still pending when the button is hidden does not leave it blocked
// the next time.
void AvatarToggleButton::OnDisable() {
    SetWaiting(false);
}

Task<> AvatarToggleButton::LoadIcon() {
    const std::string picture = Authenticator::CurrentUser.profilePicture;
    loadingIcon->SetActive(!picture.empty() && picture != shownPicture);
    // Passes only once the user's picture differs from the one shown, so enabling the button again
    // with the same picture loads nothing.
    co_await Until([this] { return Authenticator::CurrentUser.profilePicture != shownPicture; });
    // Copied before the load, because the user's picture may change while it runs; shownPicture
    // must name the one that was really loaded.
    const std::string wanted = Authenticator::CurrentUser.profilePicture;
    avatarIcon->sprite = co_await RemoteTextureUtil::LoadUserProfilePicture(wanted, ImageSizes::Medium);
    shownPicture = wanted;
    loadingIcon->SetActive(false);
}

void AvatarToggleButton::RefreshVisibility() {
    const SwitchAsset* mine = AvatarSwitch::MySwitchAsset();
    // During a pending switch the record may still hold the old state, and a refresh would flip
    // the toggle back.
    if (!waitingForSwitch) {
        SetToggleVisual(mine && !mine->PreferOriginalAsset);
    }
    sceneObject->SetActive(AvatarSwitch::Avatar && !GuiPhase::IsEditorMode() && !GuiPhase::IsRemoteMode() &&
                           PlaysACharacter());
}

void AvatarToggleButton::SetToggleVisual(bool on) {
    slidingToggle->SetToggle(on, false);
}

void AvatarToggleButton::SetWaiting(bool waiting) {
    waitingForSwitch = waiting;
    if (slidingToggle) {
        slidingToggle->GetToggle().SetInteractable(!waiting);
    }
}

void AvatarToggleButton::PressedToggleAvatar() {
    const SwitchAsset* mine = AvatarSwitch::MySwitchAsset();
    const PlayerInfo* info = NetPlayers::MyPlayerInfo();
    if (waitingForSwitch || CharacterSelectLobbyMenu::Current->IsRequestingAsset || !PlaysACharacter() || !mine ||
        !info) {
        // The press may already have moved the toggle, so a refused one sets it back to the choice
        // in force.
        SetToggleVisual(AvatarSwitch::UseAvatar);
        return;
    }
    SetWaiting(true);
    AvatarSwitch::UseAvatar = !AvatarSwitch::UseAvatar;
    // A request goes out only if the current state differs from the new choice. If UseAvatar
    // becomes true while the asset is already switched, nothing is asked for and WaitForSwitch
    // merely confirms it.
    if (AvatarSwitch::UseAvatar && !mine->IsSwitched) {
        NetAvatar::ReplaceAssetWithAvatar(RoomClient::LocalPlayer(), info->AsId);
    } else if (!AvatarSwitch::UseAvatar && mine->IsSwitched) {
        NetAvatar::ReplaceAvatarWithAsset(RoomClient::LocalPlayer(), mine->SwitchedAsset->id, true);
    }
    if (slidingToggle->GetToggle().IsOn() != AvatarSwitch::UseAvatar) {
        SetToggleVisual(AvatarSwitch::UseAvatar);
    }
    StartRoutine(WaitForSwitch());
}

// Looks every 0.2 seconds and fetches the entry anew each time, as it may be missing or replaced
// between two looks. A missing entry counts as not finished.
Task<> AvatarToggleButton::WaitForSwitch() {
    const PlayerInfo* info = nullptr;
    do {
        co_await Seconds(0.2);
        info = NetPlayers::MyPlayerInfo();
    } while (!info || info->IsUsingAvatar() != AvatarSwitch::UseAvatar);
    SetWaiting(false);
}

}  // namespace tavrik
