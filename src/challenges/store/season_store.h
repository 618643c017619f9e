#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "challenges/config/season_config.h"
#include "engine/object/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// The challenges the user has now, and when the daily and weekly sets expire. Daily first, then weekly, then seasonal.
class ChallengesSeasonProgressionDataStorage {
public:
    std::vector<ChallengeProgressionData> ChallengesProgressionData;
    std::optional<DateTime> DailyResetDateTime;
    std::optional<DateTime> WeeklyResetDateTime;

    const std::map<ChallengeId, size_t>& ChallengesProgressionDataDict() const { return index; }
    ChallengeProgressionData* Find(const ChallengeId& id);
    /// Rebuilds the lookup from the list.
    void SyncCollections();
    void RemoveChallenge(const ChallengeId& id);

private:
    std::map<ChallengeId, size_t> index;  ///< Positions in the list.
};

/// A tier done whose XP the server has not yet granted. Kept on the device until it has.
struct PendingSeasonXp {
    ChallengeProgressionData record;  ///< As the completion card shows it.
    ChallengeDurationType duration = ChallengeDurationType::Daily;
    int xp = 0;
    std::string key;  ///< Tells this one from others of the same challenge.
};

/// Reads and writes "Challenges/Challenges_Progression_{season}.json" and its pending XP beside it.
class ChallengesProgressionDataSerializer {
public:
    static constexpr const char* DirectoryPath = "Challenges";
    static constexpr const char* ConfigFilePath = "Challenges/Challenges_Progression_{0}.json";
    static constexpr const char* PendingFilePath = "Challenges/Challenges_Pending_{0}.json";

    explicit ChallengesProgressionDataSerializer(std::string seasonName) : seasonName(std::move(seasonName)) {}

    /// None when there is no file; an unreadable one is reported as a crash and also gives none.
    std::optional<ChallengesSeasonProgressionDataStorage> LoadChallengesSeasonProgressionFromDevice() const;
    /// False when the file could not be written; the reason is logged.
    bool SaveChallengesProgression(const ChallengesSeasonProgressionDataStorage& storage) const;
    std::vector<PendingSeasonXp> LoadPending() const;
    bool SavePending(const std::vector<PendingSeasonXp>& pending) const;
    static void DeleteAllChallengeProgression();

    static std::string ToText(const ChallengesSeasonProgressionDataStorage& storage);
    /// Throws on a text that is not such a file.
    static ChallengesSeasonProgressionDataStorage FromText(std::string_view text);
    /// ISO 8601 in local time with seven fractional digits and the offset.
    static std::string LocalIso(DateTime time);

private:
    std::string seasonName;
};

/// Asks the server to grant season XP, sell the pass and unlock a reward piece.
class IChallengesRequestHandler {
public:
    struct Progression {
        bool success = false;
        int total = 0;
    };
    virtual ~IChallengesRequestHandler() = default;
    virtual Task<Progression> AddChallengeSeasonProgression(int seasonXp) = 0;
    virtual Task<bool> BuyChallengeSeasonPremiumPass() = 0;
    virtual Task<bool> UnlockAvatarItem(std::string slug) = 0;
};

class ChallengesSeasonDataWriter;

/// Draws new daily and weekly sets when theirs expire: at once at start-up, then by waiting for the nearer reset.
class ChallengesExpirationController {
public:
    ChallengesExpirationController(ChallengesSeasonDataWriter& writer,
                                   const ActiveChallengesSeasonMasterConfig& season);
    ~ChallengesExpirationController();

    bool AreDailyChallengesExpired() const;
    bool AreWeeklyChallengesExpired() const;
    void CheckForExpiredChallenges();
    void RefreshChallengeExpiryPolling(bool initialising);
    /// How long the next poll waits, in whole seconds.
    int NextWaitSeconds() const;

private:
    Task<> Poll(CancellationToken token);

    ChallengesSeasonDataWriter& writer;
    const ActiveChallengesSeasonMasterConfig& season;
    std::unique_ptr<CancellationSource> source;
};

/// Owns the store: loads it, draws sets, counts progress, completes tiers and has their XP granted.
class ChallengesSeasonDataWriter {
public:
    static constexpr const char* Prefix = "ChallengesSeasonPass : ";

    ChallengesSeasonDataWriter(IChallengesRequestHandler& requests, ActiveChallengesSeasonMasterConfig& season);
    ~ChallengesSeasonDataWriter();

    void GetNewDailyChallenges(bool initialising);
    void GetNewWeeklyChallenges(bool initialising);
    void UpdateChallengeProgress(ChallengeGoalType goal, int count);
    void SaveData();
    /// Sends the XP of tiers done but not yet granted again.
    void ResendPending();

    const ChallengesSeasonProgressionDataStorage& Storage() const { return storage; }
    ChallengesSeasonProgressionDataStorage& Storage() { return storage; }
    std::deque<ChallengeProgressionData>& CompletedChallenges() { return completed; }
    const std::vector<PendingSeasonXp>& Pending() const { return pending; }
    const ActiveChallengesSeasonMasterConfig& Season() const { return season; }
    ChallengesExpirationController& Expiration() { return *expiration; }

private:
    void LoadChallengeProgressionData();
    void RemoveByDuration(ChallengeDurationType duration);
    void UpdateOne(const ChallengeConfigData& config, int count);
    void Complete(const ChallengeConfigData& config, int tierIndex, const ChallengeGoalData& goal,
                  ChallengeProgressionData record);
    Task<> Grant(PendingSeasonXp entry);

    IChallengesRequestHandler& requests;
    ActiveChallengesSeasonMasterConfig& season;
    ChallengesProgressionDataSerializer serializer;
    ChallengesSeasonProgressionDataStorage storage;
    std::deque<ChallengeProgressionData> completed;
    std::vector<PendingSeasonXp> pending;
    std::vector<std::string> inFlight;  ///< Keys of pending entries being sent now.
    std::unique_ptr<ChallengesExpirationController> expiration;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int completions = 0;
    bool failedWrite = false;
};

}  // namespace tavrik
