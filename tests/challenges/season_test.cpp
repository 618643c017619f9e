/*
 * Tests the challenge season from its configuration rules up to the running service. The first
 * tests calculate tiers, levels, reward entries, countdowns and previews from small hand-made
 * data, and the Season fixture adds the shipped configuration. The Store fixture then runs a
 * ChallengesService on a fake request handler, with its progress file in the data folder. Progress
 * goes from the writer into that file, and completed tiers go to the fake as XP, whose answers
 * update the current user's total. Several tests start the service twice in one data folder to see
 * what survives a restart.
 */
#include <algorithm>
#include <set>

#include "backend/accounts/authenticator.h"
#include "catalogue/elements/custom_item_list.h"
#include "challenges/challenges_service.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/preferences.h"
#include "engine/templates/resources.h"
#include "tests/support/test_world.h"
#include "ui/menu/challenges/challenges_ui.h"

namespace tavrik {
namespace {

// Amounts are cumulative, counted from zero and not from the previous tier, and each tier's XP is
// ten times its amount.
ChallengeConfigData WithTiers(std::vector<int> amounts) {
    ChallengeConfigData config{.challengeId = {"c"}};
    for (const int amount : amounts) {
        config.goalTiers.push_back({amount, amount * 10});
    }
    return config;
}

TEST(SeasonConfig, TierLookupFollowsCumulativeAmounts) {
    const ChallengeConfigData config = WithTiers({5, 15, 30});
    const struct {
        // A tier ends as soon as its amount is reached: 4 is still in tier 1, while 5 is in tier 2
        // with 5 as its start. 17 has passed 15 and so belongs to tier 3. At 30 and beyond there
        // is no further tier, so the last one stays current with 15 as its start.
        int progress, tier, previous, amount;
    } cases[] = {{0, 1, 0, 5}, {4, 1, 0, 5}, {5, 2, 5, 15}, {17, 3, 15, 30}, {30, 3, 15, 30}, {99, 3, 15, 30}};
    for (const auto& given : cases) {
        const auto tier = config.GetCurrentGoalTierData(given.progress);
        EXPECT_EQ(tier.goalTierIndex, given.tier) << given.progress;
        EXPECT_EQ(tier.previousGoalAmountToReach, given.previous) << given.progress;
        EXPECT_EQ(tier.goal.amountToReach, given.amount) << given.progress;
    }
    // With a single tier there is no earlier amount, so the start stays 0 even when progress has
    // passed the goal.
    EXPECT_EQ(WithTiers({1}).GetCurrentGoalTierData(3).previousGoalAmountToReach, 0);
}

TEST(SeasonConfig, LevelsPastTheTrackUseTheIncrement) {
    SeasonalRewardsConfig rewards;
    for (const int xp : {0, 100, 300}) {
        rewards.rewardGoals.push_back({.xpToReach = xp});
    }
    const struct {
        int xp, level, progression, toReach;
    } cases[] = {{0, 1, 0, 100}, {150, 2, 50, 200}, {300, 3, 0, 500}, {1000, 4, 200, 500}, {1300, 5, 0, 500}};
    for (const auto& given : cases) {
        const auto level = rewards.GetLevel(given.xp);
        EXPECT_EQ(level.level, given.level) << given.xp;
        EXPECT_EQ(level.currentLevelProgression, given.progression) << given.xp;
        EXPECT_EQ(level.xpToReach, given.toReach) << given.xp;
    }
    rewards.rewardGoals.clear();
    // With an empty track only the steps of 500 count: 600 holds one and 1000 holds two.
    EXPECT_EQ(rewards.GetLevel(600).level, 1);
    EXPECT_EQ(rewards.GetLevel(1000).level, 2);
    // Steps of 500 would give 20,000 levels here, so the result must stop at the maximum.
    EXPECT_EQ(rewards.GetLevel(10'000'000).level, SeasonalRewardsConfig::MaxLevel);
}

TEST(SeasonConfig, TheTrackFillsReachedLevelsAndLeavesOutAbsentRewards) {
    SeasonalRewardsConfig rewards;
    // Builds a reward whose name can be told from its slug, so that a mix-up of the two shows in
    // the comparison.
    const auto piece = [](std::string slug) {
        return SeasonRewardData{.seasonRewardType = SeasonRewardType::AvatarClothing,
                                .rewardSlug = slug,
                                .rewardName = slug + " name",
                                .rarity = RarityType::Epic};
    };
    for (const int xp : {0, 100, 250, 450, 700}) {
        rewards.rewardGoals.push_back({.xpToReach = xp, .premiumRewardDataSlug = piece(Format("p{0}", xp))});
    }
    rewards.rewardGoals[0].freeRewardDataSlug = piece("cap");
    rewards.rewardGoals[0].hasAdditionalFreeReward = true;
    rewards.rewardGoals[0].additionalFreeReward = piece("hoodie");
    // A reward of type None counts as absent even with a slug.
    rewards.rewardGoals[1].freeRewardDataSlug = {.rewardSlug = "ghost"};

    const auto entries = BuildRewardsTabData(rewards, 300);  // Level 3, 50 of 200 towards the fourth.
    ASSERT_EQ(entries.size(), 5u);
    // The 50 of 200 XP towards level 4 is not shown as a fraction: the fourth entry has 0, not
    // 0.25, since an entry is either reached or empty.
    const float fills[] = {1, 1, 1, 0, 0};
    for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].FillAmount, fills[k]) << k;
        EXPECT_EQ(entries[k].CurrentUnlockedLevel, 3) << k;
        EXPECT_EQ(entries[k].IsLastElement, k == 4) << k;
    }
    EXPECT_EQ(entries[0].FreeItemSlug, "cap");
    EXPECT_EQ(entries[0].AdditionalFreeItemSlug, "hoodie");
    EXPECT_EQ(entries[0].FreeItemRarity, RarityType::Epic);
    // An absent reward leaves slug and name without a value and the rarity at Basic, while the
    // premium side of the same entry is still filled in.
    EXPECT_FALSE(entries[1].FreeItemSlug);
    EXPECT_FALSE(entries[1].FreeItemName);
    EXPECT_EQ(entries[1].FreeItemRarity, RarityType::Basic);
    EXPECT_EQ(entries[1].PremiumItemName, "p100 name");
    EXPECT_FALSE(entries[2].AdditionalPremiumItemSlug);
}

