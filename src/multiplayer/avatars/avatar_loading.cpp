// How AvatarSwitch keeps its records and builds each player's avatar.
#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/model/x_assets.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_dialogs.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engine/io/text.h"
#include "engine/object/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

TAVRIK_REGISTER(AvatarSwitch);

namespace {

// Own items come first, then what they depend on, each slug once where it first appears: own hat
// and body with dependencies body and rig give hat, body, rig.
std::vector<PackItem> RequiredItemsOf(const UserAvatar& avatar) {
    std::vector<PackItem> own = TavrikAssetBundles::GetCustomInfoPackItems(avatar, GuiState::Play);
    own.push_back(PackItem::WithSlug(avatar.asset));
    std::vector<PackItem> required;
    for (const auto& list : {own, TavrikAssetBundles::GetXAssetDependencies(own, GuiState::Play)}) {
        for (const PackItem& item : list) {
            if (std::ranges::count(required, item.slug, &PackItem::slug) == 0) {
                required.push_back(item);
            }
        }
    }
    return required;
}

/// Gives the slugs that did not load.
Task<std::vector<std::string>> LoadBundlesOf(UserAvatar avatar) {
    // No message of the room may act on the avatar before it exists.
    RoomClient::SetMessageQueueRunning(false);
    // Runs on each way out, failure included, since a queue left stopped would hold back the
    // room's messages. The caller then builds the avatar without a further wait.
    const ScopeExit resume([] { RoomClient::SetMessageQueueRunning(true); });
    co_await Until([] { return !TavrikAssetBundles::IsLoadingAssets(); });
    const std::vector<PackItem> required = RequiredItemsOf(avatar);
    co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(required);
    std::vector<std::string> missing;
    for (const PackItem& item : TavrikAssetBundles::CheckLoadedItems(required)) {
        missing.push_back(item.slug);
    }
    co_return missing;
}

// Gives an empty reference when the base is not loaded as a character, the id is taken or the
// asset cannot be added; LoadAvatarRoutine then falls back to the game's character.
Ref<X_CharacterAsset> BuildHiddenAvatar(const UserAvatar& avatar, int characterId) {
    constexpr Vector3 OutOfSight{0, 100, 0};
    const Ref<X_CharacterAsset> base = TavrikAssetBundles::GetLoadedItemBySlug(avatar.asset).As<X_CharacterAsset>();
    if (!base) {
        Logging::LogCrashReportException("We could not load the avatar item due to it not being in the asset bundles.");
        return {};
    }
    // Its owner chose the id, and must not take over an asset of the game with it.
    if (X_Asset_Networking::FindLiveOrPooled(characterId)) {
        return {};
    }
    const auto character = X_Assets::AddAsset(base, OutOfSight, avatar.asset, true, characterId).As<X_CharacterAsset>();
    if (!character) {
        return {};
    }
    AvatarSwitch::SetupAiDesignerAgent(*character);
    if (character->Custom) {
        character->Custom->SetupCustomItemHolders(avatar.customInfos);
    }
    character->Avatar = std::make_shared<UserAvatar>(avatar);
    // The avatar waits switched off and outside the savegame until ExchangePlayable turns these
    // three settings around.
    character->sceneObject->SetActive(false);
    character->IsNeverActive = true;
    character->IsSaved = false;
    return character;
}

// The avatar is taken by value, because the routine can go on after AddAvatar and its reference
// have ended.
Task<> LoadAvatarRoutine(RoomPlayer player, UserAvatar avatar, int characterId) {
    const std::vector<std::string> missing = co_await LoadBundlesOf(avatar);
    // During the wait the player may have left or OnDestroy may have cleared the records, and then
    // there is nothing to fill in.
    if (!player.IsInRoom() || !X_Assets::instance || !AvatarSwitch::GetSwitchAsset(player)) {
        co_return;
    }
    // A failed load does not return here: the record below must still leave its loading state, or
    // AddAvatar would refuse every later attempt.
    if (!missing.empty()) {
        Logging::LogError("Cant load character because missing: " + Join(missing, ", "));
        if (player.IsLocal()) {
            SceneController::CancelLoading();
            TavrikDialogs::ShowOops(Localize("Check your connection and restart Tavrik"));
        }
    }
    const Ref<X_CharacterAsset> character = missing.empty() ? BuildHiddenAvatar(avatar, characterId) : nullptr;
    SwitchAsset& record = *AvatarSwitch::GetSwitchAsset(player);
    record.IsLoading = false;
    record.SwitchedAsset = character;
    // Without an avatar the player stays with the game's character; a preference set earlier is
    // kept either way.
    record.PreferOriginalAsset |= !character;
    if (character && player.IsLocal()) {
        AvatarSwitch::MyCharacterId = characterId;
    }
}

}  // namespace

// The state is static and would otherwise outlive the component.
void AvatarSwitch::OnDestroy() {
    MyCharacterId = 0;
    UseAvatar = false;
    Clear();
}

SwitchAsset* AvatarSwitch::GetSwitchAsset(RoomPlayer player) {
    const auto found = std::ranges::find(AllSwitchAssets, player, &SwitchAsset::Owner);
    // Nobody gets null, even if the list holds a record whose owner is empty. A list does not move
    // its elements, so adding records leaves this pointer good; removing the record or Clear ends
    // it.
    return player && found != AllSwitchAssets.end() ? &*found : nullptr;
}

SwitchAsset* AvatarSwitch::MySwitchAsset() {
    return GetSwitchAsset(RoomClient::LocalPlayer());
}

// Finds nothing while the avatar loads, which lets SwapInRoutine poll for its arrival.
SwitchAsset* AvatarSwitch::GetSwitchAssetOfAvatar(int assetId) {
    const auto found = std::ranges::find_if(AllSwitchAssets, [assetId](const SwitchAsset& record) {
        return record.SwitchedAsset && record.SwitchedAsset->id == assetId;
    });
    return found != AllSwitchAssets.end() ? &*found : nullptr;
}

Ref<X_Asset> AvatarSwitch::GetOriginalAsset(int avatarAssetId) {
    const SwitchAsset* record = GetSwitchAssetOfAvatar(avatarAssetId);
    return record ? record->OriginalAsset : nullptr;
}

// An existing record stays as it is, so this does not disturb an avatar that is loading or in use.
void AvatarSwitch::NotifyNoAvatar(RoomPlayer player) {
    if (!GetSwitchAsset(player)) {
        AllSwitchAssets.push_back({.Owner = player, .PreferOriginalAsset = true});
    }
}

// Loads the avatar even when useAvatar is false, so that it is ready for a later swap. A repeated
// call does nothing while one loads or exists; after a failure it tries again, though
// PreferOriginalAsset stays set.
void AvatarSwitch::AddAvatar(RoomPlayer player, const UserAvatar& character, int characterId, bool useAvatar) {
    SwitchAsset* record = GetSwitchAsset(player);
    if (!record) {
        record = &AllSwitchAssets.emplace_back(SwitchAsset{.Owner = player, .PreferOriginalAsset = !useAvatar});
    } else if (record->SwitchedAsset || record->IsLoading) {
        return;
    }
    if (player.IsLocal()) {
        UseAvatar = useAvatar;
    }
    record->IsLoading = true;
    Routines::StartRoutine(LoadAvatarRoutine(player, character, characterId));
}

}  // namespace tavrik
