/*
 * Turns the season's XML into the Json that Catalogue stores under "season", and checks it on the
 * way. The constructor parses the text; Read then walks the challenges first and the reward track
 * second. The two share little: ids keeps challenge ids unique across goals, and largestTierXp is
 * raised by ReadChallenge and copied out by Read. A broken rule ends in Fail, which throws, so a
 * season comes back whole or not at all. Absent elements do not fail by themselves: pugixml gives
 * empty nodes and default values, which the checks then judge.
 */
#include "tools/bake/library/season.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <set>

#include "engine/io/json.h"
#include "tools/bake/sources.h"

namespace tavrik::bake {
namespace {

// Keeps references to the text and the assets, so both must outlive it. One object serves one
// Read, since ids and largestTierXp are not reset.
class SeasonReader {
public:
    SeasonReader(const std::string& xml, const std::vector<Asset>& assets) : xml(xml), assets(assets) {
        // load_buffer parses a copy and leaves xml as it was, so the offsets of errors and nodes
        // can still be counted in it.
        const auto parsed = document.load_buffer(xml.data(), xml.size());
        if (!parsed) {
            Fail(parsed.offset, parsed.description());
        }
    }

    Json Read() {
        const pugi::xml_node root = document.child("ActiveChallengesSeasonMasterConfig");
        if (!root) {
            Fail(0, "the root must be an ActiveChallengesSeasonMasterConfig");
        }
        Json season{{"name", root.attribute("seasonName").as_string("1")},
                    {"passPrice", root.attribute("premiumPassCoinsCost").as_int(500)}};
        // This must run before the next line, because largestTierXp stays 0 until the challenges
        // have been read.
        ReadGoals(root.child("challengesSeasonConfig"));
        season["largestTierXp"] = largestTierXp;
        const pugi::xml_node rewards = root.child("seasonalRewardsConfig");
        season["increment"] = rewards.attribute("maxLevelProgressionIncrement").as_int(500);
        season["track"] = ReadTrack(rewards);
        // These items are only checked against the library; they add nothing to the result.
        for (const pugi::xml_node slot :
             root.child("challengesPurchasePremiumPassAvatarConfig").child("customInfosToEquip").children("Item")) {
            RequireItem(slot, slot.attribute("slug").as_string());
        }
        return season;
    }

private:
    [[noreturn]] void Fail(ptrdiff_t offset, const std::string& message) const {
        const auto line = 1 + std::count(xml.begin(), xml.begin() + std::clamp<ptrdiff_t>(offset, 0, xml.size()), '\n');
        throw RecipeError(fmt::format("{}:{}: {}", SeasonFile, line, message));
    }
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& message) const {
        Fail(node.offset_debug(), message);
    }

    void ReadChallenge(const pugi::xml_node& challenge) {
        const std::string id = challenge.child("challengeId").attribute("challengeId").as_string();
        if (id.empty() || id == "INVALID") {
            Fail(challenge, "a challenge needs an id");
        }
        // The set spans the whole season, so a daily and a weekly challenge of different goals
        // cannot share an id either.
        if (!ids.insert(id).second) {
            Fail(challenge, "the challenge id '" + id + "' is used twice");
        }
        // Starting at 0 makes one comparison do two checks: the first amount must be above 0 and
        // each later one above the last. Amounts of 5, 10, 10 fail at the third tier.
        int previous = 0;
        bool any = false;
        for (const pugi::xml_node tier : challenge.child("goalTiers").children("Item")) {
            const int amount = tier.attribute("amountToReach").as_int();
            const int xp = tier.attribute("seasonXpReward").as_int();
            if (amount <= previous) {
                Fail(tier, "the tiers of '" + id + "' must rise, each above 0");
            }
            if (xp < 1) {
                Fail(tier, "a tier of '" + id + "' pays no XP");
            }
            previous = amount;
            largestTierXp = std::max(largestTierXp, xp);
            any = true;
        }
        if (!any) {
            Fail(challenge, "the challenge '" + id + "' has no tiers");
        }
    }

