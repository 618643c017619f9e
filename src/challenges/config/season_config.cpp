/*
 * Turns a season's stored settings into the answers the app needs: which challenges to draw, which
 * tier a progress count works toward, which level an XP total gives and when the season ends. The
 * Describe functions tie members to their stored names. After loading, Init must run so that ids
 * can be looked up and goals drawn, because both rely on maps that are built then and not stored.
 * Those maps point into the loaded goal list, so that list must stay in place while they are in
 * use. Progress and XP come in as arguments; no user state is kept here.
 */
#include "challenges/config/season_config.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

#include "core/diagnostics/logging.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ActiveChallengesSeasonMasterConfig);

namespace {

// Ticks of 100 ns from year 1 to 1970.
constexpr std::int64_t TicksAt1970 = 621'355'968'000'000'000;

}  // namespace

void ChallengeId::Describe(Fields<ChallengeId>& fields) {
    fields.Add("challengeId", &ChallengeId::challengeId);
}

// The cached dateTime is not described, so a loaded value has only its ticks and Value has to
// rebuild the moment from them. Comparisons read the ticks too, so dateTimeString never affects a
// result.
void SerializableDateTime::Describe(Fields<SerializableDateTime>& fields) {
    fields.Add("ticks", &SerializableDateTime::ticks);
    fields.Add("dateTimeString", &SerializableDateTime::dateTimeString);
}

// The local offset is added before scaling to ticks. For 1970-01-01 00:00 UTC in a zone at +3600
// s, that gives 3,600,000,000 microseconds, so the ticks are TicksAt1970 + 36,000,000,000. The
// cache is filled as well, so Value returns exactly the time passed in.
SerializableDateTime SerializableDateTime::From(DateTime time) {
    const int offset = time.Calendar(TimeZone::Local).utcOffsetSeconds;
    // The offset is widened to 64 bits first: one hour is already 3,600,000,000 microseconds, more
    // than a 32-bit int holds.
    const std::int64_t localMicroseconds = time.microseconds + std::int64_t{offset} * 1'000'000;
    SerializableDateTime made;
    made.ticks = localMicroseconds * 10 + TicksAt1970;
    made.dateTimeString = time.ToIso();
    made.dateTime = time;
    made.isInitialized = true;
    return made;
}

// Reverses From: the ticks are first read as if they were UTC, then the local offset is taken off.
// Once cached, the result no longer follows the public ticks field, so change a date by making a
// new value with From.
DateTime SerializableDateTime::Value() const {
    if (!isInitialized) {
        const DateTime asIfUtc{(ticks - TicksAt1970) / 10};
        // The offset of the zone at about that time; a change of offset within the day is off by it at most.
        const int offset = asIfUtc.Calendar(TimeZone::Local).utcOffsetSeconds;
        dateTime = DateTime{asIfUtc.microseconds - std::int64_t{offset} * 1'000'000};
        isInitialized = true;
    }
    return dateTime;
}

int SerializableDateTime::CompareTo(const std::optional<SerializableDateTime>& other) const {
    if (!other || ticks > other->ticks) {
        return 1;
    }
    return ticks < other->ticks ? -1 : 0;
}

void ChallengeGoalData::Describe(Fields<ChallengeGoalData>& fields) {
    fields.Add("amountToReach", &ChallengeGoalData::amountToReach);
    fields.Add("seasonXpReward", &ChallengeGoalData::seasonXpReward);
}

void ChallengeConfigData::Describe(Fields<ChallengeConfigData>& fields) {
    fields.Add("challengeId", &ChallengeConfigData::challengeId);
    fields.Add("goalTiers", &ChallengeConfigData::goalTiers);
}

// Finds the first tier whose amount is still above the progress, which requires goalTiers in
// ascending order. With tiers 5, 10 and 20, progress 5 has finished the first and gives tier 2
// with previous amount 5.
ChallengeConfigData::Tier ChallengeConfigData::GetCurrentGoalTierData(int progress) const {
    if (goalTiers.empty()) {
        Logging::LogError("There are no goal tiers for the challenge: " + challengeId.challengeId);
        // With no tiers the result has index 0, which no real tier has, since those count from 1.
        return {};
    }
    for (size_t i = 0; i < goalTiers.size(); ++i) {
        if (goalTiers[i].amountToReach > progress) {
            return {goalTiers[i], static_cast<int>(i) + 1, i == 0 ? 0 : goalTiers[i - 1].amountToReach};
        }
    }
    // Every tier is reached, so the last one is reported: progress 25 on tiers 5, 10 and 20 gives
    // tier 3 with previous amount 10. A single tier has nothing before it, hence 0.
    const size_t count = goalTiers.size();
    return {goalTiers.back(), static_cast<int>(count), count < 2 ? 0 : goalTiers[count - 2].amountToReach};
}

