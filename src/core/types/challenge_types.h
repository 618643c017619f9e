/*
 * Gives a challenge its duration and the goal that it counts.
 */
#pragma once

namespace tavrik {

enum class ChallengeDurationType { Daily, Weekly, Seasonal };

/// What a challenge counts. The numbers are stored.
enum class ChallengeGoalType {
    // The later names count up from here, so PlayGames is 2 and ModifyAsset is 31. A new goal goes
    // at the end, or the stored numbers would change their meaning.
    Login = 1,
    PlayGames,
    LikeGames,
    ShareGames,
    PublishGames,
    CommentOnGames,
    CompletedDailyTask,
    CompletedWeeklyTask,
    Jumps,
    Kills,
    Deaths,
    WinsMultiplayer,
    LossesMultiplayer,
    WinsSingleplayer,
    LossesSingleplayer,
    GameSession,
    DealDamage,
    TakeDamage,
    ReceiveLikesOnPublishedGame,
    ReceivePlaysOnPublishedGame,
    PlaceAssets,
    SessionEditor,
    AddDialogue,
    AddDoors,
    AddDirtPaths,
    AddTeleporters,
    UseTerrainTool,
    EnableTeamDeathMatch,
    EnabledLoadouts,
    AddProgression,
    ModifyAsset
};

}  // namespace tavrik