TEST(SeasonConfig, CountdownsShowTheTwoLargestUnits) {
    const struct {
        double seconds;
        // 90,000 seconds are 86,400 + 3,600, hence "1d 1h", and 11,220 are 3 × 3,600 + 7 × 60. The
        // smaller unit is shown even when it is zero, the seconds are dropped from one hour on,
        // and a time already past counts as zero.
        const char* shown;
    } cases[] = {{90'000, "1d 1h"}, {3'599, "59m 59s"}, {3'600, "1h 0m"},
                 {-1, "0m 0s"},     {11'220, "3h 7m"},  {0, "0m 0s"}};
    for (const auto& given : cases) {
        EXPECT_EQ(DateTimeExtensions::ToTimerString(given.seconds), given.shown) << given.seconds;
    }
}

TEST(SeasonConfig, DescriptionKeysTakeTheSingularForOneUnit) {
    EXPECT_EQ(ChallengesLocaUtil::GetChallengeLoca(true, ChallengeGoalType::PlayGames), "challenges.play.singular");
    EXPECT_EQ(ChallengesLocaUtil::GetChallengeLoca(false, ChallengeGoalType::PlayGames), "challenges.play.plural");
    // Jumps has a key without a singular or plural ending, even when the singular is asked for.
    EXPECT_EQ(ChallengesLocaUtil::GetChallengeLoca(true, ChallengeGoalType::Jumps), "challenges.jump");
}

TEST(SeasonConfig, APreviewedPieceGoesOnTheAvatarThatItFitsInTheSlotOfItsType) {
    // Returns the slugs worn in the named slot, or an empty list if the avatar has no such slot.
    const auto worn = [](const UserAvatar& avatar, const std::string& slot) {
        const auto found = std::ranges::find(avatar.customInfos.Infos, slot, &CustomItemInfo::Name);
        return found == avatar.customInfos.Infos.end() ? std::vector<std::string>{} : found->CurrentItemSlugs;
    };
    using Panel = ChallengesAvatarClothingPreviewUIPanel;
    // The order matters: the first character is the one used when there is no avatar to start
    // from.
    const std::vector<std::string> teens{"x_teen_boy", "x_teen_girl"};
    UserAvatar girl("x_teen_girl");
    // Gives the avatar something in the Armor slot, so the tests can tell whether a previewed
    // piece leaves it on or takes it off.
    std::ranges::find(girl.customInfos.Infos, "Armor", &CustomItemInfo::Name)->CurrentItemSlugs = {"x_tt_vest1"};

    const UserAvatar capped = Panel::DressForPreview(&girl, "x_tt_cap1", CustomItemType::Head, teens);
    EXPECT_EQ(capped.asset, "x_teen_girl") << "the user's own avatar, which the piece fits";
    EXPECT_EQ(worn(capped, "Head"), std::vector<std::string>{"x_tt_cap1"});
    EXPECT_EQ(worn(capped, "Armor"), std::vector<std::string>{"x_tt_vest1"});
    // A slot that the piece does not touch keeps what the user's avatar wears.
    EXPECT_EQ(worn(capped, "Legs"), worn(girl, "Legs"));

    // The list of fitting characters lacks x_teen_girl, so the preview starts afresh from
    // x_teen_boy and takes over none of the girl's clothes.
    const UserAvatar hooded = Panel::DressForPreview(&girl, "x_ttb_hoodie1", CustomItemType::Top, {"x_teen_boy"});
    EXPECT_EQ(hooded.asset, "x_teen_boy") << "the piece's first character, as the user's cannot wear it";
    EXPECT_EQ(worn(hooded, "Top"), std::vector<std::string>{"x_ttb_hoodie1"});
    EXPECT_EQ(worn(hooded, "Legs"), worn(UserAvatar("x_teen_boy"), "Legs")) << "in that character's own clothes";

    // The girl is in the list, so her avatar is kept, but a Top clears the vest that a Head piece
    // left in place.
    const UserAvatar topped = Panel::DressForPreview(&girl, "x_ttg_jacket1", CustomItemType::Top, teens);
    EXPECT_EQ(worn(topped, "Armor"), (std::vector<std::string>{"", ""})) << "a top shows without what goes over it";

    // Without an avatar the preview still works and uses the first fitting character.
    EXPECT_EQ(Panel::DressForPreview(nullptr, "x_tt_crown1", CustomItemType::Head, teens).asset, "x_teen_boy");
}

class Season : public testing::Test {
protected:
    Season()
        : season(std::make_shared<ActiveChallengesSeasonMasterConfig>(
              *ResourceSet::App().Load<ActiveChallengesSeasonMasterConfig>("config/challenges/season"))) {
        season->Init();
    }
    std::shared_ptr<ActiveChallengesSeasonMasterConfig> season;
};

TEST_F(Season, TheShippedSeasonDrawsLoginFirstAndNoGoalTwice) {
    EXPECT_EQ(season->SeasonName(), "1");
    EXPECT_EQ(season->SeasonEndDate().Calendar(TimeZone::Local).year, 2028);
    EXPECT_EQ(season->SeasonEndDate().Calendar(TimeZone::Local).second, 59);
    const auto& config = season->GetChallengesSeasonConfig();
    // The selection can differ from draw to draw, so the rules are checked over twenty of them.
    for (int draw = 0; draw < 20; ++draw) {
        const auto daily = config.GetNewChallenges(ChallengeDurationType::Daily);
        ASSERT_EQ(daily.size(), 3u);
        EXPECT_EQ(daily[0].ChallengeId.challengeId, "daily_login");
        std::set<ChallengeGoalType> goals;
        for (const auto& record : config.GetNewChallenges(ChallengeDurationType::Weekly)) {
            goals.insert(config.Find(record.ChallengeId)->challengeGoalType);
        }
        // Five different goals among the weekly challenges means that none was drawn twice.
        EXPECT_EQ(goals.size(), 5u);
        // Without a validated age, nobody is asked to comment.
        for (const auto& record : daily) {
            EXPECT_NE(config.Find(record.ChallengeId)->challengeGoalType, ChallengeGoalType::CommentOnGames);
        }
    }
    EXPECT_EQ(config.GetNewChallenges(ChallengeDurationType::Seasonal).size(), 5u);
}

TEST(SeasonConfig, ASeasonWrittenWithTheFormerNameOfTheMilestoneStillHasIt) {
    const auto files = ResourceSet::FromFiles(
        "old",
        {{"old_season.xml", R"(<ActiveChallengesSeasonMasterConfig><challengesSeasonConfig><challengeConfigurations>
                 <Item challengeGoalType="Kills"><seasonalChallengeConfig><challengeId challengeId="old_kills"/>
                 <goalTiers><Item amountToReach="5" seasonXpReward="200"/></goalTiers></seasonalChallengeConfig></Item>
                 </challengeConfigurations></challengesSeasonConfig></ActiveChallengesSeasonMasterConfig>)"}});
    const auto season = files->Load<ActiveChallengesSeasonMasterConfig>("old_season");
    season->Init();
    const auto drawn = season->GetChallengesSeasonConfig().GetNewChallenges(ChallengeDurationType::Seasonal);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].ChallengeId.challengeId, "old_kills");
    EXPECT_EQ(season->GetChallengesSeasonConfig().Find({"old_kills"})->goalTiers.at(0).seasonXpReward, 200);
}

TEST(SeasonStore, AStoredFileIsReadBackAtItsInstantAndWrittenAgainInTheSameForm) {
    const std::string records =
        R"({"ChallengesProgressionData":[{"ChallengeId":{"challengeId":"daily_login"},"Progress":1}])";
    const std::string written = records + R"(,"DailyResetDateTime":{"DateTime":"2025-03-01T09:30:00.1234560+01:00"})" +
                                R"(,"WeeklyResetDateTime":null})";
    const auto stored = ChallengesProgressionDataSerializer::FromText(written);
    ASSERT_TRUE(stored.dailyResetDateTime);
    EXPECT_FALSE(stored.weeklyResetDateTime);
    // 09:30 at an offset of one hour is 08:30 UTC. Times are compared by instant, so the different
    // offsets do not matter.
    const DateTime instant = *DateTime::Parse("2025-03-01T08:30:00.1234560+00:00");
    EXPECT_EQ(stored.dailyResetDateTime->Value(), instant);
    EXPECT_EQ(stored.dailyResetDateTime->CompareTo(SerializableDateTime::From(instant)), 0);
    // A date that is present sorts after an absent one.
    EXPECT_EQ(stored.dailyResetDateTime->CompareTo(std::nullopt), 1);
    // Written again in this machine's own offset, the same instant in the same members.
    EXPECT_EQ(ChallengesProgressionDataSerializer::ToText(stored),
              records + R"(,"DailyResetDateTime":{"DateTime":")" +
                  ChallengesProgressionDataSerializer::LocalIso(instant) + R"("},"WeeklyResetDateTime":null})");
}

