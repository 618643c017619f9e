/*
 * Registers the queries and mutations through which a caller claims, buys and gives super likes,
 * buys asset packs and unlocks game elements. AddEconomySchema binds the names to handlers, which
 * share their state through SQL tables: balances and the free-claim clock in economyUsers, goods
 * as JSON text in catalogue, watched ads in adLoads. Coins are spent through Ledger::Spend, whose
 * false result stops the grant. Handlers check and charge first and grant afterwards, and a
 * Refusal thrown on the way ends the call.
 */
#include <fmt/format.h>

#include <set>

#include "engine/io/date_time.h"
#include "server/api/api.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/http/arguments.h"
#include "server/records/games.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

constexpr int64_t DayMs = 24 * 60 * 60 * 1000;
constexpr int64_t WeekMs = 7 * DayMs;
// 1970-01-01 was a Thursday; the first Monday after it began 4 days later.
constexpr int64_t FirstMondayMs = 4 * DayMs;
// Free super likes that ads may bring within one cooldown.
constexpr int64_t ClaimableWithAds = 2;
constexpr int64_t WatchedAdWindowMs = 10 * 60 * 1000;
constexpr const char* RewardedPlacement = "DefaultRewardedVideo";

// Takes off the time since the last Monday 00:00 UTC. For a `now` 12 days after 1970-01-01, (12 -
// 4) % 7 is 1, so the cycle began on day 11.
int64_t CycleStartOf(int64_t now) {
    return now - (now - FirstMondayMs) % WeekMs;
}

std::string IsoOf(int64_t milliseconds) {
    return DateTime::FromUnixMilliseconds(milliseconds).ToIso();
}

// Opens the wallet before reading, because callers take columns from the result with at() and
// update the same row without checking that it is there.
Json EconomyRecordOf(Call& call) {
    Ledger(call.sql, call.now).OpenWallet(call.userId);
    return call.sql.Row("SELECT * FROM economyUsers WHERE userId = ?", {call.userId});
}

Json ReadList(Call& call, const std::string& list) {
    Json records = Json::array();
    for (const Json& row : call.sql.Rows("SELECT record FROM catalogue WHERE list = ? ORDER BY position", {list})) {
        records.push_back(Json::parse(row.at("record").get_ref<const std::string&>()));
    }
    return records;
}

// Gives null for an id that the list lacks, which callers must test before they read fields.
Json CatalogueRecord(Call& call, const std::string& list, const std::string& id) {
    const Json row = call.sql.Row("SELECT record FROM catalogue WHERE list = ? AND id = ?", {list, id});
    return row.is_null() ? row : Json::parse(row.at("record").get_ref<const std::string&>());
}

// A rewarded ad of the caller's, watched to its end in the last 10 minutes, pays for one reward, and only once.
void UseWatchedAd(Call& call) {
    // The earliest finished ad still in the window goes first, as it is the next to expire. With
    // ads finished 9 and 2 minutes ago, the older one is spent and the other can still pay for a
    // second reward.
    const Json ad = call.sql.Value(
        "SELECT id FROM adLoads WHERE userId = ? AND placement = ? AND isRewarded = 1 AND countedAt IS NULL AND "
        "completedAt >= ? ORDER BY completedAt LIMIT 1",
        {call.userId, RewardedPlacement, call.now - WatchedAdWindowMs});
    if (ad.is_null()) {
        throw Refusal(Status::Unprocessable, "There is no watched ad to reward.");
    }
    call.sql.Run("UPDATE adLoads SET countedAt = ? WHERE id = ?", {call.now, ad});
}

