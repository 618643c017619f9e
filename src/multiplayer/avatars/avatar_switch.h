#pragma once

#include <list>

#include "engine/scene/component.h"
#include "hosted/rooms/room_player.h"

namespace tavrik {

class X_Asset;
class X_CharacterAsset;
class X_FactionAsset;
struct UserAvatar;

/// One player's avatar, and the game's character that it stands in for.
struct SwitchAsset {
    Ref<X_Asset> OriginalAsset;           ///< Only while switched.
    Ref<X_CharacterAsset> SwitchedAsset;  ///< Empty while it loads, and for a player without an avatar.
    RoomPlayer Owner;
    bool IsSwitched = false;
    bool PreferOriginalAsset = false;
    bool IsLoading = false;
};

/// Builds each player's avatar once, keeps it hidden, and swaps it for the character that the player was given. A swap
/// runs on every client; NetAvatar asks for it.
class AvatarSwitch : public Component {
public:
    static inline bool ResetPlayerListOnAvaterSwitch = false;
    static inline std::shared_ptr<UserAvatar> Avatar;  ///< The signed-in user's; null without one.
    static inline bool UseAvatar = false;
    static inline int MyCharacterId = 0;
    static inline std::list<SwitchAsset> AllSwitchAssets;

    /// Null without a record. Do not keep the pointer over a wait.
    static SwitchAsset* GetSwitchAsset(RoomPlayer player);
    static SwitchAsset* MySwitchAsset();
    /// The record whose avatar has that asset id, or null.
    static SwitchAsset* GetSwitchAssetOfAvatar(int assetId);
    static bool IsSwitchedAsset(int assetId) { return GetSwitchAssetOfAvatar(assetId) != nullptr; }
    static Ref<X_Asset> GetOriginalAsset(int avatarAssetId);

    static void AddAvatar(RoomPlayer player, const UserAvatar& character, int characterId, bool useAvatar);
    static void NotifyNoAvatar(RoomPlayer player);
    /// Waits for the avatar.
    static void ReplaceAssetWithAvatar(RoomPlayer player, int characterId, int assetId);
    static void ReplaceAssetWithAvatar(RoomPlayer player, int assetId, X_CharacterAsset* avatar);
    /// Waits for the game's character.
    static void ReplaceAvatarWithAsset(RoomPlayer player, int assetId, int characterId, bool setAsPlayer);
    static void OnRestoreSnapshot();
    static void Clear() { AllSwitchAssets.clear(); }

    // What a swap carries over (avatar_values.cpp).

    static void CopyCustomValuesOfAsset(X_Asset& from, X_Asset& to);
    /// The right hand is 0, the left 1.
    static void AvatarSelectWeaponOfAsset(X_CharacterAsset& character, X_CharacterAsset& avatar, int hand);
    static void SetupAiDesignerAgent(X_Asset& newAvatar);
    static void UpdateOtherAiDesignerReferences(X_FactionAsset& previous, X_Asset& replacement);
    static void RemovePlayableAsset(int instanceId);

private:
    void OnDestroy() override;
};

}  // namespace tavrik
