/*
 * Runs the super-likes operations: each sends a GraphQL query or mutation and ends as a request
 * object carrying a status and, after a failure, the exception. A service method fills in a
 * request and gives it to Run, which marks it pending, awaits a worker and then calls the handler.
 * The workers are, or wrap, the SuperLikesQueryHandler functions, which write new balances into
 * Authenticator::CurrentUser and then publish a message. The service itself keeps just the last
 * claim time, also stored in the preferences, and the time of the next cycle reset.
 */
#include "economy/super_likes/super_likes_service.h"

#include <cmath>

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_time.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/preferences.h"

namespace tavrik {

namespace {

/// An answer that lacks the operation's data is a refusal: its errors say why.
GraphAnswer Require(const GraphAnswer& answer, const std::string& path) {
    // The callers run this inside their try blocks, so the throw ends in their catch, where Fail
    // stores it in the request. An answer that is there but lacks the path gives its errors as the
    // reason; an empty answer has none to give.
    const GraphAnswer part = answer.At(path);
    if (!part) {
        throw std::runtime_error(answer ? "The answer has no " + path + ": " + answer.Errors()
                                        : "The backend gave no answer.");
    }
    return part;
}

// Call this from within a catch block: std::current_exception() is null elsewhere. The exception
// is stored before the log line is built, because ErrorMessage reads it from the request.
void Fail(RemoteRequest& request, const char* operation) {
    request.Status = RequestStatus::UnknownError;
    request.Exception = std::current_exception();
    Logging::LogError(std::string(operation) + " api request failed " + request.ErrorMessage());
}

/// Runs a worker for the request, and tells the handler once it has ended, however it ended.
template <class Request, class Worker>
Task<Request> Run(Request request, Worker worker, RemoteRequestHandler<Request> handler) {
    request.Status = RequestStatus::Pending;
    try {
        // The worker gets a copy. If it throws, nothing is assigned, and the request keeps its id
        // and input for the handler.
        request = co_await worker(request);
    } catch (const TaskCancelled&) {
        // Cancellation is not recorded as a failure of the request: it goes on to the awaiting
        // code and skips the handler call below.
        throw;
    } catch (const std::exception&) {
        request.Status = RequestStatus::UnknownError;
        request.Exception = std::current_exception();
    }
    handler(request);
    co_return request;
}

}  // namespace

// Shows the two largest units that matter and drops the rest. For 93784 seconds, days is 1 and
// hours is 26 % 24 = 2, which gives "1d 2h"; the 3 minutes and 4 seconds are left out.
std::string ToTimerString(double seconds) {
    // Without this, -0.5 would be floored to -1 and shown as "0m -1s".
    if (seconds < 0) {
        return "0m 0s";
    }
    const auto whole = static_cast<long long>(std::floor(seconds));
    const long long days = whole / 86400;
    const long long hours = whole / 3600 % 24;
    const long long minutes = whole / 60 % 60;
    if (days >= 1) {
        return std::to_string(days) + "d " + std::to_string(hours) + "h";
    }
    // The whole span is tested here: 3599.9 is floored to 3599 and reads "59m 59s", while 3600
    // goes on to "1h 0m".
    if (whole < 3600) {
        return std::to_string(minutes) + "m " + std::to_string(whole % 60) + "s";
    }
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

std::string RemoteRequest::ErrorMessage() const {
    if (!Exception) {
        return {};
    }
    // An exception_ptr gives no access to its text, so the exception is thrown again and caught
    // here. The last catch takes whatever does not derive from std::exception.
    try {
        std::rethrow_exception(Exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

Task<FetchSuperLikePackagesRequest> SuperLikesQueryHandler::FetchSuperLikePackages(
    FetchSuperLikePackagesRequest request) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery(
            "superLikePackages", {{"limit", request.Limit}, {"offset", request.Offset}});
        const GraphAnswer list = Require(answer, "data.superLikePackages");
        // The old list goes only once the answer is known to hold a new one.
        request.Response.Packages.clear();
        for (const GraphAnswer& item : list.Items()) {
            request.Response.Packages.push_back({.Id = item.Get<std::string>("id"),
                                                 .IsAvailable = item.Get<bool>("available"),
                                                 .SuperLikesAmount = item.Get<int>("superLikes"),
                                                 .CostCoins = item.Get<int>("cost")});
        }
        // Set after the last item has been read, so an exception while reading one ends in Fail
        // and not in Success.
        request.Status = RequestStatus::Success;
    } catch (const std::exception&) {
        Fail(request, "superLikePackages");
    }
    co_return request;
}

Task<ClaimFreeSuperLikeRequest> SuperLikesQueryHandler::ClaimFreeSuperLike(ClaimFreeSuperLikeRequest request) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostMutation("claimFreeSuperLike");
        const GraphAnswer user = Require(answer, "data.claimFreeSuperLike.user");
        UserData& record = Authenticator::CurrentUser;
        record.superLikes = user.Get<int>("superLikes");
        // This time may be empty, which RemainingFreeSuperLikeCooldown counts as no wait at all.
        record.nextFreeSuperLike = user.Find<DateTime>("nextFreeSuperLike");
        record.claimableFreeSuperLikes = user.Find<int>("claimableFreeSuperLikes");
        record.claimedFreeSuperLikes = user.Find<int>("claimedFreeSuperLikes");
        // Published after the record is filled, since the message carries no count and a
        // subscriber has to read it from the record.
        MessageBroker::Instance().Publish(SuperLikesCountChanged{});
        request.PurchaseStatus = PurchaseStatus::Success;
        request.Status = RequestStatus::Success;
    } catch (const std::exception&) {
        Fail(request, "claimFreeSuperLike");
        request.PurchaseStatus = PurchaseStatus::NotAllowed;
    }
    co_return request;
}

Task<PurchasePackageRequest> SuperLikesQueryHandler::PurchaseSuperLikesPackage(PurchasePackageRequest request) {
    try {
        // The request's own Guid serves as the transaction id. TryPurchasePackage builds a new
        // request for each call, so two purchases of the same package have different ids.
        const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
            "buySuperLikePackage",
            {{"transactionId", request.Id.ToText()}, {"superLikePackageId", request.Package.Id}});
        Authenticator::CurrentUser.superLikes = Require(answer, "data.buySuperLikePackage.user").Get<int>("superLikes");
        MessageBroker::Instance().Publish(SuperLikesCountChanged{});
        request.PurchaseStatus = PurchaseStatus::Success;
        request.Status = RequestStatus::Success;
        if (const auto economy = EconomyService::Instance()) {
            // The coins have just changed, so the fetch is forced past the minimum time between
            // wallet fetches.
            economy->RequestWalletBalance(true);
        }
    } catch (const std::exception&) {
        Fail(request, "buySuperLikePackage");
        request.PurchaseStatus = PurchaseStatus::NotAllowed;
        // Coins spent on another device are why it may have been refused: the wallet shows what is left.
        if (const auto economy = EconomyService::Instance()) {
            economy->RequestWalletBalance(true);
        }
    }
    co_return request;
}