// A cooldown brings one super like for nothing and up to two more for ads. A claim at noon sets
// the clock to noon the next day; two claims with ads then raise claimedFreeSuperLikes to 2, and a
// fourth claim before that noon is refused.
Json ClaimFreeSuperLike(Call& call, const Arguments&) {
    const Json record = EconomyRecordOf(call);
    const Json next = record.at("nextFreeSuperLike");
    // A null time means that no cooldown runs. The next one is measured from this claim, not from
    // the end of the last.
    if (next.is_null() || next.get<int64_t>() <= call.now) {
        call.sql.Run(
            "UPDATE economyUsers SET superLikes = superLikes + 1, claimedFreeSuperLikes = 0, "
            "nextFreeSuperLike = ? WHERE userId = ?",
            {call.now + DayMs, call.userId});
    } else if (record.at("claimedFreeSuperLikes").get<int64_t>() < ClaimableWithAds) {
        // Throws when no ad qualifies, so it must come before the grant.
        UseWatchedAd(call);
        call.sql.Run(
            "UPDATE economyUsers SET superLikes = superLikes + 1, "
            "claimedFreeSuperLikes = claimedFreeSuperLikes + 1 WHERE userId = ?",
            {call.userId});
    } else {
        throw Refusal(Status::Unprocessable, "There is no free super like to claim yet.");
    }
    return {{"user", FindUser(call.sql, call.userId)}};
}

// The transaction id makes a purchase repeatable: the same id from the same user for the same
// package is answered without a second charge, while other details under that id are a conflict.
Json BuySuperLikePackage(Call& call, const Arguments& arguments) {
    const std::string transactionId = CheckLength(arguments.RequiredText("transactionId"), "transactionId", 1, 128);
    const std::string packageId = arguments.RequiredText("superLikePackageId");
    EconomyRecordOf(call);
    // Looked up before the catalogue, so that a retry still succeeds once the package has left the
    // sale.
    const Json earlier =
        call.sql.Row("SELECT userId, packageId FROM superLikePurchases WHERE transactionId = ?", {transactionId});
    if (!earlier.is_null()) {
        if (earlier.at("userId") != call.userId || earlier.at("packageId") != packageId) {
            throw Refusal(Status::Conflict, "This purchase was already made with other details.");
        }
        return {{"user", FindUser(call.sql, call.userId)}};
    }
    const Json package = CatalogueRecord(call, "superLikePackages", packageId);
    // A record that does not mention `available` counts as on sale, as in the superLikePackages
    // query.
    if (package.is_null() || !package.value("available", true)) {
        throw Refusal(Status::Unprocessable, "There is no such super-like package on sale.");
    }
    if (!Ledger(call.sql, call.now)
             .Spend(call.userId, StoreAccount, package.at("cost").get<int64_t>(), "super-likes", transactionId)) {
        throw Refusal(Status::Unprocessable, "You do not have enough coins.");
    }
    call.sql.Run("INSERT INTO superLikePurchases VALUES (?, ?, ?, ?)",
                 {transactionId, call.userId, packageId, call.now});
    call.sql.Run("UPDATE economyUsers SET superLikes = superLikes + ? WHERE userId = ?",
                 {package.at("superLikes"), call.userId});
    return {{"user", FindUser(call.sql, call.userId)}};
}

Json UseSuperLike(Call& call, const Arguments& arguments) {
    const int64_t count = arguments.Number("superLikes");
    const Json game = RequireGame(call.sql, arguments.RequiredText("gameId"));
    // A negative count would pass the balance check below and, being subtracted, raise the
    // balance: with 5 left, -3 would give 8.
    if (count < 1) {
        throw Refusal(Status::Unprocessable, "\"superLikes\" must be at least 1.");
    }
    const Json record = EconomyRecordOf(call);
    if (record.at("superLikes").get<int64_t>() < count) {
        throw Refusal(Status::Unprocessable, "You do not have that many super likes.");
    }
    const std::string gameId = game.at("id");
    call.sql.Run("UPDATE economyUsers SET superLikes = superLikes - ? WHERE userId = ?", {count, call.userId});
    // Must come before the update of games, whose sum over superLikesGiven has to include this
    // gift.
    call.sql.Run("INSERT INTO superLikesGiven (userId, gameId, superLikes, givenAt) VALUES (?, ?, ?, ?)",
                 {call.userId, gameId, count, call.now});
    // The total is increased, but the cycle's figure is summed anew from the gifts since Monday. A
    // game given 9 last week and 2 now, as its first this week, ends at 2 and not 11.
    call.sql.Run(
        "UPDATE games SET superLikes = superLikes + ?, superLikesThisCycle = (SELECT sum(superLikes) FROM "
        "superLikesGiven WHERE gameId = ? AND givenAt >= ?) WHERE id = ?",
        {count, gameId, CycleStartOf(call.now), gameId});
    return {{"user", FindUser(call.sql, call.userId)}, {"game", FindGame(call.sql, gameId)}};
}

