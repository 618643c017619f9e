/*
 * Stands in for real play by publishing the same kinds of message that challenges count.
 * GiveChallengeProgress loops over the requested amount and lets PublishProgressOf map the goal to
 * one message per turn, pausing for a frame between batches. Two goals publish nothing: one logs
 * an error, the other returns at once.
 */
#include "app/debug/challenge_simulation.h"

#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"

namespace tavrik {
namespace {

// Spreads a large amount over frames: 12 messages go out as 5, 5 and 2.
constexpr int MessagesPerFrame = 5;
// Damage of one message, not of the whole run: an amount of 3 sends three events of 10, 30 in all.
constexpr int SimulatedDamage = 10;

void PublishProgressOf(ChallengeGoalType goal) {
    using enum ChallengeGoalType;
    using enum ChallengeDurationType;
    const MessageBroker& broker = MessageBroker::Instance();
    // clang-format off
    switch (goal) {
        case Login: return broker.Publish(UserLoginEvent{});
        // Runs for each message, so an amount of 3 logs this error three times.
        case PlayGames: return Logging::LogError("There is no PlayGamesEvent cheat");
        case LikeGames: return broker.Publish(GameLikeEvent{});
        case ShareGames: return broker.Publish(GameSharedEvent{});
        case PublishGames: return broker.Publish(GamePublishedEvent{});
        case CommentOnGames: return broker.Publish(CommentedOnGameEvent{});
        case CompletedDailyTask: return broker.Publish(ChallengeCompletedEvent{.DurationType = Daily});
        case CompletedWeeklyTask: return broker.Publish(ChallengeCompletedEvent{.DurationType = Weekly});
        case Jumps: return broker.Publish(JumpEvent{});
        case Kills: return broker.Publish(KillEvent{});
        case Deaths: return broker.Publish(DeathEvent{});
        // Multiplayer and single-player goals share an event type; this flag tells them apart, and
        // the single-player cases leave it at its default.
        case WinsMultiplayer: return broker.Publish(GameWinEvent{.IsMultiplayer = true});
        case LossesMultiplayer: return broker.Publish(GameLossEvent{.IsMultiplayer = true});
        case WinsSingleplayer: return broker.Publish(GameWinEvent{});
        case LossesSingleplayer: return broker.Publish(GameLossEvent{});
        // Silent, though the caller's loop still waits its frames.
        case GameSession: return;
        case DealDamage: return broker.Publish(DealDamageEvent{.DamageCount = SimulatedDamage});
        case TakeDamage: return broker.Publish(TakeDamageEvent{.DamageCount = SimulatedDamage});
        case ReceiveLikesOnPublishedGame: return broker.Publish(ReceiveLikesOnPublishedGameEvent{});
        case ReceivePlaysOnPublishedGame: return broker.Publish(ReceivePlaysOnPublishedGameEvent{});
        case PlaceAssets: return broker.Publish(AssetPlacedEvent{});
        case SessionEditor: return broker.Publish(EditorSessionEvent{});
        case AddDialogue: return broker.Publish(AddDialogueEvent{});
        case AddDoors: return broker.Publish(AddDoorEvent{});
        case AddDirtPaths: return broker.Publish(AddDirtPathEvent{});
        case AddTeleporters: return broker.Publish(AddTeleporterEvent{});
        case UseTerrainTool: return broker.Publish(InteractedWithTerrainToolEvent{});
        case EnableTeamDeathMatch: return broker.Publish(EnableTeamDeathMatchModeEvent{});
        case EnabledLoadouts: return broker.Publish(EnableLoadoutEvent{});
        case AddProgression: return broker.Publish(AddProgressionEvent{});
        case ModifyAsset: return broker.Publish(ModifyAssetEvent{});
    }
    // clang-format on
}

}  // namespace

Task<> GiveChallengeProgress(ChallengeGoalType goal, int amount) {
    for (int sent = 0; sent < amount; ++sent) {
        // Also true for the first message, so nothing is published before a frame has passed. An
        // amount of zero or less ends without waiting.
        if (sent % MessagesPerFrame == 0) {
            co_await NextFrame();
        }
        PublishProgressOf(goal);
    }
}

}  // namespace tavrik