Task<SpendSuperLikesOnGameRequest> SuperLikesQueryHandler::SpendSuperLikesOnGame(SpendSuperLikesOnGameRequest request) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostMutation(
            "useSuperLike", {{"gameId", request.GameId}, {"superLikes", request.SuperLikes}});
        const GraphAnswer spent = Require(answer, "data.useSuperLike");
        // The path is relative to the part already taken out, so a refusal here names "user" and
        // not the full path.
        Authenticator::CurrentUser.superLikes = Require(spent, "user").Get<int>("superLikes");
        MessageBroker::Instance().Publish(SuperLikesCountChanged{});
        const GraphAnswer game = Require(spent, "game");
        // The game's id comes from the request, the two totals from the answer.
        MessageBroker::Instance().Publish(
            SuperLikesOnGameChanged{.GameId = request.GameId,
                                    .SuperLikesTotal = game.Get<int>("superLikes"),
                                    .SuperLikesThisCycle = game.Get<int>("superLikesThisCycle")});
        request.PurchaseStatus = PurchaseStatus::Success;
        request.Status = RequestStatus::Success;
    } catch (const std::exception&) {
        Fail(request, "useSuperLike");
        request.PurchaseStatus = PurchaseStatus::NotAllowed;
    }
    co_return request;
}

Task<FetchMostSuperLikedGamesRequest> SuperLikesQueryHandler::FetchMostSuperLikedGames(
    FetchMostSuperLikedGamesRequest request) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery(
            "listMostSuperLikedGames", {{"limit", request.Limit}, {"offset", request.Offset}});
        const GraphAnswer list = Require(answer, "data.listMostSuperLikedGames");
        // This fills only the request. The service's worker copies the time into
        // NextSuperLikesCycleResetTime after a success.
        request.Response.NextCycleReset = list.Get<DateTime>("nextReset");
        request.Response.Games = list.Get<std::vector<GameData>>("games");
        request.Status = RequestStatus::Success;
    } catch (const std::exception&) {
        Fail(request, "listMostSuperLikedGames");
    }
    co_return request;
}

// The check comes before the assignment, so a second construction leaves the first instance in
// place. The stored claim time is put straight into the field, which raises no event; if no time
// can be read from the preferences, a default DateTime stands in.
SuperLikesService::SuperLikesService() {
    if (instance) {
        throw std::logic_error("There is already an instance of SuperLikesService");
    }
    instance = this;
    LastClaimedFreeSuperLikeTime = ParsePreferenceTime(Preferences::GetString(LastClaimTimeKey)).value_or(DateTime());
}