TEST_F(Season, AnIdUsedTwiceIsAConfigurationError) {
    auto& goals = season->GetChallengesSeasonConfig().challengeConfigurations;
    // Gives two goals the same daily id. The change is noticed when Init runs again, which is why
    // the test calls it a second time.
    goals[1].dailyChallengeConfigs[0].challengeId = goals[0].dailyChallengeConfigs[0].challengeId;
    EXPECT_THROW(season->Init(), ConfigError);
}

/// Answers as the server would, or fails while `isDown`.
class FakeRequests : public IChallengesRequestHandler {
public:
    Task<Progression> AddChallengeSeasonProgression(int xp) override {
        // Recorded before the answer is known, so refused amounts appear in the list as well.
        sent.push_back(xp);
        // The size already includes this request, so 1 means the first one. A test that clears the
        // list makes the next request the first again, and so the slow one.
        const int wait = sent.size() == 1 ? firstAnswerFrames : 1;
        for (int frame = 0; frame < wait; ++frame) {
            co_await NextFrame();
        }
        // Read after the wait, so the state at the time of the answer decides. A refusal returns a
        // default Progression and leaves the total alone.
        if (isDown) {
            co_return Progression{};
        }
        total += xp;
        co_return Progression{true, total};
    }
    Task<bool> BuyChallengeSeasonPremiumPass() override { co_return !isDown; }
    Task<bool> UnlockAvatarItem(std::string) override { co_return !isDown; }

