#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/user_avatar.h"
#include "core/types/challenge_types.h"
#include "core/types/rarity_type.h"
#include "engine/io/date_time.h"
#include "engine/templates/resources.h"

namespace tavrik {

template <class T>
class Fields;

/// A challenge's name, unique within the season. "INVALID" marks one that is not set.
struct ChallengeId {
    static constexpr const char* Invalid = "INVALID";
    static void Describe(Fields<ChallengeId>& fields);

    std::string challengeId = Invalid;

    bool IsValid() const { return challengeId != Invalid; }
    void SetInvalid() { challengeId = Invalid; }
    bool operator==(const ChallengeId&) const = default;
    auto operator<=>(const ChallengeId&) const = default;
};

/// A challenge drawn for the user and how far they got since.
struct ChallengeProgressionData {
    ChallengeId ChallengeId;
    int Progress = 0;
};

/// A date stored as ticks of 100 ns from year 1, in local time.
struct SerializableDateTime {
    static void Describe(Fields<SerializableDateTime>& fields);
    static SerializableDateTime From(DateTime time);

    std::int64_t ticks = 0;
    std::string dateTimeString;  ///< A readable copy, for people reading the file.

    /// Built from the ticks the first time it is asked for, then kept.
    DateTime Value() const;
    /// By ticks; any value is greater than none.
    int CompareTo(const std::optional<SerializableDateTime>& other) const;
    auto operator<=>(const SerializableDateTime& other) const { return ticks <=> other.ticks; }
    bool operator==(const SerializableDateTime& other) const { return ticks == other.ticks; }

private:
    mutable bool isInitialized = false;
    mutable DateTime dateTime;
};

struct ChallengeGoalData {
    static void Describe(Fields<ChallengeGoalData>& fields);
    int amountToReach = 0;  ///< Counted from the challenge's start.
    int seasonXpReward = 0;
};

struct ChallengeConfigData {
    static void Describe(Fields<ChallengeConfigData>& fields);

    ChallengeId challengeId;
    std::vector<ChallengeGoalData> goalTiers;
    // Stamped by the owning goal.
    ChallengeGoalType challengeGoalType = ChallengeGoalType::Login;
    ChallengeDurationType challengeDurationType = ChallengeDurationType::Daily;

    struct Tier {
        ChallengeGoalData goal;
        int goalTierIndex = 0;  ///< From 1.
        int previousGoalAmountToReach = 0;
    };
    /// The tier that `progress` works toward: the last one once every tier is reached.
    Tier GetCurrentGoalTierData(int progress) const;
};

struct ChallengeGoalConfigData {
    static void Describe(Fields<ChallengeGoalConfigData>& fields);

    std::string name;
    ChallengeGoalType challengeGoalType = ChallengeGoalType::Login;
    std::vector<ChallengeConfigData> dailyChallengeConfigs;
    std::vector<ChallengeConfigData> weeklyChallengeConfigs;
    ChallengeConfigData seasonalChallengeConfigData;

    bool HasSeasonal() const {
        return !seasonalChallengeConfigData.challengeId.challengeId.empty() &&
               seasonalChallengeConfigData.challengeId.IsValid();
    }
    void Initialize();
};

class ChallengesSeasonConfig {
public:
    static void Describe(Fields<ChallengesSeasonConfig>& fields);

    int dailyChallengeCount = 3;
    int weeklyChallengeCount = 5;
    std::vector<ChallengeGoalConfigData> challengeConfigurations;

    int MaxDailyChallengeCount() const { return dailyChallengeCount; }
    const std::map<ChallengeId, const ChallengeConfigData*>& ChallengeConfigMap() const { return challengeConfigMap; }
    const ChallengeConfigData* Find(const ChallengeId& id) const;

    /// Builds both maps. Throws ConfigError on an id used twice.
    void Initialise();
    /// A new set of that duration, each at progress 0.
    std::vector<ChallengeProgressionData> GetNewChallenges(ChallengeDurationType duration) const;
    std::vector<ChallengeProgressionData> DebugGetAllChallengesForTests() const;

private:
    std::map<ChallengeId, const ChallengeConfigData*> challengeConfigMap;
    std::map<ChallengeDurationType, std::vector<const ChallengeGoalConfigData*>> challengesDurationMap;
};

enum class SeasonRewardType { None = 1, AvatarClothing };

struct SeasonRewardData {
    static void Describe(Fields<SeasonRewardData>& fields);
    SeasonRewardType seasonRewardType = SeasonRewardType::None;
    std::string rewardSlug;
    std::string rewardName;
    RarityType rarity = RarityType::Basic;