// The reset time comes from the last successful FetchMostSuperLikedGames; this method fetches
// nothing itself.
double SuperLikesService::RemainingSuperLikesCycleResetTime() const {
    return std::max(0.0, NextSuperLikesCycleResetTime - DateTime::Now());
}

// Goes by the time the backend gave in the user's record, not by LastClaimedFreeSuperLikeTime.
double SuperLikesService::RemainingFreeSuperLikeCooldown() {
    const auto& next = Authenticator::CurrentUser.nextFreeSuperLike;
    return next ? std::max(0.0, *next - DateTime::Now()) : 0.0;
}

Task<FetchSuperLikePackagesRequest> SuperLikesService::FetchSuperLikePackages(
    int limit, int offset, RemoteRequestHandler<FetchSuperLikePackagesRequest> handler, CancellationToken) {
    FetchSuperLikePackagesRequest request;
    request.Limit = limit;
    request.Offset = offset;
    // The worker is a static function that uses nothing of the service, so the running request
    // does not depend on this object.
    return Run(std::move(request), &SuperLikesQueryHandler::FetchSuperLikePackages, std::move(handler));
}

Task<FetchMostSuperLikedGamesRequest> SuperLikesService::FetchMostSuperLikedGames(
    int limit, int offset, RemoteRequestHandler<FetchMostSuperLikedGamesRequest> handler, CancellationToken) {
    FetchMostSuperLikedGamesRequest request;
    request.Limit = limit;
    request.Offset = offset;
    // The worker captures nothing, not even this: the service may be gone by the time the answer
    // comes. It therefore looks at instance after the await.
    const auto worker = [](FetchMostSuperLikedGamesRequest pending) -> Task<FetchMostSuperLikedGamesRequest> {
        FetchMostSuperLikedGamesRequest done = co_await SuperLikesQueryHandler::FetchMostSuperLikedGames(pending);
        if (done.Status == RequestStatus::Success && instance) {
            instance->NextSuperLikesCycleResetTime = done.Response.NextCycleReset;
        }
        co_return done;
    };
    return Run(std::move(request), worker, std::move(handler));
}

Task<ClaimFreeSuperLikeRequest> SuperLikesService::TryClaimFreeSuperLike(
    RemoteRequestHandler<ClaimFreeSuperLikeRequest> handler, CancellationToken) {
    const auto worker = [](ClaimFreeSuperLikeRequest pending) -> Task<ClaimFreeSuperLikeRequest> {
        ClaimFreeSuperLikeRequest done = co_await SuperLikesQueryHandler::ClaimFreeSuperLike(pending);
        if (done.PurchaseStatus == PurchaseStatus::Success && instance) {
            // Runs before Run calls the handler, so the handler already finds the new claim time.
            // The time is this device's clock at the answer, not a time from the backend.
            instance->SetClaimedFreeSuperLikeTime(DateTime::Now());
        }
        co_return done;
    };
    return Run(ClaimFreeSuperLikeRequest{}, worker, std::move(handler));
}

Task<PurchasePackageRequest> SuperLikesService::TryPurchasePackage(SuperLikesPackage package,
                                                                   RemoteRequestHandler<PurchasePackageRequest> handler,
                                                                   CancellationToken) {
    PurchasePackageRequest request;
    request.Package = std::move(package);
    return Run(std::move(request), &SuperLikesQueryHandler::PurchaseSuperLikesPackage, std::move(handler));
}

Task<SpendSuperLikesOnGameRequest> SuperLikesService::TrySpendSuperLikesOnGame(
    int superLikes, std::string gameId, RemoteRequestHandler<SpendSuperLikesOnGameRequest> handler, CancellationToken) {
    SpendSuperLikesOnGameRequest request;
    request.SuperLikes = superLikes;
    request.GameId = std::move(gameId);
    return Run(std::move(request), &SuperLikesQueryHandler::SpendSuperLikesOnGame, std::move(handler));
}

// Stores first and raises the event after, so that listeners read the new time.
void SuperLikesService::SetClaimedFreeSuperLikeTime(DateTime time) {
    SetClaimedFreeSuperLikeTimeWithoutNotify(time);
    OnLastFreeSuperLikeTimeChanged();
}

// Keeps the field and the preference equal. The text must stay in a pattern that
// ParsePreferenceTime can read, as the constructor reads it back at the next start.
void SuperLikesService::SetClaimedFreeSuperLikeTimeWithoutNotify(DateTime time) {
    LastClaimedFreeSuperLikeTime = time;
    Preferences::SetString(LastClaimTimeKey, time.ToText(TavrikPreferenceConstants::TimePattern));
}

}  // namespace tavrik