Json ListMostSuperLikedGames(Call& call, const Arguments& arguments) {
    const Page page(arguments);
    const int64_t start = CycleStartOf(call.now);
    Json games = Json::array();
    // Ranks by the gifts themselves. Equal sums are ordered by their smallest `number`, which
    // keeps the order steady from page to page.
    for (const Json& row : call.sql.Rows("SELECT gameId, sum(superLikes) AS count FROM superLikesGiven "
                                         "WHERE givenAt >= ? GROUP BY gameId ORDER BY count DESC, min(number) "
                                         "LIMIT ? OFFSET ?",
                                         {start, page.limit, page.offset})) {
        Json game = FindGame(call.sql, row.at("gameId"));
        // A row without a game is dropped after paging, so a page can hold fewer games than its
        // limit.
        if (!game.is_null()) {
            game["superLikesThisCycle"] = row.at("count");
            games.push_back(std::move(game));
        }
    }
    return {{"games", games}, {"nextReset", IsoOf(start + WeekMs)}};
}

// A pack that the user owns already is answered as bought, and costs nothing again.
Json BuyAssetPack(Call& call, const Arguments& arguments) {
    const std::string packId = arguments.RequiredText("assetPackId");
    const Json pack = CatalogueRecord(call, "packs", packId);
    if (pack.is_null()) {
        throw Refusal(Status::NotFound, "There is no such asset pack.");
    }
    const bool isOwned =
        !call.sql.Value("SELECT 1 FROM ownedPacks WHERE userId = ? AND packId = ?", {call.userId, packId}).is_null();
    bool success = isOwned;
    if (!isOwned) {
        Ledger ledger(call.sql, call.now);
        ledger.OpenWallet(call.userId);
        // Unlike in BuySuperLikePackage, a failed payment is no Refusal here: `success` is false
        // and the list of elements comes back empty. A pack without a cost is charged 0.
        success = ledger.Spend(call.userId, StoreAccount, pack.value("cost", 0), "asset-pack", packId);
        if (success) {
            call.sql.Run("INSERT INTO ownedPacks VALUES (?, ?, ?)", {call.userId, packId, call.now});
        }
    }
    return {{"assetPackId", packId},
            {"success", success},
            {"ownedGameElements", success ? pack.value("gameElements", Json::array()) : Json::array()}};
}

// Joins the elements of owned packs, in the order of buying, with those unlocked singly. `seen`
// keeps the first of each id, so an element found in two packs appears once, at its earliest
// place.
Json UnlockedGameElements(Call& call, const Arguments&) {
    Json elements = Json::array();
    std::set<std::string> seen;
    const auto add = [&](const Json& element) {
        if (seen.insert(element.at("id").get<std::string>()).second) {
            elements.push_back(element);
        }
    };
    for (const Json& row :
         call.sql.Rows("SELECT packId FROM ownedPacks WHERE userId = ? ORDER BY boughtAt", {call.userId})) {
        const Json pack = CatalogueRecord(call, "packs", row.at("packId"));
        for (const Json& element : pack.is_null() ? Json::array() : pack.value("gameElements", Json::array())) {
            add(element);
        }
    }
    for (const Json& row :
         call.sql.Rows("SELECT elementId FROM unlockedElements WHERE userId = ? ORDER BY unlockedAt", {call.userId})) {
        const Json element = CatalogueRecord(call, "elements", row.at("elementId"));
        if (!element.is_null()) {
            add(element);
        }
    }
    return elements;
}