    bool isDown = false;
    int total = 0;
    int firstAnswerFrames = 1;  ///< A slow first answer, which later requests must not overtake.
    std::vector<int> sent;
};

class Store : public Season {
protected:
    Store() {
        // The current user is static, so the progression of an earlier test would otherwise show
        // up in this one.
        Authenticator::CurrentUser = {};
        // One seasonal challenge of two tiers to count on.
        auto& kills = season->GetChallengesSeasonConfig().challengeConfigurations;
        for (auto& goal : kills) {
            if (goal.challengeGoalType == ChallengeGoalType::Kills) {
                goal.seasonalChallengeConfigData.goalTiers = {{5, 200}, {10, 400}};
            }
        }
        // The tiers changed after the base class had called Init, so it has to run again on the
        // new values.
        season->Init();
    }

    // Starts a service on the test's own configuration and serializer. A second call in the same
    // test gets a new fake with an empty list, but finds the progress file of the first.
    std::unique_ptr<ChallengesService> Start() {
        auto fake = std::make_unique<FakeRequests>();
        // The service will own the fake, so this pointer is valid only as long as that service
        // lives, and it refers to the latest Start.
        requests = fake.get();
        // Set before the service is built, as it can send XP right at its start. Changing down
        // afterwards affects only the next Start.
        requests->isDown = down;
        requests->total = serverTotal;
        return std::make_unique<ChallengesService>(season, json, std::move(fake));
    }

