/*
 * Reports a player's session to the backend and to analytics. SetParameters copies the current
 * game, user and duration into the session, and LogStatus does so before it records an event. The
 * three posts name the session by its id, so that must have arrived before they are called. The
 * answer to the end report tells how much currency was earned, which is passed on to analytics.
 */
#include "game/play/game_play_session.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "engagement/analytics/performance_diagnostics.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"

namespace tavrik {
namespace {

// The texts are taken by value because the coroutine keeps its parameters while it waits, when the
// caller's may be gone or changed. The backend's answer is not looked at.
Task<> PostSessionStep(std::string mutation, std::string sessionId) {
    const GraphArguments input{{"gamePlaySessionId", sessionId}};
    co_await Queries::Instance()->PostMutation(mutation, {{"input", input}});
}

// The game's id and slug come along as copies, so the earnings are logged for the game that was
// played even if the session has moved on by the time the answer arrives.
Task<> PostSessionEnd(GraphArguments input, std::string gameId, std::string gameSlug) {
    const GraphAnswer answer =
        co_await Queries::Instance()->PostMutation("updateGamePlaySessionPlayingEnd", {{"input", input}});
    // The path leads through the mutation's own name into the answer, so it has to change together
    // with the name posted above. An answer without this value is logged as a failed request, and
    // no earnings are recorded.
    const GraphAnswer earned = answer.At("data.updateGamePlaySessionPlayingEnd.earnVirtualCurrency");
    if (!earned) {
        Logging::LogError("GamePlaySession End Request failed!");
        co_return;
    }
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::EarnVirtualCurrency,
                                       {{"virtual_currency_name", "gold"},
                                        {"value", earned.ToText()},
                                        {"gameId", gameId},
                                        {"gameSlug", gameSlug},
                                        {"userId", Authenticator::CurrentUser.id},
                                        {"username", TavrikAnalytics::Username()}});
}

}  // namespace

void GamePlaySession::SetParameters(GamePlayStatus newStatus) {
    // Without a current game the id and slug keep their earlier values, while everything below is
    // still refreshed.
    if (const auto& game = GameManager::CurrentGame) {
        gameId = game->id;
        gameSlug = game->slug;
    }
    userId = Authenticator::CurrentUser.id;
    username = Authenticator::CurrentUser.username;
    status = EnumName(newStatus);
    // The cast drops the fraction: loading that began at 100.0 and a clock at 163.9 give 63.
    // Unscaled time is used on both sides, so the two can be subtracted.
    duration = static_cast<std::int64_t>(Clock::UnscaledNow() - GameManager::StartTime);
    withUserAvatar = AvatarSwitch::UseAvatar;
}

void GamePlaySession::LogStatus(GamePlayStatus newStatus) {
    // Comes first, so that the session's fields are up to date when the event is logged.
    SetParameters(newStatus);
    TavrikAnalytics::LogGameEvent(
        RoomClient::OfflineMode() ? TavrikAnalyticsEvents::GamePlay : TavrikAnalyticsEvents::GamePlayMultiplayer,
        PerformanceDiagnostics::GetSummary());
}

Task<> GamePlaySession::PostLoadingEnd() const {
    // The id is copied into the coroutine's parameter during this call, so the returned task does
    // not depend on this session afterwards.
    return PostSessionStep("updateGamePlaySessionLoadingEnd", id);
}

Task<> GamePlaySession::PostPlayingStart() const {
    return PostSessionStep("updateGamePlaySessionPlayingStart", id);
}

Task<> GamePlaySession::PostToDB() const {
    // The counters are read when the call is made; what is counted while the request is under way
    // is not in it. They are totals for the whole stay and not for the last run, since restarts do
    // not clear them.
    return PostSessionEnd({{"gamePlaySessionId", id},
                           {"isFake", false},
                           {"numberOfVictories", numberOfVictories},
                           {"numberOfDefeats", numberOfDefeats},
                           {"numberOfRestarts", numberOfRestarts},
                           {"actionSprints", actionSprints},
                           {"actionJumps", actionJumps},
                           {"actionDashes", actionDashes},
                           {"collectedHealth", collectedHealth},
                           {"collectedItems", collectedItems},
                           {"collectedCheckpoints", collectedCheckpoints},
                           {"collectedObjectives", collectedObjectives},
                           {"collectedSavepoints", collectedSavepoints},
                           {"damageDealt", damageDealt},
                           {"damageReceived", damageReceived},
                           {"destroyedObjectives", destroyedObjectives},
                           {"dialogueStarted", dialogueStarted},
                           {"dialogueCompleted", dialogueCompleted},
                           {"deathsByEnemy", deathsByEnemy},
                           {"deathsByNeutral", deathsByNeutral},
                           {"deathsByPlayer", deathsByPlayer},
                           {"deathsByEnvironment", deathsByEnvironment},
                           {"defeatedEnemyBosses", defeatedEnemyBosses},
                           {"defeatedEnemyMinions", defeatedEnemyMinions},
                           {"defeatedNeutral", defeatedNeutral},
                           {"defeatedPlayers", defeatedPlayers},
                           {"hitsMelee", hitsMelee},
                           {"hitsPistol", hitsPistol},
                           {"hitsMagicWand", hitsMagicWand},
                           {"hitsRifle", hitsRifle}},
                          gameId, gameSlug);
}

}  // namespace tavrik
