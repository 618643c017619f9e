/*
 * Moves coins between accounts and keeps a record of each transfer. Credit, Spend and
 * TakeConvertible check the accounts or the balance and then hand over to Move, the one place that
 * changes balances. Nothing here commits: the caller's transaction must span the whole call and be
 * dropped when it throws, or coins could leave one account without reaching the other.
 */
#include "server/economy/ledger.h"

#include <stdexcept>

#include "server/auth/secrets.h"
#include "server/store/sql_connection.h"

namespace tavrik::server {
namespace {

// SQL binds values but not column names, so Move builds this word into its statements; it is one
// of these two and nothing else.
const char* ColumnOf(Purse purse) {
    return purse == Purse::Standard ? "standard" : "convertible";
}

}  // namespace

bool Ledger::OpenWallet(const std::string& userId) {
    // An ignored insert changes no row, which is how a later call is told from the first.
    const bool isNew =
        sql.Run("INSERT OR IGNORE INTO economyUsers (userId, walletsAccountId, createdAt) VALUES (?, ?, ?)",
                {userId, "wa_" + NewId(), now}) > 0;
    sql.Run("INSERT OR IGNORE INTO wallets (account) VALUES (?)", {userId});
    return isNew;
}

Wallet Ledger::WalletOf(const std::string& account) {
    const Json row = sql.Row("SELECT standard, convertible FROM wallets WHERE account = ?", {account});
    if (row.is_null()) {
        return {};
    }
    return {row.at("standard").get<int64_t>(), row.at("convertible").get<int64_t>()};
}

bool Ledger::IsSystem(const std::string& account) const {
    return account == GrantsAccount || account == AdsAccount || account == StoreAccount || account == PayoutsAccount;
}

void Ledger::Move(const std::string& from, Purse fromPurse, const std::string& to, Purse toPurse, int64_t amount,
                  const std::string& reason, const std::string& reference) {
    // Spend relies on this: a purse that has nothing to give leaves no movement behind.
    if (amount <= 0) {
        return;
    }
    for (const std::string* account : {&from, &to}) {
        // System accounts are not opened here, so their rows must already exist: an UPDATE that
        // matches no row changes nothing and raises no error.
        if (!IsSystem(*account)) {
            OpenWallet(*account);
        }
    }
    // The wallets' CHECK stops a user's balance from going below 0, whatever a caller has checked.
    sql.Run(std::string("UPDATE wallets SET ") + ColumnOf(fromPurse) + " = " + ColumnOf(fromPurse) +
                " - ? WHERE account = ?",
            {amount, from});
    sql.Run(
        std::string("UPDATE wallets SET ") + ColumnOf(toPurse) + " = " + ColumnOf(toPurse) + " + ? WHERE account = ?",
        {amount, to});
    sql.Run(
        "INSERT INTO movements (fromAccount, fromPurse, toAccount, toPurse, amount, reason, reference, movedAt) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {from, ColumnOf(fromPurse), to, ColumnOf(toPurse), amount, reason, reference, now});
}

void Ledger::Credit(const std::string& fromAccount, const std::string& userId, int64_t amount, Purse purse,
                    const std::string& reason, const std::string& reference) {
    if (!IsSystem(fromAccount) || IsSystem(userId)) {
        throw std::logic_error("Coins are credited from a system account to a user.");
    }
    Move(fromAccount, purse, userId, purse, amount, reason, reference);
}

bool Ledger::Spend(const std::string& payerId, const std::string& receiver, int64_t amount, const std::string& reason,
                   const std::string& reference) {
    const Wallet wallet = WalletOf(payerId);
    // An amount of 0 passes, and gives true without a movement.
    if (amount < 0 || wallet.Total() < amount) {
        return false;
    }
    const Purse into = IsSystem(receiver) ? Purse::Standard : Purse::Convertible;
    const int64_t standard = std::min(amount, wallet.standardBalance);
    // With 30 standard and 50 convertible coins, spending 40 takes 30 here and 10 below, as two
    // movements. Another user receives all 40 as convertible.
    Move(payerId, Purse::Standard, receiver, into, standard, reason, reference);
    Move(payerId, Purse::Convertible, receiver, into, amount - standard, reason, reference);
    return true;
}

bool Ledger::TakeConvertible(const std::string& userId, const std::string& toAccount, int64_t amount,
                             const std::string& reason, const std::string& reference) {
    // Only the convertible balance counts: with 100 standard and 5 convertible coins, taking 20
    // gives false.
    if (amount < 0 || WalletOf(userId).convertibleBalance < amount) {
        return false;
    }
    Move(userId, Purse::Convertible, toAccount, Purse::Standard, amount, reason, reference);
    return true;
}

}  // namespace tavrik::server