    // Finds the record's index through the dictionary by id, since the position depends on the
    // stored blocks. Both uses of at() throw if the challenge or its record is absent.
    int KillProgress(ChallengesService& service) {
        return service.Writer()
            .Storage()
            .challengesProgressionData
            .at(service.Writer().Storage().ChallengesProgressionDataDict().at({"season1_kills"}))
            .Progress;
    }

    /// The app's serializer, counting what goes through it.
    struct CountingSerializer : ITavrikSerializer {
        void ReadInto(std::string_view text, RecordMember target) const override {
            ++reads;
            TavrikSerializer::Instance().ReadInto(text, target);
        }
        std::string WriteOut(RecordMember value, Formatting formatting) const override {
            ++writes;
            return TavrikSerializer::Instance().WriteOut(value, formatting);
        }
        // Mutable because the interface's methods are const, yet have to count.
        mutable int reads = 0;
        mutable int writes = 0;
    };

    // Shared by each Start of a test, so the counts add up over restarts.
    std::shared_ptr<CountingSerializer> json = std::make_shared<CountingSerializer>();
    FakeRequests* requests = nullptr;
    bool down = false;
    int serverTotal = 0;
};

TEST_F(Store, AFirstStartWritesDailyWeeklyAndSeasonalInBlocks) {
    const auto service = Start();
    const auto text = ReadFile(JoinPath(DataFolder(), "Challenges/Challenges_Progression_1.json"));
    const auto stored = ChallengesProgressionDataSerializer::FromText(text);
    // Three daily challenges, then five weekly and five seasonal ones.
    ASSERT_EQ(stored.challengesProgressionData.size(), 3u + 5u + 5u);
    EXPECT_EQ(stored.challengesProgressionData[0].ChallengeId.challengeId, "daily_login");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only there, so this checks how the text
    // begins.
    EXPECT_EQ(text.rfind("{\"ChallengesProgressionData\":[{\"ChallengeId\":{\"challengeId\":\"daily_login\"},", 0), 0u);
    EXPECT_TRUE(stored.dailyResetDateTime && stored.weeklyResetDateTime);
    const double daily = stored.dailyResetDateTime->Value() - DateTime::Now();
    // The first daily reset lies a whole day ahead; the five seconds allow for the time the start
    // took.
    EXPECT_NEAR(daily, 86400, 5);
}

TEST_F(Store, TheStoreIsReadAndWrittenByTheSerializerItWasHanded) {
    // Creates the service and destroys it at once, leaving the progress file for the second start
    // to read.
    Start().reset();
    EXPECT_GT(json->writes, 0);
    EXPECT_EQ(json->reads, 0) << "a first start has no file to read";
    // The temporary service lives until the end of this statement, long enough for the update.
    Start()->Writer().UpdateChallengeProgress(ChallengeGoalType::Kills, 1);
    EXPECT_GT(json->reads, 0);
}