void ChallengeGoalConfigData::Describe(Fields<ChallengeGoalConfigData>& fields) {
    fields.Add("name", &ChallengeGoalConfigData::name);
    fields.Add("challengeGoalType", &ChallengeGoalConfigData::challengeGoalType);
    fields.Add("dailyChallengeConfigs", &ChallengeGoalConfigData::dailyChallengeConfigs);
    fields.Add("weeklyChallengeConfigs", &ChallengeGoalConfigData::weeklyChallengeConfigs);
    fields.Add("seasonalChallengeConfigData", &ChallengeGoalConfigData::seasonalChallengeConfigData);
    // The name that seasons written before had for it.
    fields.Shorthand<ChallengeConfigData>("seasonalChallengeConfig",
                                          [](ChallengeGoalConfigData& goal, ChallengeConfigData seasonal) {
                                              goal.seasonalChallengeConfigData = std::move(seasonal);
                                          });
}

// The goal and duration types of a challenge are not described, so until this runs each config
// holds the defaults, Login and Daily. The name is overwritten with the enum's name, whatever was
// loaded.
void ChallengeGoalConfigData::Initialize() {
    name = EnumName(challengeGoalType);
    for (auto& config : dailyChallengeConfigs) {
        config.challengeGoalType = challengeGoalType;
        config.challengeDurationType = ChallengeDurationType::Daily;
    }
    for (auto& config : weeklyChallengeConfigs) {
        config.challengeGoalType = challengeGoalType;
        config.challengeDurationType = ChallengeDurationType::Weekly;
    }
    seasonalChallengeConfigData.challengeGoalType = challengeGoalType;
    seasonalChallengeConfigData.challengeDurationType = ChallengeDurationType::Seasonal;
}

// Neither lookup map is described, so both are empty after loading until Initialise fills them.
void ChallengesSeasonConfig::Describe(Fields<ChallengesSeasonConfig>& fields) {
    fields.Add("dailyChallengeCount", &ChallengesSeasonConfig::dailyChallengeCount);
    fields.Add("weeklyChallengeCount", &ChallengesSeasonConfig::weeklyChallengeCount);
    fields.Add("challengeConfigurations", &ChallengesSeasonConfig::challengeConfigurations);
}

// Gives nullptr for an unknown id. The pointer leads into challengeConfigurations and lasts only
// as long as that element stays where it is.
const ChallengeConfigData* ChallengesSeasonConfig::Find(const ChallengeId& id) const {
    const auto found = challengeConfigMap.find(id);
    return found == challengeConfigMap.end() ? nullptr : found->second;
}

// Can be run again, and must be after challengeConfigurations changes, since both maps store
// addresses of its elements. A duplicate id throws partway through and leaves the maps only partly
// filled.
void ChallengesSeasonConfig::Initialise() {
    for (auto& goal : challengeConfigurations) {
        goal.Initialize();
    }
    challengeConfigMap.clear();
    challengesDurationMap = {
        {ChallengeDurationType::Daily, {}}, {ChallengeDurationType::Weekly, {}}, {ChallengeDurationType::Seasonal, {}}};
    const auto add = [&](const ChallengeConfigData& config) {
        // emplace refuses an id that is already present instead of replacing it. The check spans
        // all durations, so a daily and a weekly challenge cannot share an id, and two daily
        // configs left at the default id collide as well.
        if (!challengeConfigMap.emplace(config.challengeId, &config).second) {
            throw ConfigError("The challenge id " + config.challengeId.challengeId + " is used twice");
        }
    };
    for (const auto& goal : challengeConfigurations) {
        // A goal is listed under a duration only if it has a config for it. The draw in
        // GetNewChallenges depends on this, as it picks from the goal's configs without checking
        // for an empty list.
        if (!goal.dailyChallengeConfigs.empty()) {
            challengesDurationMap[ChallengeDurationType::Daily].push_back(&goal);
            std::ranges::for_each(goal.dailyChallengeConfigs, add);
        }
        if (!goal.weeklyChallengeConfigs.empty()) {
            challengesDurationMap[ChallengeDurationType::Weekly].push_back(&goal);
            std::ranges::for_each(goal.weeklyChallengeConfigs, add);
        }
        if (goal.HasSeasonal()) {
            challengesDurationMap[ChallengeDurationType::Seasonal].push_back(&goal);
            add(goal.seasonalChallengeConfigData);
        }
    }
}

