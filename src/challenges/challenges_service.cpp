/*
 * Counts what the player does towards challenges, and handles the season's rewards and premium
 * pass. Events from the MessageBroker reach the subscription controller, which turns them into
 * counts for goals; while a session runs, it also counts at timed intervals, and it has the writer
 * save when the session ends. ChallengesService owns the controller, the writer and the completion
 * cards, and the first service made registers itself as Instance. Season XP and the pass are read
 * from Authenticator::CurrentUser, which buying the pass updates.
 */
#include "challenges/challenges_service.h"

#include <algorithm>

#include "backend/accounts/authenticator.h"
#include "backend/graphql/iquery_handler.h"
#include "backend/graphql/queries.h"
#include "catalogue/elements/custom_item_list.h"
#include "core/diagnostics/logging.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/preferences.h"

namespace tavrik {
namespace {

std::string Prefixed(std::string_view text) {
    return std::string(LoggingCategory::ChallengesSeasonPass) + std::string(text);
}

// A reward can be claimed while the lookup table lists it as not unlocked. An unset reward or an
// unknown slug is not claimable, so neither adds to the count of rewards.
bool IsClaimable(const SeasonRewardData& reward) {
    if (!reward.IsSet()) {
        return false;
    }
    const auto found = CustomItemList::GameItemsLookupTable.find(reward.rewardSlug);
    return found != CustomItemList::GameItemsLookupTable.end() && !found->second.unlocked;
}

}  // namespace

// Requests.

Task<IChallengesRequestHandler::Progression> ChallengesRequestHandler::AddChallengeSeasonProgression(int seasonXp) {
    const Ref<IQueryHandler> handler = Queries::Instance();
    if (!handler) {
        co_return Progression{};
    }
    const auto answer = co_await handler->AddChallengeSeasonProgression(seasonXp);
    co_return Progression{answer.success, answer.progression};
}

Task<bool> ChallengesRequestHandler::BuyChallengeSeasonPremiumPass() {
    const Ref<IQueryHandler> handler = Queries::Instance();
    // Without a handler the answer is false, the same as for a purchase that did not go through,
    // and the && keeps the call from being made on an empty handler.
    co_return handler&& co_await handler->BuyChallengesSeasonPass();
}

Task<bool> ChallengesRequestHandler::UnlockAvatarItem(std::string slug) {
    const Ref<IQueryHandler> handler = Queries::Instance();
    co_return handler&& co_await handler->UnlockAvatarItem(std::move(slug));
}

// Subscriptions.

ChallengesEventSubscriptionController::ChallengesEventSubscriptionController(ChallengesSeasonDataWriter& writer)
    : writer(writer) {
    SubscribeToEvents();
}

// Unsubscribing comes first, so that no event can start a session while the two are being ended.
// EndSession may still save, which means that the writer has to outlive this controller.
ChallengesEventSubscriptionController::~ChallengesEventSubscriptionController() {
    UnsubscribeFromEvents();
    EndSession(true);
    EndSession(false);
}

void ChallengesEventSubscriptionController::SubscribeToEvents() {
    Logging::Log(Prefixed("We have setup the event subscriptions for challenges."), LogLevel::Debug);
    MessageBroker& broker = MessageBroker::Instance();
    // Subscribes a reaction and notes how to undo it. The stored lambda keeps its own copy of the
    // handler, because Unsubscribe needs the one that was subscribed and the local is gone by
    // then.
    const auto on = [&]<class T>(std::function<void(const T&)> react) {
        const Handler<const T&> handler(this, std::move(react));
        broker.Subscribe<T>(handler);
        unsubscribers.push_back([handler] { MessageBroker::Instance().Unsubscribe<T>(handler); });
    };
    using enum ChallengeGoalType;
    // For events whose content does not matter. The event type cannot be deduced from the
    // arguments, hence the explicit template calls below.
    const auto counting = [&]<class T>(ChallengeGoalType goal) {
        on.template operator()<T>([this, goal](const T&) { Count(goal); });
    };
    counting.template operator()<KillEvent>(Kills);
    on.template operator()<UserLoginEvent>([this](const UserLoginEvent&) { CountLogin(); });
    counting.template operator()<CommentedOnGameEvent>(CommentOnGames);
    // The cast drops any fraction of the damage: 12.7 would count as 12.
    on.template operator()<DealDamageEvent>(
        [this](const DealDamageEvent& hit) { Count(DealDamage, static_cast<int>(hit.DamageCount)); });
    counting.template operator()<DeathEvent>(Deaths);
    // A dislike is passed on as -1, to take back the 1 of a like.
    on.template operator()<GameLikeEvent>(
        [this](const GameLikeEvent& like) { Count(LikeGames, like.WasDislike ? -1 : 1); });
    on.template operator()<GameLossEvent>(
        [this](const GameLossEvent& loss) { Count(loss.IsMultiplayer ? LossesMultiplayer : LossesSingleplayer); });
    counting.template operator()<GamePublishedEvent>(PublishGames);
    counting.template operator()<GameSharedEvent>(ShareGames);
    on.template operator()<GameWinEvent>(
        [this](const GameWinEvent& win) { Count(win.IsMultiplayer ? WinsMultiplayer : WinsSingleplayer); });
    counting.template operator()<JumpEvent>(Jumps);
    counting.template operator()<ReceiveLikesOnPublishedGameEvent>(ReceiveLikesOnPublishedGame);
    counting.template operator()<ReceivePlaysOnPublishedGameEvent>(ReceivePlaysOnPublishedGame);
    on.template operator()<TakeDamageEvent>(
        [this](const TakeDamageEvent& hit) { Count(TakeDamage, static_cast<int>(hit.DamageCount)); });
    on.template operator()<ChallengeCompletedEvent>(
        [this](const ChallengeCompletedEvent& done) { OnChallengeCompleted(done); });
    on.template operator()<GameSessionStartEvent>([this](const GameSessionStartEvent&) { StartSession(true); });
    on.template operator()<GameSessionEndEvent>([this](const GameSessionEndEvent&) { EndSession(true); });
    counting.template operator()<AddDialogueEvent>(AddDialogue);
    // Dirt paths, doors and teleporters have a second source in OnAssetPlaced, which counts the
    // same goals by what the placed asset is.
    counting.template operator()<AddDirtPathEvent>(AddDirtPaths);
    counting.template operator()<AddDoorEvent>(AddDoors);
    counting.template operator()<AddProgressionEvent>(AddProgression);
    counting.template operator()<AddTeleporterEvent>(AddTeleporters);
    on.template operator()<AssetPlacedEvent>([this](const AssetPlacedEvent& placed) { OnAssetPlaced(placed); });
    // PollSession counts this goal too, at intervals while an editor session runs.
    counting.template operator()<EditorSessionEvent>(SessionEditor);
    counting.template operator()<EnableLoadoutEvent>(EnabledLoadouts);
    counting.template operator()<EnableTeamDeathMatchModeEvent>(EnableTeamDeathMatch);
    counting.template operator()<InteractedWithTerrainToolEvent>(UseTerrainTool);
    counting.template operator()<ModifyAssetEvent>(ModifyAsset);
    on.template operator()<EditorSessionStartEvent>([this](const EditorSessionStartEvent&) { StartSession(false); });
    on.template operator()<EditorSessionEndEvent>([this](const EditorSessionEndEvent&) { EndSession(false); });
}

// Emptying the list makes a second call do nothing. There is one when OnApplicationQuit has run
// before the destructor.
void ChallengesEventSubscriptionController::UnsubscribeFromEvents() {
    for (const auto& unsubscribe : unsubscribers) {
        unsubscribe();
    }
    unsubscribers.clear();
}

// Counts a login unless the last counted one is less than LoginWindowSeconds ago. An ignored login
// returns before the date is stored, so it does not push the window on. With a window of 24 hours,
// a login counted at 9:00 and another ignored at 20:00 leave the next one free to count from 9:00
// the following day.
void ChallengesEventSubscriptionController::CountLogin() {
    const DateTime now = DateTime::Now();
    if (Preferences::HasKey(LastLoginDateKey)) {
        // An unreadable date counts the login.
        if (const auto last = DateTime::Parse(Preferences::GetString(LastLoginDateKey))) {
            if (const double since = now - *last; since < LoginWindowSeconds) {
                Logging::Log(
                    Prefixed("Ignoring challenge login event as it has not been 24 hours yet ") + std::to_string(since),
                    LogLevel::Debug);
                return;
            }
        }
    }
    Preferences::SetString(LastLoginDateKey, now.ToIso());
    Count(ChallengeGoalType::Login);
}

// The placement counts before anything else is checked. What kind of asset it was can be told only
// if there is an asset and describePlacedAsset has been set.
void ChallengesEventSubscriptionController::OnAssetPlaced(const AssetPlacedEvent& message) {
    Count(ChallengeGoalType::PlaceAssets);
    if (!message.PlacedAsset) {
        Logging::LogError("Placed a null asset - This should only happen when cheating.");
        return;
    }
    if (!describePlacedAsset) {
        return;
    }
    const PlacedAssetKinds kinds = describePlacedAsset(*message.PlacedAsset);
    // The door handle is tested on its own, so one asset can count as a door and also as a
    // teleporter or a dirt path. Of the last two it counts as one at most, the teleporter going
    // first.
    if (kinds.hasDoorHandle) {
        Count(ChallengeGoalType::AddDoors);
    }
    if (kinds.isTeleporter) {
        Count(ChallengeGoalType::AddTeleporters);
    } else if (kinds.hasTerrainSpline) {
        Count(ChallengeGoalType::AddDirtPaths);
    }
}

// Completing a challenge can itself advance another: daily and weekly completions have goals of
// their own, while seasonal ones count towards nothing here.
void ChallengesEventSubscriptionController::OnChallengeCompleted(const ChallengeCompletedEvent& message) {
    switch (message.DurationType) {
        case ChallengeDurationType::Daily:
            return Count(ChallengeGoalType::CompletedDailyTask);
        case ChallengeDurationType::Weekly:
            return Count(ChallengeGoalType::CompletedWeeklyTask);
        case ChallengeDurationType::Seasonal:
            return;
    }
    throw std::out_of_range("DurationType");
}

// A start without an end before it cancels the poll that is still running, so that two polls do
// not count the same kind of session at once.
void ChallengesEventSubscriptionController::StartSession(bool play) {
    auto& source = play ? playSession : editorSession;
    if (source) {
        source->Cancel();
    }
    Logging::Log(play ? "Starting a game session" : "Starting an editor session", LogLevel::Debug);
    source = std::make_unique<CancellationSource>();
    // The poll is not awaited. It runs beside the caller until its token is cancelled.
    PollSession(play ? ChallengeGoalType::GameSession : ChallengeGoalType::SessionEditor, source->Token())
        .IgnoreFailure();
}

// Does nothing for a session that is not running, which lets the destructor call it for both
// kinds.
void ChallengesEventSubscriptionController::EndSession(bool play) {
    auto& source = play ? playSession : editorSession;
    if (source) {
        Logging::Log(play ? "Game session ended!" : "Editor session ended!", LogLevel::Debug);
        // Cancelling has to come before the reset, since the cancelled token is what ends the
        // poll.
        source->Cancel();
        source.reset();
        // What the session counted is kept now, not only at the next pause or quit.
        writer.SaveData();
    }
}

// Counts the time spent in a session. After the first wait a game session counts once for
// PlayGames, and after each further full interval the goal itself is counted. If the waits were 10
// and 60 seconds, a game session of 150 seconds would give PlayGames at 10, and GameSession at 70
// and 130. A session that ends within the first wait counts nothing.
Task<> ChallengesEventSubscriptionController::PollSession(ChallengeGoalType goal, CancellationToken token) {
    co_await RealSeconds(FirstWaitSeconds, token);
    if (token.IsCancelled()) {
        co_return;
    }
    if (goal == ChallengeGoalType::GameSession) {
        Count(ChallengeGoalType::PlayGames);
    }
    // An interval cut short by cancelling is not counted, as the loop looks at the token before
    // each Count.
    co_await RealSeconds(RepeatingWaitSeconds, token);
    while (!token.IsCancelled()) {
        Count(goal);
        co_await RealSeconds(RepeatingWaitSeconds, token);
    }
}

// Completion cards.

ChallengeCompletionController::ChallengeCompletionController() {
    MessageBroker::Instance().Subscribe<ChallengeCompletedEvent>({this, &ChallengeCompletionController::OnCompleted});
}

ChallengeCompletionController::~ChallengeCompletionController() {
    Destroy();
}

// Runs on quitting and again from the destructor, so it has to bear being called twice.
void ChallengeCompletionController::Destroy() {
    MessageBroker::Instance().Unsubscribe<ChallengeCompletedEvent>({this, &ChallengeCompletionController::OnCompleted});
}

void ChallengeCompletionController::OnCompleted(const ChallengeCompletedEvent&) {
    if (openCompletionPanel) {
        openCompletionPanel();
    }
}

// The service.

ChallengesService::ChallengesService(std::shared_ptr<ActiveChallengesSeasonMasterConfig> season,
                                     std::shared_ptr<const ITavrikSerializer> tavrikSerializer,
                                     std::unique_ptr<IChallengesRequestHandler> requests) {
    // While one service is registered, a further one only logs. It is left without its parts, and
    // Instance keeps pointing to the first.
    if (Instance) {
        Logging::LogError(Prefixed("This should not happen! Why are we re-initialising the challenge service"));
        return;
    }
    Instance = this;
    isInstance = true;
    ActiveChallengesMasterConfig = std::move(season);
    // A handler that is passed in takes the place of the one that asks the backend.
    challengesRequestHandler = requests ? std::move(requests) : std::make_unique<ChallengesRequestHandler>();
    // The parts are made in the order in which they need each other: the writer is built from the
    // request handler and the season, and the subscriptions from the writer.
    challengesSeasonDataWriter = std::make_unique<ChallengesSeasonDataWriter>(
        *challengesRequestHandler, *ActiveChallengesMasterConfig, std::move(tavrikSerializer));
    challengesSubscriptionHandler =
        std::make_unique<ChallengesEventSubscriptionController>(*challengesSeasonDataWriter);
    challengeCompletionController = std::make_unique<ChallengeCompletionController>();
}

ChallengesService::~ChallengesService() {
    // A service that the constructor turned away must not clear the Instance that belongs to
    // another.
    if (!isInstance) {
        return;
    }
    // The subscriptions go before the writer, because their destructor ends the running sessions
    // and saves through it.
    challengesSubscriptionHandler.reset();
    challengeCompletionController.reset();
    challengesSeasonDataWriter.reset();
    Instance = nullptr;
}

void ChallengesService::SaveData() {
    if (challengesSeasonDataWriter) {
        challengesSeasonDataWriter->SaveData();
    }
}

// Saves first and then stops listening, so later events no longer count. Sessions still running
// are ended by the destructor of the subscription controller.
void ChallengesService::OnApplicationQuit() {
    SaveData();
    if (challengeCompletionController) {
        challengeCompletionController->Destroy();
    }
    if (challengesSubscriptionHandler) {
        challengesSubscriptionHandler->UnsubscribeFromEvents();
    }
}

// Once the backend has agreed, the local user is brought in line without being fetched again. A
// refused purchase changes nothing and publishes nothing.
Task<bool> ChallengesService::BuyThePremiumPass() {
    if (!co_await challengesRequestHandler->BuyChallengeSeasonPremiumPass()) {
        co_return false;
    }
    if (const Ref<EconomyService> economy = EconomyService::Instance()) {
        // The new balance is requested in the background, and the result of the purchase does not
        // depend on it.
        economy->RequestWalletBalanceAsync(true).IgnoreFailure();
    }
    auto& progression = Authenticator::CurrentUser.challengeSeasonProgression;
    if (!progression) {
        // A user without any season progress gets one with 0 XP, so that there is something to
        // hold the pass.
        progression = ChallengeSeasonProgression{.progression = 0, .passUnlocked = false};
    }
    // Set before the event goes out, so that a listener asking HasPremiumPass already gets true.
    progression->passUnlocked = true;
    MessageBroker::Instance().Publish(ChallengesPremiumPassWasPurchasedEvent{});
    co_return true;
}

Task<bool> ChallengesService::UnlockAvatarItem(std::string slug) {
    co_return co_await challengesRequestHandler->UnlockAvatarItem(slug);
}

// Looks at the rewards of the levels reached so far, where one level can add two: its free reward,
// and its premium reward if the user has the pass. The count is reset on entry, so what the caller
// had in it is lost.
bool ChallengesService::AreThereAnyClaimableRewards(int& count) const {
    count = 0;
    const auto& rewards = ActiveChallengesMasterConfig->GetSeasonalRewardsConfig();
    const int level = rewards.GetLevel(ChallengeUtils::SeasonXp()).level;
    // Level 3 covers the goals at indexes 0 to 2. The clamp keeps the loop inside the list when
    // the level is higher than the number of goals: level 12 with 10 goals gives 10.
    const int reached = std::clamp(level, 0, static_cast<int>(rewards.rewardGoals.size()));
    const bool pass = ChallengeUtils::HasPremiumPass();
    for (int k = 0; k < reached; ++k) {
        count += IsClaimable(rewards.rewardGoals[k].freeRewardDataSlug) ? 1 : 0;
        count += pass && IsClaimable(rewards.rewardGoals[k].premiumRewardDataSlug) ? 1 : 0;
    }
    return count > 0;
}

void ChallengesService::CHEAT_NEW_DAILY_CHALLENGES() {
    challengesSeasonDataWriter->GetNewDailyChallenges(false);
}

void ChallengesService::CHEAT_NEW_WEEKLY_CHALLENGES() {
    challengesSeasonDataWriter->GetNewWeeklyChallenges(false);
}

namespace ChallengeUtils {

// Gives 0 both for a user without season progress and for progress that has no XP value.
int SeasonXp() {
    const auto& progression = Authenticator::CurrentUser.challengeSeasonProgression;
    return progression && progression->progression ? *progression->progression : 0;
}

bool HasPremiumPass() {
    const auto& progression = Authenticator::CurrentUser.challengeSeasonProgression;
    return progression && progression->passUnlocked.value_or(false);
}

int GetCurrentUserLevel() {
    return LevelOf(Authenticator::CurrentUser.challengeSeasonProgression);
}

int LevelOf(const std::optional<ChallengeSeasonProgression>& progression) {
    if (!ChallengesService::Instance) {
        // The reward goals that turn XP into a level belong to the service, so without one the
        // lowest answer given is 1.
        return 1;
    }
    const int xp = progression && progression->progression ? *progression->progression : 0;
    return ChallengesService::Instance->GetActiveChallengesMasterConfig().GetSeasonalRewardsConfig().GetLevel(xp).level;
}

}  // namespace ChallengeUtils

}  // namespace tavrik
