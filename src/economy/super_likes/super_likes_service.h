#pragma once

#include <exception>
#include <string>
#include <vector>

#include "backend/records/game_data.h"
#include "engine/io/date_time.h"
#include "engine/io/guid.h"
#include "engine/object/event.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace tavrik {

enum class RequestStatus { Unknown, Pending, Success, Canceled, UnknownError };
enum class PurchaseStatus { Unknown, Success, NotEnoughCoins, NotEnoughSuperLikes, NotAllowed, UnknownError };

/// One operation with the backend, from its start to its end. It is never reused.
struct RemoteRequest {
    Guid Id = Guid::New();
    RequestStatus Status = RequestStatus::Unknown;
    std::exception_ptr Exception;

    bool HasError() const { return static_cast<bool>(Exception); }
    bool IsComplete() const { return Status != RequestStatus::Pending; }
    /// The failure's text; empty without one.
    std::string ErrorMessage() const;
};

/// A package of super likes offered for coins.
struct SuperLikesPackage {
    std::string Id;
    bool IsAvailable = false;
    int SuperLikesAmount = 0;
    int CostCoins = 0;
};

struct FetchSuperLikePackagesRequest : RemoteRequest {
    int Limit = 10;
    int Offset = 0;
    struct {
        std::vector<SuperLikesPackage> Packages;
    } Response;
};

struct FetchMostSuperLikedGamesRequest : RemoteRequest {
    int Limit = 10;
    int Offset = 0;
    struct {
        std::vector<GameData> Games;
        DateTime NextCycleReset;
    } Response;
};

struct ClaimFreeSuperLikeRequest : RemoteRequest {
    tavrik::PurchaseStatus PurchaseStatus = PurchaseStatus::Unknown;
};

struct PurchasePackageRequest : RemoteRequest {
    SuperLikesPackage Package;
    tavrik::PurchaseStatus PurchaseStatus = PurchaseStatus::Unknown;
};

struct SpendSuperLikesOnGameRequest : RemoteRequest {
    int SuperLikes = 1;
    std::string GameId;
    tavrik::PurchaseStatus PurchaseStatus = PurchaseStatus::Unknown;
};

/// A time left as the shop and the feed show it: "2d 3h", "1h 5m" or "59m 59s"; "0m 0s" for a negative span.
std::string ToTimerString(double seconds);

template <class Request>
using RemoteRequestHandler = Handler<const Request&>;

/// Turns each super-likes operation into its GraphQL operation, and writes the answer into the signed-in user's
/// record. A failure ends the request with UnknownError (and NotAllowed for a claim, purchase or spend); the task
/// itself always succeeds.
class SuperLikesQueryHandler {
public:
    static Task<FetchSuperLikePackagesRequest> FetchSuperLikePackages(FetchSuperLikePackagesRequest request);
    static Task<ClaimFreeSuperLikeRequest> ClaimFreeSuperLike(ClaimFreeSuperLikeRequest request);
    static Task<PurchasePackageRequest> PurchaseSuperLikesPackage(PurchasePackageRequest request);
    static Task<SpendSuperLikesOnGameRequest> SpendSuperLikesOnGame(SpendSuperLikesOnGameRequest request);
    static Task<FetchMostSuperLikedGamesRequest> FetchMostSuperLikedGames(FetchMostSuperLikedGamesRequest request);
};

/// Claims, buys and gives super likes. The balance itself is the signed-in user's record. Each operation calls its
/// handler exactly once, when it has ended, and gives the finished request as its task's value too. A cancelled
/// token stops nothing: a started call runs to its end.
class SuperLikesService : public Object {
public:
    static constexpr const char* LastClaimTimeKey = "LastFreeSuperLikesClaimedTime";

    /// Throws while there is another.
    SuperLikesService();
    /// Empty until the app has made it.
    static Ref<SuperLikesService> Instance() { return instance; }

    DateTime LastClaimedFreeSuperLikeTime;
    DateTime NextSuperLikesCycleResetTime;
    Event<> OnLastFreeSuperLikeTimeChanged;

    /// Seconds; 0 once the time has passed.
    double RemainingSuperLikesCycleResetTime() const;
    /// Seconds; 0 once the time has passed, and when the user's record names none.
    static double RemainingFreeSuperLikeCooldown();
    static bool IsClaimFreeSuperLikeCooldownFinished() { return RemainingFreeSuperLikeCooldown() <= 0; }

    Task<FetchSuperLikePackagesRequest> FetchSuperLikePackages(
        int limit, int offset, RemoteRequestHandler<FetchSuperLikePackagesRequest> handler = {},
        CancellationToken token = {});
    Task<FetchMostSuperLikedGamesRequest> FetchMostSuperLikedGames(
        int limit, int offset, RemoteRequestHandler<FetchMostSuperLikedGamesRequest> handler = {},
        CancellationToken token = {});
    Task<ClaimFreeSuperLikeRequest> TryClaimFreeSuperLike(RemoteRequestHandler<ClaimFreeSuperLikeRequest> handler = {},
                                                          CancellationToken token = {});
    Task<PurchasePackageRequest> TryPurchasePackage(SuperLikesPackage package,
                                                    RemoteRequestHandler<PurchasePackageRequest> handler = {},
                                                    CancellationToken token = {});
    Task<SpendSuperLikesOnGameRequest> TrySpendSuperLikesOnGame(
        int superLikes, std::string gameId, RemoteRequestHandler<SpendSuperLikesOnGameRequest> handler = {},
        CancellationToken token = {});

    void SetClaimedFreeSuperLikeTime(DateTime time);
    void SetClaimedFreeSuperLikeTimeWithoutNotify(DateTime time);

private:
    static inline Ref<SuperLikesService> instance;
};

}  // namespace tavrik
