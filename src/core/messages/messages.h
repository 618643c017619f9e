#pragma once

#include <string>

#include "core/messages/message_broker.h"
#include "core/types/challenge_types.h"
#include "core/types/wallet.h"

// The messages that subsystems share.
namespace tavrik {

class ParticleSystem;
class X_Asset;

// The app and its user.

struct ApplicationFocusEvent : IMessage {
    bool HasFocus = false;
};
/// The signed-in user's record has been loaded.
struct CurrentUserLoggedInEvent : IMessage {};
/// The user has passed the consent screens.
struct UserLoginEvent : IMessage {};
struct ChangedCurrentUserAvatarEvent : IMessage {};
struct CustomItemListPopulatedNotification : IMessage {};

// Playing.

/// A game ends or restarts.
struct GameEndMessage : IMessage {};
struct GameSessionStartEvent : IMessage {};
struct GameSessionEndEvent : IMessage {};
struct GameWinEvent : IMessage {
    bool IsMultiplayer = false;
};
struct GameLossEvent : IMessage {
    bool IsMultiplayer = false;
};
struct DealDamageEvent : IMessage {
    int DamageCount = 0;
};
struct TakeDamageEvent : IMessage {
    int DamageCount = 0;
};
struct DeathEvent : IMessage {};
struct KillEvent : IMessage {};
struct JumpEvent : IMessage {};
struct PlayerMountEvent : IMessage {
    bool Mounted = false;
};
struct WeaponChangeEvent : IMessage {
    bool IsEquipping = false;
};
/// A line of chat has arrived.
struct SendInGameMessageEvent : IMessage {
    Ref<X_Asset> Asset;  ///< The speaker.
    std::string Message;
};

// Building.

struct EditorSessionStartEvent : IMessage {};
struct EditorSessionEndEvent : IMessage {};
struct EditorSessionEvent : IMessage {};
struct AssetPlacedEvent : IMessage {
    Ref<X_Asset> PlacedAsset;
};
struct ModifyAssetEvent : IMessage {};
struct AddDialogueEvent : IMessage {};
struct AddDirtPathEvent : IMessage {};
struct AddDoorEvent : IMessage {};
struct AddProgressionEvent : IMessage {};
struct AddTeleporterEvent : IMessage {};
struct EnableLoadoutEvent : IMessage {};
struct EnableTeamDeathMatchModeEvent : IMessage {};
struct InteractedWithTerrainToolEvent : IMessage {};
struct AIDesignerClosedEvent : IMessage {};

// Publishing and the community.

struct GamePublishedEvent : IMessage {};
struct GameSharedEvent : IMessage {};
struct GameLikeEvent : IMessage {
    bool WasDislike = false;
};
struct CommentedOnGameEvent : IMessage {};
struct ReceiveLikesOnPublishedGameEvent : IMessage {};
struct ReceivePlaysOnPublishedGameEvent : IMessage {};

// Challenges.

struct ChallengeCompletedEvent : IMessage {
    ChallengeDurationType DurationType = ChallengeDurationType::Daily;
};
struct ChallengeCompleteAnimationTriggeredEvent : IMessage {};
struct ChallengeRewardClaimedEvent : IMessage {};
struct DailyChallengesRefreshedEvent : IMessage {};
struct WeeklyChallengesRefreshedEvent : IMessage {};

// Coins and super likes.

/// A purchase has changed the wallet: the coin displays count to it. `CoinsBehaviour::UpdateWalletUiEvent` too.
struct UpdateWalletUiEvent : IMessage {
    Wallet UpdatedWallet;
};
struct WalletBalanceUpdatedEvent : IMessage {
    int StandardBalance = 0;
    int ConvertibleBalance = 0;
};
struct AttachSuperLikeParticleAttractorEvent : IMessage {
    Ref<ParticleSystem> UIParticleSystem;
};
struct AttachCoinsParticleAttractorEvent : IMessage {
    Ref<ParticleSystem> UIParticleSystem;
};
/// A rewarded ad could not be loaded or shown: the user is told.
struct AdPlaybackErrorEvent : IMessage {};
struct ScrollToCoinsInShopEvent : IMessage {};
struct ScrollToSuperLikesInShopEvent : IMessage {};
struct SuperLikesCountChanged : IMessage {};
struct SuperLikesOnGameChanged : IMessage {
    std::string GameId;
    int SuperLikesTotal = 0;
    int SuperLikesThisCycle = 0;
};

}  // namespace tavrik
