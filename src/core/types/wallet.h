#pragma once

namespace tavrik {

/// The two purses of a user. The app shows and spends against their total.
struct Wallet {
    int standardBalance = 0;     ///< Coins that cannot be paid out.
    int convertibleBalance = 0;  ///< Coins earned as a creator, which can be paid out.

    int totalBalance() const { return standardBalance + convertibleBalance; }
    bool operator==(const Wallet&) const = default;
};

}  // namespace tavrik