Json ClaimGameElementWithAds(Call& call, const Arguments& arguments) {
    const std::string elementId = arguments.RequiredText("gameElementId");
    const Json element = CatalogueRecord(call, "elements", elementId);
    if (element.is_null() || !element.value("isClaimableWithAds", false)) {
        throw Refusal(Status::Unprocessable, "This element is not unlocked with ads.");
    }
    // An element unlocked before costs no second ad. For a new one, UseWatchedAd throws before the
    // insert when there is no ad to use.
    if (call.sql.Value("SELECT 1 FROM unlockedElements WHERE userId = ? AND elementId = ?", {call.userId, elementId})
            .is_null()) {
        UseWatchedAd(call);
    }
    call.sql.Run("INSERT OR IGNORE INTO unlockedElements VALUES (?, ?, ?)", {call.userId, elementId, call.now});
    return {{"gameElementId", elementId}};
}

// The super-like figures are the user's own, as the coins are.
void AddSuperLikeFields(Schema& schema) {
    // Builds the resolver for one column. The resolver keeps the bare pointer, so `column` must
    // outlive the schema, as a string literal does.
    const auto own = [](const char* column, bool isTime) {
        return [column, isTime](Call& call, const Json& user) -> Json {
            if (user.at("id") != call.userId) {
                return nullptr;
            }
            // Reads without opening a wallet, so a user who has no row yet gets null.
            const Json record = call.sql.Row("SELECT * FROM economyUsers WHERE userId = ?", {call.userId});
            const Json value = record.is_null() ? Json() : record.at(column);
            if (isTime) {
                return value.is_null() ? value : Json(IsoOf(value.get<int64_t>()));
            }
            return value;
        };
    };
    schema.AddField("User", "superLikes", "Int", own("superLikes", false));
    schema.AddField("User", "claimedFreeSuperLikes", "Int", own("claimedFreeSuperLikes", false));
    schema.AddField("User", "nextFreeSuperLike", "OptionalText", own("nextFreeSuperLike", true));
    // The fixed limit of one cooldown, not what is left of it.
    schema.AddField("User", "claimableFreeSuperLikes", "Int", [](Call& call, const Json& user) -> Json {
        return user.at("id") == call.userId ? Json(ClaimableWithAds) : Json();
    });
}

}  // namespace

void AddEconomySchema(Schema& schema) {
    AddSuperLikeFields(schema);
    schema.AddType("SuperLikePackage", "id cost:Int available:Boolean superLikes:Int");
    schema.AddType("SuperLikePayload", "user:User game:Game");
    schema.AddType("SuperLikedGames", "games:Game nextReset");
    schema.AddType("AssetPackPurchase", "assetPackId success:Boolean ownedGameElements:Element");
    schema.AddType("ElementClaim", "gameElementId");
    schema.AddQuery("superLikePackages", "limit offset", "SuperLikePackage", [](Call& call, const Arguments& given) {
        const Page page(given);
        Json packages = Json::array();
        // The whole list is read and then paged in memory: with 5 packages, offset 3 and limit 10
        // give indexes 3 and 4, and an offset past the end gives an empty array.
        const Json all = ReadList(call, "superLikePackages");
        for (int64_t index = page.offset; index < static_cast<int64_t>(all.size()) && index < page.offset + page.limit;
             ++index) {
            Json package = all.at(index);
            package["available"] = package.value("available", true);
            packages.push_back(std::move(package));
        }
        return packages;
    });
    schema.AddQuery("listMostSuperLikedGames", "limit offset", "SuperLikedGames", ListMostSuperLikedGames);
    schema.AddQuery("unlockedGameElements", "", "Element", UnlockedGameElements);
    schema.AddMutation("claimFreeSuperLike", "", "SuperLikePayload", ClaimFreeSuperLike);
    schema.AddMutation("buySuperLikePackage", "transactionId superLikePackageId", "SuperLikePayload",
                       BuySuperLikePackage);
    schema.AddMutation("useSuperLike", "gameId superLikes", "SuperLikePayload", UseSuperLike);
    schema.AddMutation("buyAssetPack", "assetPackId", "AssetPackPurchase", BuyAssetPack);
    schema.AddMutation("claimGameElementWithAds", "gameElementId", "ElementClaim", ClaimGameElementWithAds);
}

}  // namespace tavrik::server
