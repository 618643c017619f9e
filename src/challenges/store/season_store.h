#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/data_storage.h"
#include "challenges/config/season_config.h"
#include "core/helpers/tavrik_serializer.h"
#include "engine/object/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// How the screens read the challenges the user has now, from the data storage.
class IChallengesSeasonProgressionDataStorage : public IDataStorageRead {
public:
    /// Daily first, then weekly, then seasonal.
    virtual const std::vector<ChallengeProgressionData>& ChallengesProgressionData() const = 0;
    /// When the daily and weekly sets expire, in local time.
    virtual const std::optional<SerializableDateTime>& DailyResetDateTime() const = 0;
    virtual const std::optional<SerializableDateTime>& WeeklyResetDateTime() const = 0;
    /// Each challenge's place in the list.
    virtual const std::map<ChallengeId, size_t>& ChallengesProgressionDataDict() const = 0;
};

/// The challenges the user has now, and when the daily and weekly sets expire.
class ChallengesSeasonProgressionDataStorage : public IChallengesSeasonProgressionDataStorage {
public:
    std::vector<ChallengeProgressionData> challengesProgressionData;
    std::optional<SerializableDateTime> dailyResetDateTime;
    std::optional<SerializableDateTime> weeklyResetDateTime;

    const std::vector<ChallengeProgressionData>& ChallengesProgressionData() const override {
        return challengesProgressionData;
    }
    const std::optional<SerializableDateTime>& DailyResetDateTime() const override { return dailyResetDateTime; }
    const std::optional<SerializableDateTime>& WeeklyResetDateTime() const override { return weeklyResetDateTime; }
    const std::map<ChallengeId, size_t>& ChallengesProgressionDataDict() const override {
        return challengesProgressionDataDict;
    }
    void Dispose() override {}

    ChallengeProgressionData* Find(const ChallengeId& id);
    /// Rebuilds the lookup from the list.
    void SyncCollections();
    void RemoveChallenge(const ChallengeId& id);

private:
    std::map<ChallengeId, size_t> challengesProgressionDataDict;  ///< Positions in the list.
};

/// How the completion cards find the tiers done that wait to be shown.
class ICompletedChallengesToDisplayDataStorage : public IDataStorageRead {
public:
    /// First in, first shown.
    virtual std::deque<ChallengeProgressionData>& CompletedChallenges() = 0;
};

class CompletedChallengesToDisplayDataStorage : public ICompletedChallengesToDisplayDataStorage {
public:
    std::deque<ChallengeProgressionData>& CompletedChallenges() override { return completed; }
    void Dispose() override { completed.clear(); }

private:
    std::deque<ChallengeProgressionData> completed;
};

/// A tier done whose XP the server has not yet granted. Kept on the device until it has.
struct PendingSeasonXp {
    ChallengeProgressionData record;  ///< As the completion card shows it.
    ChallengeDurationType duration = ChallengeDurationType::Daily;
    int xp = 0;
    std::string key;  ///< Tells this one from others of the same challenge.
};

/// Keeps the store on the device.
class IChallengesProgressionDataSerializer {
public:
    virtual ~IChallengesProgressionDataSerializer() = default;
    /// None when there is no file; an unreadable one is reported as a crash and also gives none.
    virtual std::optional<ChallengesSeasonProgressionDataStorage> LoadChallengesSeasonProgressionFromDevice() const = 0;
    /// False when the file could not be written; the reason is logged.
    virtual bool SaveChallengesProgression(const ChallengesSeasonProgressionDataStorage& storage) const = 0;
};

/// Reads and writes "Challenges/Challenges_Progression_{season}.json" and its pending XP beside it.
class ChallengesProgressionDataSerializer : public IChallengesProgressionDataSerializer {
public:
    static constexpr const char* DirectoryPath = "Challenges";
    static constexpr const char* ConfigFilePath = "Challenges/Challenges_Progression_{0}.json";
    static constexpr const char* PendingFilePath = "Challenges/Challenges_Pending_{0}.json";

    ChallengesProgressionDataSerializer(std::shared_ptr<const ITavrikSerializer> tavrikSerializer,
                                        std::string seasonName)
        : tavrikSerializer(std::move(tavrikSerializer)), seasonName(std::move(seasonName)) {}

    std::optional<ChallengesSeasonProgressionDataStorage> LoadChallengesSeasonProgressionFromDevice() const override;
    bool SaveChallengesProgression(const ChallengesSeasonProgressionDataStorage& storage) const override;
    std::vector<PendingSeasonXp> LoadPending() const;
    bool SavePending(const std::vector<PendingSeasonXp>& pending) const;
    static void DeleteAllChallengeProgression();

    static std::string ToText(const ChallengesSeasonProgressionDataStorage& storage,
                              const ITavrikSerializer& json = TavrikSerializer::Instance());
    /// Throws on a text that is not such a file.
    static ChallengesSeasonProgressionDataStorage FromText(
        std::string_view text, const ITavrikSerializer& json = TavrikSerializer::Instance());
    /// ISO 8601 in local time with seven fractional digits and the offset.
    static std::string LocalIso(DateTime time);

private:
    std::shared_ptr<const ITavrikSerializer> tavrikSerializer;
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
    std::shared_ptr<IChallengesSeasonProgressionDataStorage> storage;  ///< From the data storage.
    const ActiveChallengesSeasonMasterConfig& season;
    std::unique_ptr<CancellationSource> source;
};

/// Owns the store: loads it, draws sets, counts progress, completes tiers and has their XP granted.
class ChallengesSeasonDataWriter {
public:
    static constexpr const char* Prefix = "ChallengesSeasonPass : ";

    ChallengesSeasonDataWriter(IChallengesRequestHandler& requests, ActiveChallengesSeasonMasterConfig& season,
                               std::shared_ptr<const ITavrikSerializer> tavrikSerializer);
    ~ChallengesSeasonDataWriter();

    void GetNewDailyChallenges(bool initialising);
    void GetNewWeeklyChallenges(bool initialising);
    void UpdateChallengeProgress(ChallengeGoalType goal, int count);
    void SaveData();
    /// Sends the XP of tiers done but not yet granted again.
    void ResendPending();

    const ChallengesSeasonProgressionDataStorage& Storage() const { return *storage; }
    ChallengesSeasonProgressionDataStorage& Storage() { return *storage; }
    std::deque<ChallengeProgressionData>& CompletedChallenges() { return completed->CompletedChallenges(); }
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
    std::shared_ptr<ChallengesSeasonProgressionDataStorage> storage =
        std::make_shared<ChallengesSeasonProgressionDataStorage>();
    std::shared_ptr<CompletedChallengesToDisplayDataStorage> completed =
        std::make_shared<CompletedChallengesToDisplayDataStorage>();
    std::vector<PendingSeasonXp> pending;
    std::vector<std::string> inFlight;  ///< Keys of pending entries being sent now.
    std::unique_ptr<ChallengesExpirationController> expiration;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int completions = 0;
    bool failedWrite = false;
};

}  // namespace tavrik
