#pragma once

#include <string>
#include <string_view>

namespace tavrik {

/// Where a stay in a game has got to. Events carry it by name.
enum class GamePlayStatus {
    GAME_LOADING_START,
    ROOM_JOIN,
    GAME_LOADING_END,
    GAME_PLAYING_START,
    GAME_PLAYING_END,
    ROOM_LEFT,
    ROOM_OPEN,
    ROOM_CLOSE,
    GAME_RESTART,
    GAME_PLAYING_ABORT,
    GAME_PLAY,
};

/// Every event that the app records, with its parameters. The services rely on these exact names.
namespace TavrikAnalyticsEvents {

// Without parameters.
inline constexpr const char* SessionStart = "session_start";
inline constexpr const char* InventoryOpened = "inventory_opened";
inline constexpr const char* GamePlayExchangeMenuConfirm = "game_play_exchange_menu_confirm";
inline constexpr const char* UniqueGamePlaySession = "unique_game_play_session";
inline constexpr const char* CustomLogicOpen = "custom_logic_open";
inline constexpr const char* CustomLogicPublish = "custom_logic_publish";
inline constexpr const char* OpenExporterLink = "open_exporter_link";
inline constexpr const char* OpenDesktopLink = "open_desktop_link";
inline constexpr const char* FtuePlayerSelected = "ftue_player_selected";
inline constexpr const char* FtueCreatorSelected = "ftue_creator_selected";
inline constexpr const char* FtueSkipSelected = "ftue_skip_selected";
inline constexpr const char* AgeRestrictedNo = "age_restricted_no";
inline constexpr const char* AgeRestrictedYes = "age_restricted_yes";
inline constexpr const char* SharingWithThirdPartyAccepted = "sharing_with_3rd_party_accepted";
inline constexpr const char* SharingWithThirdPartyDeclined = "sharing_with_3rd_party_declined";
inline constexpr const char* DataSharingOptedOut = "data_sharing_opted_out";
inline constexpr const char* TutorialGameFail = "tutorial_game_fail";

// With one text.
inline constexpr const char* Login = "login";                                                   ///< method
inline constexpr const char* SignUp = "sign_up";                                                ///< method
inline constexpr const char* GdprAccepted = "GDPR_accepted";                                    ///< date_time
inline constexpr const char* PublishGameGameElement = "PublishGame_GameElement";                ///< gameElement
inline constexpr const char* AssetPackPurchaseSuccessful = "asset_pack_purchase_successful";    ///< AssetPack
inline constexpr const char* Share = "share";                                                   ///< item_id
inline constexpr const char* GameSearch = "game_search";                                        ///< status
inline constexpr const char* ScreenView = "screen_view";                                        ///< screenName
inline constexpr const char* CharacterCreatorBuyMenuOpen = "character_creator_buymenu_open";    ///< userId
inline constexpr const char* CharacterCreatorBuyMenuClose = "character_creator_buymenu_close";  ///< userId

// With several parameters.
/// userId, username, hasProgression; on the desktop also draftId, gameId, isMultiplayer
inline constexpr const char* GameUpload = "game_upload";
/// draftId, gameId, source, userId, username; from a template also gameTemplateId, gameTemplateName
inline constexpr const char* GameBuild = "game_build";
/// uniqueSessionDuration
inline constexpr const char* GamePlayEngagementTime = "game_play_engagement_time";
/// virtual_currency_name, value, gameId, gameSlug, userId, username
inline constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
/// gameId, gameSlug, userId, username
inline constexpr const char* GameLike = "game_like";
/// game_id, userId
inline constexpr const char* GameDeletion = "game_deletion";
/// username, userId, mode
inline constexpr const char* UserAvatar = "user_avatar";
/// duration
inline constexpr const char* AppStartupComplete = "app_startup_complete";
/// duration
inline constexpr const char* BackToMenuComplete = "back_to_menu_complete";
/// userId, screenName, username
inline constexpr const char* DiscordButton = "discord_button";
/// assetSlug, gameId
inline constexpr const char* PremiumItemPurchaseSuccessful = "premium_item_purchase_successful";
/// gameId
inline constexpr const char* PremiumItemAdRewardSuccessful = "premium_item_adreward_successful";

// Game events, which carry the play session.
inline constexpr const char* GamePlay = "game_play";
inline constexpr const char* GamePlayMultiplayer = "game_play_multiplayer";
inline constexpr const char* GamePlayBuyMenuOpen = "game_play_buymenu_open";
inline constexpr const char* GamePlayBuyMenuClose = "game_play_buymenu_close";
inline constexpr const char* UserDeletion = "user_deletion";

/// These take the name of the step or tutorial as its enumeration spells it.
std::string TutorialStep(std::string_view step);
std::string TutorialCompleted(std::string_view tutorial);

}  // namespace TavrikAnalyticsEvents

/// The screens whose views are recorded.
namespace AnalyticsScreens {
inline constexpr const char* LoadingScreen = "LoadingScreen";
inline constexpr const char* GamePlayScreen = "GamePlayScreen";
inline constexpr const char* GameScreen = "GameScreen";
inline constexpr const char* BuildScreen = "BuildScreen";
inline constexpr const char* UserScreen = "UserScreen";
inline constexpr const char* UserPublicScreen = "UserPublicScreen";
inline constexpr const char* GamePlaySearchScreen = "GamePlaySearchScreen";
inline constexpr const char* GamePlayFiltersScreen = "GamePlayFiltersScreen";
inline constexpr const char* GameUploadScreen = "GameUploadScreen";
inline constexpr const char* UserSignInScreen = "UserSignInScreen";
inline constexpr const char* UserPasswordResetScreen = "UserPasswordResetScreen";
inline constexpr const char* UserSignUpUsernameScreen = "UserSignUpUsernameScreen";
inline constexpr const char* UserAvatarEngineScreen = "UserAvatarEngineScreen";
inline constexpr const char* GameBuildEngineScreen = "GameBuildEngineScreen";
inline constexpr const char* GamePlayEngineScreen = "GamePlayEngineScreen";
}  // namespace AnalyticsScreens

}  // namespace tavrik
