#pragma once

#include <cstdint>
#include <string>

namespace tavrik::server {

class SqlConnection;

/// The accounts that coins come from and go to, besides users' wallets. Their balances may go below 0; a user's never.
inline constexpr const char* GrantsAccount = "grants";    ///< Coins given by whoever runs the server.
inline constexpr const char* AdsAccount = "ads";          ///< Coins paid for ad views.
inline constexpr const char* StoreAccount = "store";      ///< Coins spent on packs and super likes.
inline constexpr const char* PayoutsAccount = "payouts";  ///< Coins paid out as money.

/// Each full set of ad views in a creator's games pays them this many convertible coins.
inline constexpr int64_t AdViewsPerReward = 10;
inline constexpr int64_t CoinsPerAdReward = 5;

/// A payout: the fewest coins, what one is worth, the provider's fee, and how long a quote holds.
inline constexpr int64_t MinPayoutCoins = 20;
inline constexpr double DollarsPerCoin = 0.002079;
inline constexpr double PayoutFeeShare = 0.03;
inline constexpr int64_t PayoutQuoteMs = 15 * 60 * 1000;

/// Standard coins cannot be paid out; convertible ones were earned as a creator.
enum class Purse { Standard, Convertible };

struct Wallet {
    int64_t standardBalance = 0;
    int64_t convertibleBalance = 0;

    int64_t Total() const { return standardBalance + convertibleBalance; }
};

/// Every coin lives in exactly one account, and each movement is a row between two of them written in the same
/// transaction as the balances, so that all accounts always sum to 0. Callers hold the write transaction.
class Ledger {
public:
    Ledger(SqlConnection& sql, int64_t now) : sql(sql), now(now) {}

    /// Makes the user's economy record and empty wallet, once. Gives true when it was made now.
    bool OpenWallet(const std::string& userId);
    /// 0 and 0 for an account that has none.
    Wallet WalletOf(const std::string& account);

    /// Moves coins from a system account into a user's purse.
    void Credit(const std::string& fromAccount, const std::string& userId, int64_t amount, Purse purse,
                const std::string& reason, const std::string& reference);
    /// Takes coins from a user, standard ones first, and gives them to a system account or, as convertible coins, to
    /// another user. False, moving nothing, when the user has fewer.
    bool Spend(const std::string& payerId, const std::string& receiver, int64_t amount, const std::string& reason,
               const std::string& reference);
    /// Takes convertible coins only, for a payout. False, moving nothing, when the user has fewer.
    bool TakeConvertible(const std::string& userId, const std::string& toAccount, int64_t amount,
                         const std::string& reason, const std::string& reference);

private:
    void Move(const std::string& from, Purse fromPurse, const std::string& to, Purse toPurse, int64_t amount,
              const std::string& reason, const std::string& reference);
    bool IsSystem(const std::string& account) const;

    SqlConnection& sql;
    int64_t now;
};

}  // namespace tavrik::server