    void ReadGoals(const pugi::xml_node& config) {
        // The pools count goals, not challenges: a goal with four daily challenges adds 1 to
        // dailyPool.
        const int dailyCount = config.attribute("dailyChallengeCount").as_int(3);
        const int weeklyCount = config.attribute("weeklyChallengeCount").as_int(5);
        int logins = 0, dailyPool = 0, weeklyPool = 0;
        std::set<std::string> goals;
        for (const pugi::xml_node goal : config.child("challengeConfigurations").children("Item")) {
            const std::string type = goal.attribute("challengeGoalType").as_string();
            if (!goals.insert(type).second) {
                Fail(goal, "the goal " + type + " is listed twice");
            }
            const auto daily = goal.child("dailyChallengeConfigs").children("Item");
            const auto weekly = goal.child("weeklyChallengeConfigs").children("Item");
            for (const pugi::xml_node challenge : daily) {
                ReadChallenge(challenge);
            }
            for (const pugi::xml_node challenge : weekly) {
                ReadChallenge(challenge);
            }
            const pugi::xml_node seasonal = goal.child("seasonalChallengeConfigData");
            // An absent or INVALID id here means that the goal has no seasonal challenge. In the
            // daily and weekly lists the same id is an error, raised by ReadChallenge.
            if (const std::string id = seasonal.child("challengeId").attribute("challengeId").as_string();
                !id.empty() && id != "INVALID") {
                ReadChallenge(seasonal);
            }
            const bool hasDaily = daily.begin() != daily.end();
            if (type == "Login") {
                ++logins;
                if (!hasDaily) {
                    Fail(goal, "the login goal needs a daily challenge");
                }
            } else if (type != "CommentOnGames") {
                // Comments leave the pool when the age is not known, so they are not counted on.
                dailyPool += hasDaily ? 1 : 0;
            }
            // Unlike in the daily pool, the login goal counts here if it has a weekly challenge.
            weeklyPool += weekly.begin() != weekly.end() && type != "CommentOnGames" ? 1 : 0;
        }
        if (logins != 1) {
            Fail(config, "the season needs exactly one login goal");
        }
        // The login takes one place of the daily set, so the default of 3 needs two other goals
        // with a daily challenge.
        if (dailyPool < dailyCount - 1) {
            Fail(config, fmt::format("a daily set of {} needs {} goals besides the login", dailyCount, dailyCount - 1));
        }
        if (weeklyPool < weeklyCount) {
            Fail(config, fmt::format("a weekly set of {} needs as many goals", weeklyCount));
        }
    }

    // Being in the library is not enough: a reward must be an asset that carries item data.
    void RequireItem(const pugi::xml_node& node, const std::string& slug) const {
        const auto found = std::ranges::find(assets, slug, &Asset::slug);
        if (found == assets.end() || !found->item) {
            Fail(node, "the reward '" + slug + "' is not an item of the library");
        }
    }

    // Gives the slugs of one side of a level, free or premium: none, one or two. A reward of
    // another type than AvatarClothing is passed over without an error, so an empty list is a
    // valid result.
    Json Slugs(const pugi::xml_node& level, const char* main, const char* flag, const char* additional) const {
        Json slugs = Json::array();
        const auto add = [&](const pugi::xml_node& reward) {
            if (reward &&
                std::string_view(reward.attribute("seasonRewardType").as_string("None")) == "AvatarClothing") {
                const std::string slug = reward.attribute("rewardSlug").as_string();
                RequireItem(reward, slug);
                slugs.push_back(slug);
            }
        };
        add(level.child(main));
        // The additional reward counts only when its flag is set, even if its element is filled
        // in.
        if (level.attribute(flag).as_bool()) {
            add(level.child(additional));
        }
        return slugs;
    }

    Json ReadTrack(const pugi::xml_node& rewards) const {
        Json track = Json::array();
        // Starting at -1 lets the first level stand at 0 XP, while a second level at 0 fails.
        int previous = -1;
        for (const pugi::xml_node level : rewards.child("rewardGoals").children("Item")) {
            const int xp = level.attribute("xpToReach").as_int();
            if (xp <= previous) {
                Fail(level, "the reward levels' XP must rise");
            }
            previous = xp;
            track.push_back(
                {{"xpToReach", xp},
                 {"free", Slugs(level, "freeRewardDataSlug", "hasAdditionalFreeReward", "additionalFreeReward")},
                 {"premium",
                  Slugs(level, "premiumRewardDataSlug", "hasAdditionalPremiumReward", "additionalPremiumReward")}});
        }
        return track;
    }

    const std::string& xml;
    const std::vector<Asset>& assets;
    pugi::xml_document document;
    std::set<std::string> ids;
    int largestTierXp = 0;
};

}  // namespace

Json SeasonEntry(const std::string& xml, const std::vector<Asset>& assets) {
    // The reader lives to the end of this statement and the Json is returned by value, so nothing
    // refers to it afterwards.
    return SeasonReader(xml, assets).Read();
}

}  // namespace tavrik::bake
