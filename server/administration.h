#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrik::server {

class Store;

struct ReceivedEvent {
    std::string sink;
    std::string name;
    std::string parameters;  ///< A JSON object.
};

struct ReceivedCrashReport {
    std::string userId;
    std::string message;
    std::string log;  ///< A JSON list of the lines that came before.
};

/// What whoever runs a server can do to its data folder, also while it runs. Bad input throws and changes nothing.
/// A user is named by id or username, a game by id or slug.
class Administration {
public:
    explicit Administration(const std::string& dataFolder);
    ~Administration();

    /// Gives the id of a new user who signs in with an e-mail address and a password.
    std::string CreateAccount(const std::string& email, const std::string& password, const std::string& username = "");
    void Suspend(const std::string& user, const std::string& reason);
    void LiftSuspension(const std::string& user);

    /// Each of these leaves the owner a moderation notice, and gives its id. `field` is "title" or "description".
    std::string RemoveGame(const std::string& game, const std::string& reason);
    std::string ChangeGame(const std::string& game, const std::string& field, const std::string& value,
                           const std::string& reason);
    std::string RemoveComment(const std::string& commentId, const std::string& reason);
    std::string ReplaceUsername(const std::string& user, const std::string& username, const std::string& reason);

    /// A line for each comment, with its id, author and text.
    std::vector<std::string> ListComments(const std::string& game);
    /// Everyone who accepted another version is asked again.
    void SetTermsVersion(int version);

    /// Gives a user coins from the grants account, earned ones when `isEarned`; a negative number takes them back,
    /// as far as the user has them. Gives the wallet's total.
    int64_t GrantCoins(const std::string& user, int64_t coins, bool isEarned);

    /// `status` is one of the identity checks' names, such as "Accepted" or "NotSubmitted".
    void SetVerification(const std::string& user, const std::string& status);
    /// A barred user cannot spend coins.
    void BarSpending(const std::string& user, bool isBarred);

    /// Whether the ads stand-in has an ad for each load.
    void SetAdFill(bool isFilling);
    /// Each user is handed at most `limit` ads of the placement in `periodMinutes`; a limit of 0 lifts the cap.
    void SetAdCap(const std::string& placement, int limit, int periodMinutes);
    /// A line for each ad load, oldest first: its user, placement, whether it was filled, rewarded and counted as a
    /// view in a creator's game, and what the load was told.
    std::vector<std::string> AdLoads();

    /// A line for each launch that the attribution stand-in received, one for each installation as it stands now, and
    /// one for each event, oldest first: the installation, the app, whether it was the install, the user, the partners
    /// excluded and what was sent.
    std::vector<std::string> AttributionRecords();

    /// Oldest first.
    std::vector<ReceivedEvent> AnalyticsEvents();
    std::vector<ReceivedCrashReport> CrashReports();

private:
    std::unique_ptr<Store> store;
};

}  // namespace tavrik::server
