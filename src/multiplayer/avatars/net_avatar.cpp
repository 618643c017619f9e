/*
 * Carries avatar news and swap requests between the clients of a room, while AvatarSwitch keeps
 * the records and does the swaps. After network instantiation it waits for the assets and then
 * announces the local avatar or its absence; Greet sends the same news when a player enters. The
 * static methods send through the one instance, and the Rpc methods pass on to AvatarSwitch what
 * arrives. Requests to swap an avatar in wait until the owner's record has stopped loading.
 */
#include "multiplayer/avatars/net_avatar.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/model/x_assets.h"
#include "backend/records/user_avatar.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/core.h"
#include "core/types/gui_state.h"
#include "engine/io/json_fwd.h"
#include "engine/templates/fields.h"
#include "game/play/play_savegame_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/room/net_players.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

TAVRIK_REGISTER(NetAvatar);

namespace {

// The Rpc calls below choose their handler by these strings, so a name has to change in both
// places.
const RemoteCalls avatarCalls{
    {"RpcAddOwnAvatar", &NetAvatar::RpcAddOwnAvatar, SentBy::NamedPlayer},
    {"RpcNotifyNoAvatar", &NetAvatar::RpcNotifyNoAvatar, SentBy::NamedPlayer},
    {"RpcReplaceAssetWithOwnAvatar", &NetAvatar::RpcReplaceAssetWithOwnAvatar, SentBy::NamedPlayer},
    {"RpcReplaceAvatarWithAsset", &NetAvatar::RpcReplaceAvatarWithAsset, SentBy::NamedPlayer},
};

bool HasPlayableCharacter() {
    return std::ranges::any_of(X_Assets::PlayableAssets,
                               [](const auto& entry) { return entry.second && entry.second->CharacterAsset; });
}

// No record yet counts as loading, which lets Greet dereference the record once its wait is over.
bool IsOwnAvatarLoading() {
    const SwitchAsset* mine = AvatarSwitch::MySwitchAsset();
    return !mine || mine->IsLoading;
}

}  // namespace

void NetAvatar::OnWake() {
    instance = this;
    RoomClient::Events().playerEntered.Add(this, &NetAvatar::Greet);
    RoomClient::Events().masterSwitched.Add(this, &NetAvatar::OnMasterClientSwitched);
}

void NetAvatar::OnNetInstantiate() {
    AnnounceOwnAvatar();
}

Task<> NetAvatar::AnnounceOwnAvatar() {
    // Looking at PlayableAssets while it is still empty would find no playable character and
    // announce that there is no avatar.
    co_await Until([] { return !X_Assets::PlayableAssets.empty() && GuiPhase::SubState != GuiSubstate::Empty; });
    if (GuiPhase::IsPlayMode() && AvatarSwitch::Avatar && HasPlayableCharacter()) {
        AddOwnAvatar(*AvatarSwitch::Avatar, Core::CreateUniqueInt());
    } else {
        Rpc("RpcNotifyNoAvatar", RpcTarget::All, RoomClient::LocalPlayer());
    }
}

void NetAvatar::AddOwnAvatar(const UserAvatar& avatar, int avatarAssetId) {
    if (!GuiPhase::IsPlayMode()) {
        return;
    }
    const std::shared_ptr<PlaySavegame> progress = PlaySavegameController::CurrentPlaySavegame;
    // Without a current savegame the avatar is still announced, but with useAvatar false.
    const bool useAvatar = progress && progress->UseAvatar;
    // The other clients get the avatar as text, and this one adds it directly below. Both use the
    // same avatarAssetId, so that later calls can name the avatar by it on every client.
    instance->Rpc("RpcAddOwnAvatar", RpcTarget::Others, RoomClient::LocalPlayer(), ToJsonText(avatar, JsonMode::Fields),
                  avatarAssetId, useAvatar);
    AvatarSwitch::AddAvatar(RoomClient::LocalPlayer(), avatar, avatarAssetId, useAvatar);
}

void NetAvatar::RpcAddOwnAvatar(RoomPlayer owner, const std::string& avatarJson, int avatarAssetId, bool useAvatar) {
    try {
        AvatarSwitch::AddAvatar(owner, FromJsonText<UserAvatar>(avatarJson, JsonMode::Fields, "a player's avatar"),
                                avatarAssetId, useAvatar);
    } catch (const JsonError& error) {
        // Text that cannot be read is handled like the news that the owner has no avatar, so the
        // exception does not leave the remote call.
        Logging::Log(error.what(), LogLevel::Warning);
        AvatarSwitch::NotifyNoAvatar(owner);
    }
}

