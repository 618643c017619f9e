#include <fmt/format.h>

#include "server/api/api.h"
#include "server/auth/secrets.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/http/arguments.h"
#include "server/http/router.h"

namespace tavrik::server {
namespace {

// The ads stand-in. A load is told the user's metadata and consent and gets a 15-second ad, or no fill when whoever
// runs the server has turned filling off or the user has had their placement's cap; the app reports when the ad was
// watched to the end.

constexpr int AdSeconds = 15;
constexpr int64_t AdViewWindowMs = 10 * 60 * 1000;
constexpr const char* CreatorAdsPlacement = "CreatorAds";

bool IsFilling(SqlConnection& sql) {
    return sql.Value("SELECT value FROM settings WHERE name = 'adFill'") != "off";
}

// A placement's record as the caller sees it: what it rewards, its cap, and how many ads they were handed in the cap's
// current period.
Json PlacementRecord(SqlConnection& sql, const Json& placement, const std::string& userId, int64_t now) {
    const int64_t periodMinutes = placement.at("capPeriodMinutes");
    const int64_t shown =
        sql.Value("SELECT count(*) FROM adLoads WHERE userId = ? AND placement = ? AND isFilled = 1 AND loadedAt > ?",
                  {userId, placement.at("name"), now - periodMinutes * 60 * 1000});
    const bool hasCap = !placement.at("capLimit").is_null();
    return {{"name", placement.at("name")},
            {"rewardName", placement.at("rewardName")},
            {"rewardAmount", placement.at("rewardAmount")},
            {"capLimit", hasCap ? placement.at("capLimit") : Json(0)},
            {"capPeriodMinutes", periodMinutes},
            {"shown", shown},
            {"isCapped", hasCap && shown >= placement.at("capLimit").get<int64_t>()}};
}

Response ListPlacements(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Read();
    const Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    Json placements = Json::array();
    for (const Json& placement : call.sql.Rows("SELECT * FROM adPlacements ORDER BY name")) {
        placements.push_back(PlacementRecord(call.sql, placement, call.userId, call.now));
    }
    return JsonResponse({{"placements", placements}});
}

// A capped placement gets no ad until its period lets one more through.
Response LoadAd(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const std::string placement = CheckLength(Arguments(body).RequiredText("placement"), "placement", 1, 64);
    const std::string details = CheckLength(body.dump(), "the request", 0, 4096);
    Transaction transaction = backend.store.Write();
    const Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    const Json record = call.sql.Row("SELECT * FROM adPlacements WHERE name = ?", {placement});
    const bool isCapped = !record.is_null() && PlacementRecord(call.sql, record, call.userId, call.now).at("isCapped");
    const bool isFilled = !isCapped && IsFilling(call.sql);
    const std::string id = NewId();
    call.sql.Run("INSERT INTO adLoads (id, userId, placement, details, isFilled, loadedAt) VALUES (?, ?, ?, ?, ?, ?)",
                 {id, call.userId, placement, details, isFilled, call.now});
    Json answer = isFilled ? Json{{"filled", true}, {"adId", id}, {"durationSeconds", AdSeconds}}
                           : Json{{"filled", false}, {"capped", isCapped}};
    if (!record.is_null()) {
        answer["placementInfo"] = PlacementRecord(call.sql, record, call.userId, call.now);
    }
    transaction.Commit();
    return JsonResponse(answer);
}

Response CompleteAd(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const bool isRewarded = Arguments(body).Flag("rewarded");
    Transaction transaction = backend.store.Write();
    const Call call(backend, transaction, request.BearerToken());
    call.RequireUser();
    const Json load = call.sql.Row("SELECT * FROM adLoads WHERE id = ?", {request.tail});
    if (load.is_null() || load.at("isFilled") == 0) {
        throw Refusal(Status::NotFound, "There is no such ad.");
    }
    call.RequireOwner(load.at("userId"));
    // An ad is rewarded only when it has been on screen for its whole length.
    const bool hasPlayed = call.now - load.at("loadedAt").get<int64_t>() >= AdSeconds * 1000;
    call.sql.Run("UPDATE adLoads SET completedAt = coalesce(completedAt, ?), isRewarded = ? WHERE id = ?",
                 {call.now, isRewarded && hasPlayed, request.tail});
    transaction.Commit();
    return JsonResponse({{"adId", request.tail}, {"rewarded", isRewarded && hasPlayed}});
}

// Counts once against a rewarded creator ad of the caller's in the last 10 minutes; each tenth view of a creator's
// games pays them.
Response CountAdView(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments arguments(body);
    const std::string creatorId = arguments.RequiredText("creatorUserId");
    const std::string gameId = arguments.RequiredText("gameId");
    Transaction transaction = backend.store.Write();
    Call call(backend, transaction, request.BearerToken());
    call.RequireGoodStanding();
    if (call.sql.Value("SELECT userId FROM games WHERE id = ?", {gameId}) != creatorId) {
        throw Refusal(Status::Unprocessable, "\"creatorUserId\" must be the creator of the game.");
    }
    const Json ad = call.sql.Value(
        "SELECT id FROM adLoads WHERE userId = ? AND placement = ? AND isRewarded = 1 AND countedAt IS NULL AND "
        "completedAt >= ? ORDER BY completedAt LIMIT 1",
        {call.userId, CreatorAdsPlacement, call.now - AdViewWindowMs});
    if (ad.is_null()) {
        throw Refusal(Status::Unprocessable, "There is no watched ad to count.");
    }
    call.sql.Run("UPDATE adLoads SET countedAt = ? WHERE id = ?", {call.now, ad});
    call.sql.Run("INSERT INTO adViews (userId, creatorId, gameId, sourceId, viewedAt) VALUES (?, ?, ?, ?, ?)",
                 {call.userId, creatorId, gameId, arguments.Text("sourceId"), call.now});
    const int64_t views = call.sql.Value("SELECT count(*) FROM adViews WHERE creatorId = ?", {creatorId});
    if (views % AdViewsPerReward == 0) {
        Ledger(call.sql, call.now)
            .Credit(AdsAccount, creatorId, CoinsPerAdReward, Purse::Convertible, "ad-views", gameId);
    }
    transaction.Commit();
    return JsonResponse({{"counted", true}});
}

}  // namespace

void AddAdRoutes(Router& router) {
    router.Add("GET", "/ads/v1/placements", ListPlacements);
    router.Add("POST", "/ads/v1/loads", LoadAd);
    router.Add("POST", "/ads/v1/loads/*", CompleteAd);
    router.Add("POST", "/economy/v1/ads/in-game-ad-views", CountAdView);
}

}  // namespace tavrik::server