TEST_F(Store, ACountCrossingTwoTiersCompletesBothInOrder) {
    const auto service = Start();
    auto& writer = service->Writer();
    writer.UpdateChallengeProgress(ChallengeGoalType::Kills, 4);
    // Four is below the first goal of 5, so nothing has been earned.
    EXPECT_TRUE(requests->sent.empty());
    // Brings the count from 4 to 11, past both 5 and 10, so one update earns 200 and 400 XP.
    writer.UpdateChallengeProgress(ChallengeGoalType::Kills, 7);
    // The daily kill challenge, if drawn, also completes: look only at the seasonal XP.
    ASSERT_TRUE(StepUntil([&] { return writer.Pending().empty(); }));
    EXPECT_EQ(KillProgress(*service), 11);
    EXPECT_EQ(std::ranges::count(requests->sent, 200), 1);
    EXPECT_EQ(std::ranges::count(requests->sent, 400), 1);
    writer.UpdateChallengeProgress(ChallengeGoalType::Kills, 1);
    EXPECT_EQ(KillProgress(*service), 12);
    // The count goes on to 12 after the last tier, but the tier is not paid a second time.
    EXPECT_EQ(std::ranges::count(requests->sent, 400), 1);
    // Falling back below the tier's start is refused.
    writer.UpdateChallengeProgress(ChallengeGoalType::Kills, -5);
    EXPECT_EQ(KillProgress(*service), 12);
    // The user's total comes from the answers, so it has to agree with the fake's.
    EXPECT_EQ(*Authenticator::CurrentUser.challengeSeasonProgression->progression, requests->total);
}

TEST_F(Store, TiersDoneTogetherAreSentOneAfterTheOtherAndTheirCardsKeepTheirOrder) {
    const auto service = Start();
    auto& writer = service->Writer();
    ASSERT_TRUE(StepUntil([&] { return writer.Pending().empty(); }));  // The first login's tier.
    writer.CompletedChallenges().clear();
    // Emptying the list makes the next request the first again, and that is the one that takes the
    // five frames set below.
    requests->sent.clear();
    requests->firstAnswerFrames = 5;
    const int before = requests->total;
    writer.UpdateChallengeProgress(ChallengeGoalType::Kills, 4);
    writer.UpdateChallengeProgress(ChallengeGoalType::Kills, 7);
    // The second update completes both tiers, yet only one request may be under way at a time.
    EXPECT_EQ(requests->sent.size(), 1u) << "the next waits for the slow answer";
    ASSERT_TRUE(StepUntil([&] { return writer.Pending().empty(); }));
    std::vector<int> seasonal;
    for (const ChallengeProgressionData& card : writer.CompletedChallenges()) {
        // A daily kill challenge may add cards of its own, so only the seasonal ones are compared.
        if (card.ChallengeId.challengeId == "season1_kills") {
            seasonal.push_back(card.Progress);
        }
    }
    EXPECT_EQ(seasonal, (std::vector<int>{4, 11})) << "the first tier's card, then the second's";
    // The two tiers give 200 + 400 = 600; a daily challenge completed by the same kills can add
    // more.
    EXPECT_GE(requests->total, before + 600);
    EXPECT_EQ(*Authenticator::CurrentUser.challengeSeasonProgression->progression, requests->total)
        << "no late answer puts the total back";
}

TEST_F(Store, XpThatTheServerRefusedIsSentAgainAtTheNextStartAndOnce) {
    down = true;
    {
        const auto service = Start();
        // Five kills complete the first tier, whose 200 XP the fake then refuses.
        service->Writer().UpdateChallengeProgress(ChallengeGoalType::Kills, 5);
        ASSERT_TRUE(StepUntil([&] { return !requests->sent.empty(); }));
        // The request has gone out but its answer takes a frame, so these steps let the refusal
        // arrive before the checks.
        StepFrames(3);
        // A tier gets its card only once the server has accepted its XP; until then it stays
        // pending.
        EXPECT_TRUE(service->Writer().CompletedChallenges().empty());
        EXPECT_FALSE(service->Writer().Pending().empty());
    }
    down = false;
    // The first service is gone, so both the count of 5 and the unpaid tier have to come from the
    // file.
    const auto service = Start();
    EXPECT_EQ(KillProgress(*service), 5);
    ASSERT_TRUE(StepUntil([&] { return service->Writer().Pending().empty(); }));
    // The new fake began with an empty list, so this is the repeated request alone.
    EXPECT_EQ(std::ranges::count(requests->sent, 200), 1);
    EXPECT_FALSE(service->Writer().CompletedChallenges().empty());
    // Further frames give a second sending the chance to show itself.
    StepFrames(3);
    EXPECT_EQ(std::ranges::count(requests->sent, 200), 1);
}