    bool IsSet() const { return seasonRewardType != SeasonRewardType::None && !rewardSlug.empty(); }
};

struct RewardGoalData {
    static void Describe(Fields<RewardGoalData>& fields);
    int xpToReach = 0;  ///< Cumulative.
    SeasonRewardData freeRewardDataSlug;
    bool hasAdditionalFreeReward = false;
    SeasonRewardData additionalFreeReward;
    SeasonRewardData premiumRewardDataSlug;
    bool hasAdditionalPremiumReward = false;
    SeasonRewardData additionalPremiumReward;
};

class SeasonalRewardsConfig {
public:
    static constexpr int MaxLevel = 999;
    static void Describe(Fields<SeasonalRewardsConfig>& fields);

    std::vector<RewardGoalData> rewardGoals;
    int maxLevelProgressionIncrement = 500;

    struct Level {
        int level = 1;
        int currentLevelProgression = 0;  ///< XP within the level.
        int xpToReach = 0;                ///< The level's width.
    };
    Level GetLevel(int seasonXp) const;
};

struct ChallengesPurchasePremiumPassAvatarConfig {
    static void Describe(Fields<ChallengesPurchasePremiumPassAvatarConfig>& fields);
    CustomInfos customInfosToEquip;  ///< What the pass's preview avatar wears over its default outfit, by slot.
};

/// The season in force: content/config/challenges/season.xml, set on the AppManager.
class ActiveChallengesSeasonMasterConfig : public ConfigAsset {
public:
    static void Describe(Fields<ActiveChallengesSeasonMasterConfig>& fields);

    const std::string& SeasonName() const { return seasonName; }
    DateTime SeasonEndDate() const { return seasonEndDate.Value(); }
    ChallengesSeasonConfig& GetChallengesSeasonConfig() { return challengesSeasonConfig; }
    const ChallengesSeasonConfig& GetChallengesSeasonConfig() const { return challengesSeasonConfig; }
    const SeasonalRewardsConfig& GetSeasonalRewardsConfig() const { return seasonalRewardsConfig; }
    const ChallengesPurchasePremiumPassAvatarConfig& GetPurchasePremiumPassAvatarConfig() const {
        return challengesPurchasePremiumPassAvatarConfig;
    }
    int PremiumPassCoinsCost() const { return premiumPassCoinsCost; }
    int TimeInSecondsForDailyChallengeReset() const { return timeInSecondsForDailyChallengeReset; }
    void SetTimeInSecondsForDailyChallengeReset(int seconds) { timeInSecondsForDailyChallengeReset = seconds; }
    int TimeInSecondsForWeeklyChallengeRest() const { return timeInSecondsForWeeklyChallengeRest; }
    void SetTimeInSecondsForWeeklyChallengeRest(int seconds) { timeInSecondsForWeeklyChallengeRest = seconds; }
    void SetSeasonLengthInDays(int days) { seasonLengthInDays = days; }
    void SetSeasonEndDate(DateTime end) { seasonEndDate = SerializableDateTime::From(end); }

    void Init() { challengesSeasonConfig.Initialise(); }
    bool IsSeasonOver() const;
    void GenerateEndDate();

    std::string seasonName = "1";
    SerializableDateTime seasonEndDate;
    int seasonLengthInDays = 0;
    ChallengesSeasonConfig challengesSeasonConfig;
    SeasonalRewardsConfig seasonalRewardsConfig;
    ChallengesPurchasePremiumPassAvatarConfig challengesPurchasePremiumPassAvatarConfig;
    int timeInSecondsForDailyChallengeReset = 86400;
    int timeInSecondsForWeeklyChallengeRest = 604800;
    int premiumPassCoinsCost = 500;
};

/// A season configuration that breaks its rules, such as an id used twice.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ChallengesLocaUtil {
std::string GetChallengeLoca(bool isSingular, ChallengeGoalType goal);
std::string IfSingularConvertLocaId(bool isSingular, std::string key);
}  // namespace ChallengesLocaUtil

}  // namespace tavrik