void NetAvatar::RpcNotifyNoAvatar(RoomPlayer player) {
    AvatarSwitch::NotifyNoAvatar(player);
}

Task<> NetAvatar::Greet(RoomPlayer newcomer) {
    co_await Until([] { return !IsOwnAvatarLoading(); });
    const SwitchAsset& mine = *AvatarSwitch::MySwitchAsset();
    if (mine.SwitchedAsset && AvatarSwitch::Avatar) {
        // The avatar goes out under MyCharacterId rather than a newly made id as in
        // AnnounceOwnAvatar.
        Rpc("RpcAddOwnAvatar", RpcTarget::Others, RoomClient::LocalPlayer(),
            ToJsonText(*AvatarSwitch::Avatar, JsonMode::Fields), AvatarSwitch::MyCharacterId,
            !mine.PreferOriginalAsset);
    } else {
        Rpc("RpcNotifyNoAvatar", newcomer, RoomClient::LocalPlayer());
    }
}

void NetAvatar::ReplaceAssetWithAvatar(RoomPlayer owner, int assetId, RoomPlayer receiver) {
    if (instance && GuiPhase::IsPlayMode()) {
        instance->ReplaceWhenLoaded(owner, assetId, receiver);
    }
}

Task<> NetAvatar::ReplaceWhenLoaded(RoomPlayer owner, int assetId, RoomPlayer receiver) {
    co_await Until([owner] {
        const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(owner);
        // An owner who leaves ends the wait too; their record might otherwise never finish
        // loading.
        return !owner.IsInRoom() || (record && !record->IsLoading);
    });
    const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(owner);
    // The order of the tests matters. If the owner is gone, the record may be null and is not
    // touched; if the owner is present, the wait has ended because a record exists. A record
    // without a SwitchedAsset has nothing to swap in.
    if (!owner.IsInRoom() || !record->SwitchedAsset) {
        co_return;
    }
    // An empty receiver, the default, means every client, this one included.
    if (receiver) {
        Rpc("RpcReplaceAssetWithOwnAvatar", receiver, owner, record->SwitchedAsset->id, assetId);
    } else {
        Rpc("RpcReplaceAssetWithOwnAvatar", RpcTarget::All, owner, record->SwitchedAsset->id, assetId);
    }
}

void NetAvatar::RpcReplaceAssetWithOwnAvatar(RoomPlayer owner, int avatarAssetId, int assetId) {
    AvatarSwitch::ReplaceAssetWithAvatar(owner, avatarAssetId, assetId);
}

void NetAvatar::ReplaceAvatarWithAsset(RoomPlayer owner, int avatarAssetId, bool setAsPlayer) {
    // The swap back needs the id of the original asset, so nothing is sent for an owner whose
    // record lacks one.
    if (const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(owner); instance && record && record->OriginalAsset) {
        instance->Rpc("RpcReplaceAvatarWithAsset", RpcTarget::All, owner, record->OriginalAsset->id, avatarAssetId,
                      setAsPlayer);
    }
}

void NetAvatar::RpcReplaceAvatarWithAsset(RoomPlayer owner, int assetId, int avatarAssetId, bool setAsPlayer) {
    AvatarSwitch::ReplaceAvatarWithAsset(owner, assetId, avatarAssetId, setAsPlayer);
}

// The former master may have left before it asked for the swap.
Task<> NetAvatar::OnMasterClientSwitched() {
    if (!AvatarSwitch::UseAvatar) {
        co_return;
    }
    co_await Seconds(1);
    const SwitchAsset* mine = AvatarSwitch::MySwitchAsset();
    // The state is read after the second has passed, because the swap may have arrived meanwhile.
    // Only a client that still wants its avatar and has not been switched asks again, naming its
    // present asset.
    if (const PlayerInfo* info = NetPlayers::MyPlayerInfo();
        info && AvatarSwitch::UseAvatar && !(mine && mine->IsSwitched)) {
        ReplaceAssetWithAvatar(RoomClient::LocalPlayer(), info->AsId);
    }
}

}  // namespace tavrik
