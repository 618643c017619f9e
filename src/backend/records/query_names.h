/*
 * Names the backend's operations, queries and mutations apart, since BuyAssetPack occurs in both.
 * Names are derived from the members, so renaming a member changes the operation that is asked
 * for.
 */
#pragma once

namespace tavrik {

/// An operation's name is the member's, with a small first letter.
enum class QueryEnum {
    // ListGames stands for "listGames". The numbers are written out, with 23 and 30 unused, so
    // adding a member need not shift the others.
    None = 0,
    GetUserMe = 1,
    GetGameFeatured = 2,
    ListGames = 3,
    ListUsersByFeatured = 4,
    ListGamesFeatured = 5,
    ListGamesMultiplayer = 6,
    ListGamesTrending = 7,
    ListGamesPopular = 8,
    ListGamesNewest = 9,
    ListGamesLikedByUser = 10,
    ListGamesPlayedByUser = 11,
    ListGamesByUser = 12,
    ListGameTemplates = 13,
    MultiplayerRooms = 14,  ///< Answered by the lobby, not by the backend.
    ListGamesRelated = 15,
    ListGameCommentsByGame = 16,
    GetGameDraftSyncStatus = 17,
    ListGameDraftsByUserId = 18,
    ListSimilarGames = 19,
    BuyAssetPack = 20,
    ListGamesMostSuperLikedThisCycle = 21,
    AssetPacks = 22,
    GetGameGenres = 24,
    GetGameDraft = 25,
    LatestDraftPlayRequest = 26,
    ListGameElementCategories = 27,
    GameElementsByCategoryId = 28,
    GameElements = 29,
    GetGame = 31,
    GetOriginalCreator = 32,
    GetGameBySlug = 33,
};

// Numbered by position, so a member put in the middle shifts those after it.
enum class MutationEnum {
    None,
    CreateGamePlayed,
    AddChallengeSeasonProgression,
    BuyChallengeSeasonPass,
    UpdateUserUnlockedItems,
    BuyAssetPack,
    UpdateUserMeGDPRVersion,
    UpdateUserMeExternalIds,
    RequestDraftRemotePlay,
    MigrateLegacyUser,
};

namespace QueryNames {

// The constant's name can differ from the operation: this one is the operation of
// QueryEnum::GetGameBySlug.
inline constexpr const char* GetGameMetaDataBySlug = "getGameBySlug";
inline constexpr const char* GetGameDataById = "getGame";
inline constexpr const char* GetOriginalCreator = "getOriginalCreator";

}  // namespace QueryNames

}  // namespace tavrik