// Works on the duration map alone, so before Initialise it returns an empty set. The result may
// also be smaller than the configured count when there are too few goals.
std::vector<ChallengeProgressionData> ChallengesSeasonConfig::GetNewChallenges(ChallengeDurationType duration) const {
    if (duration != ChallengeDurationType::Daily && duration != ChallengeDurationType::Weekly &&
        duration != ChallengeDurationType::Seasonal) {
        throw std::out_of_range("challengeDurationTimeFrame");
    }
    const auto listed = challengesDurationMap.find(duration);
    std::vector<const ChallengeGoalConfigData*> pool;
    if (listed != challengesDurationMap.end()) {
        // This is a copy, because the steps below erase goals from the pool while the map must
        // stay whole for the next draw.
        pool = listed->second;
    }
    if (const auto status = TavrikPreferenceUtils::GetAgeValidationStatus();
        status == AgeGateStatus::Blocked || status == AgeGateStatus::NotValidated) {
        // Removed before anything is drawn, so another goal can take the place and the set does
        // not shrink as long as enough goals remain. It applies to all three durations.
        std::erase_if(pool,
                      [](const auto* goal) { return goal->challengeGoalType == ChallengeGoalType::CommentOnGames; });
    }
    std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<ChallengeProgressionData> drawn;
    // Picks a goal first and then one of its configs, so a goal with many configs is no likelier
    // to come up than a goal with one. Erasing the picked goal keeps it from being drawn twice in
    // a set. The loop ends early when the pool runs dry, which also keeps size() - 1 from wrapping
    // around.
    const auto drawFrom = [&](int count, auto configsOf) {
        for (int i = 0; i < count && !pool.empty(); ++i) {
            const size_t goalIndex = std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random);
            const auto& configs = configsOf(*pool[goalIndex]);
            const size_t configIndex = std::uniform_int_distribution<size_t>(0, configs.size() - 1)(random);
            drawn.push_back({configs[configIndex].challengeId, 0});
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(goalIndex));
        }
    };
    switch (duration) {
        case ChallengeDurationType::Daily:
            // Login is not left to chance: its first daily config is taken. Walking backwards
            // means an erase only shifts entries already visited.
            for (size_t i = pool.size(); i-- > 0;) {
                if (pool[i]->challengeGoalType == ChallengeGoalType::Login) {
                    drawn.push_back({pool[i]->dailyChallengeConfigs.front().challengeId, 0});
                    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            // One place is taken by the login challenge: a count of 3 is login plus two random
            // goals.
            drawFrom(dailyChallengeCount - 1,
                     [](const auto& goal) -> const auto& { return goal.dailyChallengeConfigs; });
            break;
        case ChallengeDurationType::Weekly:
            drawFrom(weeklyChallengeCount, [](const auto& goal) -> const auto& { return goal.weeklyChallengeConfigs; });
            break;
        case ChallengeDurationType::Seasonal:
            // Seasonal challenges are not drawn at random: each goal in the pool gives its one, in
            // configuration order.
            for (const auto* goal : pool) {
                drawn.push_back({goal->seasonalChallengeConfigData.challengeId, 0});
            }
            break;
    }
    return drawn;
}

// Reads the configurations directly, so it needs no Initialise and applies no age check. The
// separate passes group the result as daily, weekly, then seasonal.
std::vector<ChallengeProgressionData> ChallengesSeasonConfig::DebugGetAllChallengesForTests() const {
    std::vector<ChallengeProgressionData> all;
    for (const auto& goal : challengeConfigurations) {
        for (const auto& config : goal.dailyChallengeConfigs) {
            all.push_back({config.challengeId, 0});
        }
    }
    for (const auto& goal : challengeConfigurations) {
        for (const auto& config : goal.weeklyChallengeConfigs) {
            all.push_back({config.challengeId, 0});
        }
    }
    for (const auto& goal : challengeConfigurations) {
        if (goal.HasSeasonal()) {
            all.push_back({goal.seasonalChallengeConfigData.challengeId, 0});
        }
    }
    return all;
}

void SeasonRewardData::Describe(Fields<SeasonRewardData>& fields) {
    fields.Add("seasonRewardType", &SeasonRewardData::seasonRewardType);
    fields.Add("rewardSlug", &SeasonRewardData::rewardSlug);
    fields.Add("rewardName", &SeasonRewardData::rewardName);
    fields.Add("rarity", &SeasonRewardData::rarity);
}

void RewardGoalData::Describe(Fields<RewardGoalData>& fields) {
    fields.Add("xpToReach", &RewardGoalData::xpToReach);
    fields.Add("freeRewardDataSlug", &RewardGoalData::freeRewardDataSlug);
    fields.Add("hasAdditionalFreeReward", &RewardGoalData::hasAdditionalFreeReward);
    fields.Add("additionalFreeReward", &RewardGoalData::additionalFreeReward);
    fields.Add("premiumRewardDataSlug", &RewardGoalData::premiumRewardDataSlug);
    fields.Add("hasAdditionalPremiumReward", &RewardGoalData::hasAdditionalPremiumReward);
    fields.Add("additionalPremiumReward", &RewardGoalData::additionalPremiumReward);
}

void SeasonalRewardsConfig::Describe(Fields<SeasonalRewardsConfig>& fields) {
    fields.Add("rewardGoals", &SeasonalRewardsConfig::rewardGoals);
    fields.Add("maxLevelProgressionIncrement", &SeasonalRewardsConfig::maxLevelProgressionIncrement);
}

// Spends the XP goal by goal, then in equal increments. With goals at 100, 300 and 600 and an
// increment of 500, 350 XP passes two goals and gives level 2 at 50/300. 1250 XP passes all three
// with 650 left, then one increment, giving level 4 at 150/500.
SeasonalRewardsConfig::Level SeasonalRewardsConfig::GetLevel(int seasonXp) const {
    Level result{.level = 0, .currentLevelProgression = seasonXp, .xpToReach = 0};
    int remaining = seasonXp;
    bool passedAll = true;
    for (size_t k = 0; k < rewardGoals.size(); ++k) {
        // xpToReach is cumulative, so a level's width is the difference to the goal before: 300 -
        // 100 = 200 for the second.
        const int width = k == 0 ? rewardGoals[0].xpToReach : rewardGoals[k].xpToReach - rewardGoals[k - 1].xpToReach;
        result.xpToReach = width;
        if (remaining < width) {
            passedAll = false;
            break;
        }
        remaining -= width;
        result.currentLevelProgression = remaining;
        ++result.level;
    }
    // An increment of 0 or less would never use up the remainder and the loop would not end. In
    // that case the level stays at the number of goals.
    if (passedAll && maxLevelProgressionIncrement > 0) {
        while (remaining >= maxLevelProgressionIncrement) {
            remaining -= maxLevelProgressionIncrement;
            result.currentLevelProgression = remaining;
            ++result.level;
        }
        // Past the last reward goal each level is one increment wide; the last goal's width would read 450/200.
        result.xpToReach = maxLevelProgressionIncrement;
    }
    // Below the first goal the count is still 0 and is raised to 1. The cap limits the level only;
    // the progression within it is left as computed.
    result.level = std::clamp(result.level, 1, MaxLevel);
    return result;
}

void ChallengesPurchasePremiumPassAvatarConfig::Describe(Fields<ChallengesPurchasePremiumPassAvatarConfig>& fields) {
    fields.Add("customInfosToEquip", &ChallengesPurchasePremiumPassAvatarConfig::customInfosToEquip);
}

void ActiveChallengesSeasonMasterConfig::Describe(Fields<ActiveChallengesSeasonMasterConfig>& fields) {
    using Self = ActiveChallengesSeasonMasterConfig;
    fields.Add("seasonName", &Self::seasonName);
    fields.Add("seasonEndDate", &Self::seasonEndDate);
    fields.Add("seasonLengthInDays", &Self::seasonLengthInDays);
    fields.Add("challengesSeasonConfig", &Self::challengesSeasonConfig);
    fields.Add("seasonalRewardsConfig", &Self::seasonalRewardsConfig);
    fields.Add("challengesPurchasePremiumPassAvatarConfig", &Self::challengesPurchasePremiumPassAvatarConfig);
    fields.Add("timeInSecondsForDailyChallengeReset", &Self::timeInSecondsForDailyChallengeReset);
    fields.Add("timeInSecondsForWeeklyChallengeRest", &Self::timeInSecondsForWeeklyChallengeRest);
    fields.Add("premiumPassCoinsCost", &Self::premiumPassCoinsCost);
}

// The end moment itself already counts as over.
bool ActiveChallengesSeasonMasterConfig::IsSeasonOver() const {
    return DateTime::Now() >= SeasonEndDate();
}

// Counts from now and replaces any earlier end date, so seasonLengthInDays must be set first; at 0
// the season is over at once.
void ActiveChallengesSeasonMasterConfig::GenerateEndDate() {
    SetSeasonEndDate(DateTime::Now().AddDays(seasonLengthInDays));
}

namespace ChallengesLocaUtil {

// Swaps the first "plural" in the key, so "challenges.play.plural" becomes
// "challenges.play.singular". A key without that word comes back unchanged.
std::string IfSingularConvertLocaId(bool isSingular, std::string key) {
    if (isSingular) {
        if (const auto at = key.find("plural"); at != std::string::npos) {
            key.replace(at, 6, "singular");
        }
    }
    return key;
}

// Keys listed without "plural", such as "challenges.jump", are the same for one and for many. A
// goal type added to the enum needs an entry here, otherwise the call logs an error and returns
// the placeholder text.
std::string GetChallengeLoca(bool isSingular, ChallengeGoalType goal) {
    using enum ChallengeGoalType;
    static const std::map<ChallengeGoalType, const char*> keys{
        {Login, "challenges.login"},
        {PlayGames, "challenges.play.plural"},
        {LikeGames, "challenges.like.plural"},
        {ShareGames, "challenges.share.plural"},
        {PublishGames, "challenges.publish.plural"},
        {CommentOnGames, "challenges.comment.plural"},
        {CompletedDailyTask, "challenges.dailytask"},
        {CompletedWeeklyTask, "challenges.weeklytask"},
        {Jumps, "challenges.jump"},
        {Kills, "challenges.kill"},
        {Deaths, "challenges.death"},
        {WinsMultiplayer, "challenges.winmultiplayer.plural"},
        {LossesMultiplayer, "challenges.losemultiplayer.plural"},
        {WinsSingleplayer, "challenges.winsingleplayer.plural"},
        {LossesSingleplayer, "challenges.losesingleplayer.plural"},
        {GameSession, "challenges.gamesession"},
        {DealDamage, "challenges.dealdamage"},
        {TakeDamage, "challenges.takedamage"},
        {ReceiveLikesOnPublishedGame, "challenges.receivelike.plural"},
        {ReceivePlaysOnPublishedGame, "challenges.receiveplay"},
        {PlaceAssets, "challenges.placeasset"},
        {SessionEditor, "challenges.editorsession"},
        {AddDialogue, "challenges.dialogue"},
        {AddDoors, "challenges.door"},
        {AddDirtPaths, "challenges.dirtpath"},
        {AddTeleporters, "challenges.teleporter"},
        {UseTerrainTool, "challenges.terraintool"},
        {EnableTeamDeathMatch, "challenges.enableteamdeathmatch"},
        {EnabledLoadouts, "challenges.enableloadout"},
        {AddProgression, "challenges.addprogression"},
        {ModifyAsset, "challenges.modifyasset"}};
    const auto found = keys.find(goal);
    if (found == keys.end()) {
        Logging::LogError(Format("There is no loca entry for the challenge goal type: {0}", static_cast<int>(goal)));
        return "missing loca entry";
    }
    return IfSingularConvertLocaId(isSingular, found->second);
}

}  // namespace ChallengesLocaUtil

}  // namespace tavrik
