/*
 * Plain records for the economy service's requests and answers, plus the result of an asset pack
 * purchase. EconomyService fills the request records and sends them as JSON, and reads the answers
 * back into the response records. Each struct lists all its fields in TAVRIK_RECORD, so a change
 * to a field has to be made in both places.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/elements/game_element.h"
#include "core/types/wallet.h"
#include "engine/io/record.h"

namespace tavrik {

enum class KycStatus { Accepted, Denied, ManualReview, Processing, NeedsReverification, NotSubmitted };

/// The user's record at the economy service.
struct EconomyUser {
    std::string userId;
    // False until a record has been read, so IsAbleToPurchase refuses every purchase before that.
    bool acceptedTos = false;
    bool blacklisted = false;  ///< Barred from spending.
    std::string walletsAccountId;
    int standardBalance = 0;
    int convertibleBalance = 0;
    KycStatus kycStatus = KycStatus::NotSubmitted;

    TAVRIK_RECORD(userId, acceptedTos, blacklisted, walletsAccountId, standardBalance, convertibleBalance, kycStatus)
};

struct CreateUserRequest {
    std::string userId;
    TAVRIK_RECORD(userId)
};

// Both balances replace the stored wallet together; they are totals, not changes to add.
struct WalletBalanceResponse {
    std::string userId;
    int standardBalance = 0;
    int convertibleBalance = 0;
    TAVRIK_RECORD(userId, standardBalance, convertibleBalance)
};

struct GameEarningRecord {
    std::string gameId;
    int coinsEarned = 0;
    int inGameAdViews = 0;
    std::string gameTitle;
    TAVRIK_RECORD(gameId, coinsEarned, inGameAdViews, gameTitle)
};

struct AdsEarnings {
    int totalEarnedCoins = 0;
    int currentCoinProgression = 0;
    int coinProgressionThreshold = 0;
    TAVRIK_RECORD(totalEarnedCoins, currentCoinProgression, coinProgressionThreshold)
};

struct GameEarningsResponse {
    std::string userId;
    std::optional<std::vector<GameEarningRecord>> earningsPerGame;  ///< Absent reads as empty.
    AdsEarnings adsEarnings;
    TAVRIK_RECORD(userId, earningsPerGame, adsEarnings)
};

// Asks for a quote only; no payout is executed by it.
struct PayoutRequestRequest {
    int coinAmount = 0;
    std::string paymentMethodId;
    TAVRIK_RECORD(coinAmount, paymentMethodId)
};

/// A quote: what a payout would give, until it is executed or runs out.
struct PayoutRequestResponse {
    // RequestPayoutResponse takes this id to execute the quoted payout.
    std::string payoutId;
    // Whole cents: 1250 stands for 12.50 US dollars.
    int netPayoutUSDCents = 0;
    int transactionFeeUSDCents = 0;
    double exchangeRate = 0;
    std::string paymentMethodDisplay;
    TAVRIK_RECORD(payoutId, netPayoutUSDCents, transactionFeeUSDCents, exchangeRate, paymentMethodDisplay)
};

struct CreatorTransactionRequest {
    // Made once per purchase and the same in each of its tries.
    std::string transactionId;
    std::string receiverId;
    std::string gameId;
    std::string assetSlug;
    std::string localProductId;
    int coinAmount = 0;
    TAVRIK_RECORD(transactionId, receiverId, gameId, assetSlug, localProductId, coinAmount)
};

// Pending makes PurchaseItemInGame wait and send again, Errored ends its tries as a failure, and
// Completed ends them as a success.
enum class CreatorResponseStatus { Pending, Errored, Completed };

struct CreatorTransactionResponse {
    CreatorResponseStatus status = CreatorResponseStatus::Pending;
    TAVRIK_RECORD(status)
};

struct WebComponentUrlResponse {
    std::string url;
    TAVRIK_RECORD(url)
};

// Invalid has no web component: RequestComponentURL throws for it.
enum class PaymentsComponentTypes { Invalid, TransactionHistory, KnowYourCustomer, PaymentMethod };

struct BuyAssetPackResponse {
    std::string assetPackId;
    bool success = false;
    // PurchaseAssetPack unlocks these in the element cache when there is one.
    std::vector<GameElement> ownedGameElements;
    TAVRIK_RECORD(assetPackId, success, ownedGameElements)
};

}  // namespace tavrik
