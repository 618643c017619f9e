#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/records/user_data.h"
#include "challenges/config/season_config.h"
#include "challenges/store/season_store.h"
#include "core/messages/messages.h"
#include "engine/object/object.h"

namespace tavrik {

class X_Asset;

struct ChallengesPremiumPassWasPurchasedEvent : IMessage {};

/// The three season mutations over the app's GraphQL client.
class ChallengesRequestHandler : public IChallengesRequestHandler {
public:
    Task<Progression> AddChallengeSeasonProgression(int seasonXp) override;
    Task<bool> BuyChallengeSeasonPremiumPass() override;
    Task<bool> UnlockAvatarItem(std::string slug) override;
};

/// Turns what the user does anywhere in the app into counts of the store, and times play and editor sessions.
class ChallengesEventSubscriptionController : public Object {
public:
    static constexpr double FirstWaitSeconds = 30;
    static constexpr double RepeatingWaitSeconds = 30;
    static constexpr double LoginWindowSeconds = 24 * 3600.0;
    static constexpr const char* LastLoginDateKey = "LastLoginDate";

    /// What a placed asset is, which only the game knows. Filled in by the app.
    struct PlacedAssetKinds {
        bool hasDoorHandle = false;
        bool isTeleporter = false;
        bool hasTerrainSpline = false;
    };
    static inline std::function<PlacedAssetKinds(const X_Asset&)> describePlacedAsset;

    explicit ChallengesEventSubscriptionController(ChallengesSeasonDataWriter& writer);
    ~ChallengesEventSubscriptionController() override;

    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void OnApplicationQuit() { UnsubscribeFromEvents(); }
    void CountLogin();

private:
    void Count(ChallengeGoalType goal, int count = 1) { writer.UpdateChallengeProgress(goal, count); }
    void StartSession(bool play);
    void EndSession(bool play);
    Task<> PollSession(ChallengeGoalType goal, CancellationToken token);
    void OnAssetPlaced(const AssetPlacedEvent& message);
    void OnChallengeCompleted(const ChallengeCompletedEvent& message);

    ChallengesSeasonDataWriter& writer;
    std::unique_ptr<CancellationSource> playSession;
    std::unique_ptr<CancellationSource> editorSession;
    std::vector<std::function<void()>> unsubscribers;
};

/// Opens the completion card whenever a tier is done. The screens fill in how.
class ChallengeCompletionController : public Object {
public:
    enum class Orientation { Landscape, Portrait };
    static inline std::function<void()> openCompletionPanel;

    ChallengeCompletionController();
    ~ChallengeCompletionController() override;
    void Destroy();

private:
    void OnCompleted(const ChallengeCompletedEvent&);
};

/// What the screens and the app's start and end ask of the season.
class IChallengesService {
public:
    virtual ~IChallengesService() = default;
    virtual ActiveChallengesSeasonMasterConfig& GetActiveChallengesMasterConfig() = 0;
    virtual void SaveData() = 0;
    virtual void OnApplicationQuit() = 0;
    virtual Task<bool> BuyThePremiumPass() = 0;
    virtual Task<bool> UnlockAvatarItem(std::string slug) = 0;
    /// The rewards of reached levels that are not yet unlocked; premium ones only with the pass.
    virtual bool AreThereAnyClaimableRewards(int& count) const = 0;
    virtual void CHEAT_NEW_DAILY_CHALLENGES() = 0;
    virtual void CHEAT_NEW_WEEKLY_CHALLENGES() = 0;
};

/// The season's one entry point for the rest of the app, made after authentication.
class ChallengesService : public IChallengesService {
public:
    static inline ChallengesService* Instance = nullptr;
    static constexpr const char* UnlockOrigin = "Unlocked via the challenges season pass.";

    /// A second one logs an error and leaves the first the service.
    ChallengesService(std::shared_ptr<ActiveChallengesSeasonMasterConfig> season,
                      std::shared_ptr<const ITavrikSerializer> tavrikSerializer,
                      std::unique_ptr<IChallengesRequestHandler> requests = nullptr);
    ~ChallengesService() override;

    ActiveChallengesSeasonMasterConfig& GetActiveChallengesMasterConfig() override {
        return *ActiveChallengesMasterConfig;
    }
    ChallengesSeasonDataWriter& Writer() { return *challengesSeasonDataWriter; }
    ChallengesEventSubscriptionController& Subscriptions() { return *challengesSubscriptionHandler; }
    void SaveData() override;
    void OnApplicationQuit() override;
    Task<bool> BuyThePremiumPass() override;
    Task<bool> UnlockAvatarItem(std::string slug) override;
    bool AreThereAnyClaimableRewards(int& count) const override;
    void CHEAT_NEW_DAILY_CHALLENGES() override;
    void CHEAT_NEW_WEEKLY_CHALLENGES() override;

private:
    std::shared_ptr<ActiveChallengesSeasonMasterConfig> ActiveChallengesMasterConfig;
    std::unique_ptr<IChallengesRequestHandler> challengesRequestHandler;
    std::unique_ptr<ChallengesSeasonDataWriter> challengesSeasonDataWriter;
    std::unique_ptr<ChallengesEventSubscriptionController> challengesSubscriptionHandler;
    std::unique_ptr<ChallengeCompletionController> challengeCompletionController;
    bool isInstance = false;
};

namespace ChallengeUtils {
int SeasonXp();
bool HasPremiumPass();
/// The signed-in user's level in the season in force; 1 without a season.
int GetCurrentUserLevel();
/// Any user's level in the season in force, from their record (0 XP without one).
int LevelOf(const std::optional<ChallengeSeasonProgression>& progression);
}  // namespace ChallengeUtils

}  // namespace tavrik