TEST_F(Store, ADamagedFileIsReportedAndReplacedByNewSets) {
    CreateFolder(JoinPath(DataFolder(), "Challenges"));
    // The text breaks off in the middle of a name and cannot be parsed.
    WriteFile(JoinPath(DataFolder(), "Challenges/Challenges_Progression_1.json"), "{\"Challenges");
    const auto service = Start();
    // A complete new draw of 3 + 5 + 5 challenges, which must also have replaced the broken file
    // on disk.
    EXPECT_EQ(service->Writer().Storage().challengesProgressionData.size(), 13u);
    EXPECT_NO_THROW(ChallengesProgressionDataSerializer::FromText(
        ReadFile(JoinPath(DataFolder(), "Challenges/Challenges_Progression_1.json"))));
}

TEST_F(Store, ADailyResetReplacesTheSetAndTellsTheScreens) {
    // Has to be set before Start, which calculates the first reset time from it.
    season->SetTimeInSecondsForDailyChallengeReset(2);
    const auto service = Start();
    // Static, so that the handler can set it without a capture and no reference to a local
    // variable stays with the broker after the test. It is cleared explicitly because a static
    // keeps its value if the test is run again.
    static bool refreshed;
    refreshed = false;
    MessageBroker::Instance().Subscribe<DailyChallengesRefreshedEvent>(
        Handler<const DailyChallengesRefreshedEvent&>([] { refreshed = true; }));
    const auto before = service->Writer().Storage().dailyResetDateTime;
    // Three seconds take the clock past the reset, which is due after two.
    DateTime::AdvanceClock(3);
    ASSERT_TRUE(StepUntil([&] { return refreshed; }, 10));
    EXPECT_GT(*service->Writer().Storage().dailyResetDateTime, *before);
    // Still 13, so the new daily set took the place of the old one and was not added to it.
    EXPECT_EQ(service->Writer().Storage().challengesProgressionData.size(), 13u);
}

TEST_F(Store, LoginCountsOncePerDay) {
    const auto service = Start();
    // The first record is the login challenge, since the daily block comes first and the login
    // leads it.
    const auto loginProgress = [&] { return service->Writer().Storage().challengesProgressionData[0].Progress; };
    MessageBroker::Instance().Publish(UserLoginEvent{});
    MessageBroker::Instance().Publish(UserLoginEvent{});
    EXPECT_EQ(loginProgress(), 1);
    // The stored date ends in the UTC mark, so it does not depend on the machine's time zone.
    EXPECT_EQ(Preferences::GetString("LastLoginDate").back(), 'Z');
}

TEST_F(Store, ClaimableRewardsCountReachedLevelsAndPremiumOnlyWithThePass) {
    const auto service = Start();
    // Only these three pieces are listed as items, which keeps the expected counts small.
    CustomItemList::GameItemsLookupTable = {{"x_tt_cap1", {.slug = "x_tt_cap1"}},
                                            {"x_ttb_hoodie1", {.slug = "x_ttb_hoodie1"}},
                                            {"x_tt_glasses1", {.slug = "x_tt_glasses1"}}};
    Authenticator::CurrentUser.challengeSeasonProgression = ChallengeSeasonProgression{.progression = 250};
    int count = 0;
    EXPECT_TRUE(service->AreThereAnyClaimableRewards(count));
    EXPECT_EQ(count, 2);  // Levels 1 and 3 are reached: the cap and the hoodie.
    EXPECT_TRUE(Await(service->BuyThePremiumPass()));
    service->AreThereAnyClaimableRewards(count);
    // With the pass the premium piece among the three, the glasses, counts as well.
    EXPECT_EQ(count, 3);
    // The table is static and would otherwise carry these items into later tests.
    CustomItemList::GameItemsLookupTable.clear();
}

TEST_F(Store, ASecondServiceLeavesTheFirstInPlace) {
    const auto first = Start();
    // Declared before the second service, so it is still in force while that one is created and
    // destroyed.
    ExpectedFailures failures;
    const ChallengesService second(season, std::make_shared<TavrikSerializer>());
    EXPECT_EQ(ChallengesService::Instance, first.get());
}

}  // namespace
}  // namespace tavrik
