#include "server/store/tables.h"

#include <array>
#include <stdexcept>

#include "server/store/sql_connection.h"

namespace tavrik::server {
namespace {

// Columns are named as GraphQL names them, so that a row is a record. Times are Unix milliseconds.
constexpr const char* FirstTables = R"sql(
CREATE TABLE settings (name TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;

-- kind: anonymous, email, player, or sample for the author of a sample game.
CREATE TABLE users (
    id TEXT PRIMARY KEY, kind TEXT NOT NULL, username TEXT, usernameKey TEXT UNIQUE, email TEXT,
    profilePicture TEXT, languageCode TEXT, timeZone TEXT, featuredPosition INTEGER,
    acceptedGdprVersion INTEGER, acceptedTos INTEGER, externalIds TEXT NOT NULL DEFAULT '{}', suspension TEXT,
    createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL);
CREATE INDEX usersFeatured ON users (featuredPosition) WHERE featuredPosition IS NOT NULL;

-- A player account outlives its user, as the two are deleted separately.
CREATE TABLE logins (
    userId TEXT PRIMARY KEY, kind TEXT NOT NULL, email TEXT NOT NULL COLLATE NOCASE, passwordHash TEXT NOT NULL,
    createdAt INTEGER NOT NULL, UNIQUE (email, kind));

-- Refresh tokens, authorisation codes, access tokens and reset links, by their hashes.
CREATE TABLE grants (
    hash TEXT PRIMARY KEY, kind TEXT NOT NULL, userId TEXT NOT NULL, details TEXT, expiresAt INTEGER) WITHOUT ROWID;
CREATE INDEX grantsByUser ON grants (userId);
CREATE INDEX grantsByExpiry ON grants (expiresAt) WHERE expiresAt IS NOT NULL;

CREATE TABLE migrations (id TEXT PRIMARY KEY, nextUserId TEXT NOT NULL REFERENCES users ON DELETE CASCADE);
CREATE INDEX migrationsByUser ON migrations (nextUserId);

CREATE TABLE games (
    number INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, slug TEXT NOT NULL UNIQUE,
    userId TEXT NOT NULL REFERENCES users, parentId TEXT, firstDraftId TEXT, lastUpload TEXT,
    isSample INTEGER NOT NULL DEFAULT 0, title TEXT, description TEXT, genreId TEXT,
    savegame TEXT, coverPicture TEXT, heightmap TEXT, isMultiplayer INTEGER, isBranching INTEGER,
    contentVersion INTEGER NOT NULL DEFAULT 0, featuredPosition INTEGER, superFeaturedPosition INTEGER,
    numberOfLikes INTEGER NOT NULL DEFAULT 0, numberOfPlays INTEGER NOT NULL DEFAULT 0,
    superLikes INTEGER NOT NULL DEFAULT 0, superLikesThisCycle INTEGER NOT NULL DEFAULT 0,
    popularIndex INTEGER GENERATED ALWAYS AS (5 * numberOfLikes + numberOfPlays),
    trendingScore REAL NOT NULL DEFAULT 0, createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL);
CREATE INDEX gamesByUser ON games (userId, createdAt);
CREATE INDEX gamesByParent ON games (parentId) WHERE parentId IS NOT NULL;
CREATE INDEX gamesByGenreAndPopularity ON games (genreId, popularIndex);
CREATE INDEX gamesByGenreAndCreation ON games (genreId, createdAt);
CREATE INDEX gamesByGenreAndTrend ON games (genreId, trendingScore);
CREATE INDEX gamesByCreation ON games (createdAt);
CREATE INDEX gamesByUpdate ON games (updatedAt);
CREATE INDEX gamesByPopularity ON games (popularIndex);
CREATE INDEX gamesByTrend ON games (trendingScore);
CREATE INDEX gamesByFeature ON games (featuredPosition IS NULL, featuredPosition);
CREATE INDEX gamesBySuperFeature ON games (superFeaturedPosition IS NULL, superFeaturedPosition);
CREATE INDEX gamesBySuperLikes ON games (superLikes);
CREATE INDEX gamesBySuperLikesThisCycle ON games (superLikesThisCycle);

CREATE VIRTUAL TABLE gameTitles USING fts5 (title, tokenize = trigram);
CREATE TRIGGER gameTitleChanged AFTER UPDATE OF title ON games BEGIN
    DELETE FROM gameTitles WHERE rowid = old.number;
    INSERT INTO gameTitles (rowid, title) VALUES (new.number, new.title);
END;
CREATE TRIGGER gameDeleted AFTER DELETE ON games BEGIN
    DELETE FROM gameTitles WHERE rowid = old.number;
END;

CREATE TABLE likes (
    userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, gameId TEXT NOT NULL REFERENCES games (id) ON DELETE CASCADE,
    likedAt INTEGER NOT NULL, PRIMARY KEY (userId, gameId)) WITHOUT ROWID;
CREATE INDEX likesByGame ON likes (gameId);
CREATE TRIGGER likeAdded AFTER INSERT ON likes BEGIN
    UPDATE games SET numberOfLikes = numberOfLikes + 1 WHERE id = new.gameId;
END;
CREATE TRIGGER likeRemoved AFTER DELETE ON likes BEGIN
    UPDATE games SET numberOfLikes = numberOfLikes - 1 WHERE id = old.gameId;
END;

CREATE TABLE plays (
    userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, gameId TEXT NOT NULL REFERENCES games (id) ON DELETE CASCADE,
    playedAt INTEGER NOT NULL, PRIMARY KEY (userId, gameId)) WITHOUT ROWID;
CREATE INDEX playsByGame ON plays (gameId);

CREATE TABLE playSessions (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
    gameId TEXT NOT NULL REFERENCES games (id) ON DELETE CASCADE, createdAt INTEGER NOT NULL,
    loadedAt INTEGER, startedAt INTEGER, endedAt INTEGER, counters TEXT);
CREATE INDEX playSessionsByUser ON playSessions (userId);
CREATE INDEX playSessionsByGame ON playSessions (gameId);

CREATE TABLE comments (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
    gameId TEXT NOT NULL REFERENCES games (id) ON DELETE CASCADE, comment TEXT NOT NULL, createdAt INTEGER NOT NULL);
CREATE INDEX commentsByGame ON comments (gameId, createdAt);
CREATE INDEX commentsByUser ON comments (userId, createdAt);

CREATE TABLE drafts (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users, idInTheDevice TEXT NOT NULL, gameId TEXT,
    savegame TEXT, coverPicture TEXT, heightmap TEXT, playRequestedAt INTEGER,
    createdAt INTEGER NOT NULL, updatedAt INTEGER NOT NULL, UNIQUE (userId, idInTheDevice));
CREATE INDEX draftsByUpdate ON drafts (userId, updatedAt);

-- Which game a draft was copied from. It is recorded before the draft is first uploaded.
CREATE TABLE branches (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, idInTheDevice TEXT NOT NULL,
    gameId TEXT NOT NULL REFERENCES games (id) ON DELETE CASCADE, UNIQUE (userId, idInTheDevice));
CREATE INDEX branchesByGame ON branches (gameId);

-- subject holds the game, comment or user as it was, since that may be gone.
CREATE TABLE moderations (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, subjectKind TEXT NOT NULL,
    subject TEXT NOT NULL, field TEXT, reason TEXT NOT NULL, originalValue TEXT, moderatedAt INTEGER NOT NULL);
CREATE INDEX moderationsByUser ON moderations (userId, moderatedAt);

-- Every stored file that may be downloaded. One that came with the baked content is read from there.
CREATE TABLE files (key TEXT PRIMARY KEY, recordId TEXT NOT NULL, bakedPath TEXT) WITHOUT ROWID;
CREATE INDEX filesByRecord ON files (recordId);

-- The baked lists, such as "elements", "genres" or the elements of one category.
CREATE TABLE catalogue (
    list TEXT NOT NULL, position INTEGER NOT NULL, id TEXT, record TEXT NOT NULL, PRIMARY KEY (list, position));

CREATE TABLE analyticsEvents (
    number INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, sink TEXT NOT NULL, installationId TEXT NOT NULL,
    name TEXT NOT NULL, parameters TEXT NOT NULL, receivedAt INTEGER NOT NULL);
CREATE INDEX analyticsEventsByInstallation ON analyticsEvents (installationId);

CREATE TABLE crashReports (
    number INTEGER PRIMARY KEY, userId TEXT, message TEXT NOT NULL, log TEXT NOT NULL, receivedAt INTEGER NOT NULL);
)sql";

// When each user last counted toward a game's plays and trend, and whether their likes and plays count toward trending
// at all. The addresses that accounts were made from are kept only as long as it takes to tell a burst of them.
constexpr const char* FairTrends = R"sql(
ALTER TABLE users ADD COLUMN countsTowardTrend INTEGER NOT NULL DEFAULT 1;
CREATE TABLE counted (
    userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, gameId TEXT NOT NULL REFERENCES games (id) ON DELETE CASCADE,
    kind TEXT NOT NULL, countedAt INTEGER NOT NULL, PRIMARY KEY (userId, gameId, kind)) WITHOUT ROWID;
CREATE INDEX countedByGame ON counted (gameId);
INSERT INTO counted SELECT userId, gameId, 'play', playedAt FROM plays;
INSERT INTO counted SELECT userId, gameId, 'like', likedAt FROM likes;
CREATE TABLE signUps (userId TEXT PRIMARY KEY, address TEXT NOT NULL, createdAt INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX signUpsByAddress ON signUps (address);
CREATE INDEX signUpsByAge ON signUps (createdAt);
)sql";

// The form of each username that names which look alike share; the server fills it in for names stored before.
constexpr const char* UsernameFolds = R"sql(
ALTER TABLE users ADD COLUMN usernameFold TEXT;
CREATE INDEX usersByFold ON users (usernameFold) WHERE usernameFold IS NOT NULL;
)sql";

// The coins: a wallet for each user and each system account, and a row for every movement between two of them. A
// user's economy record holds what the payments side knows of them. Super likes are counted apart from coins.
constexpr const char* Economy = R"sql(
CREATE TABLE wallets (
    account TEXT PRIMARY KEY, isSystem INTEGER NOT NULL DEFAULT 0,
    standard INTEGER NOT NULL DEFAULT 0, convertible INTEGER NOT NULL DEFAULT 0,
    CHECK (isSystem OR (standard >= 0 AND convertible >= 0))) WITHOUT ROWID;
INSERT INTO wallets (account, isSystem) VALUES ('grants', 1), ('ads', 1), ('store', 1), ('payouts', 1);
CREATE TABLE movements (
    number INTEGER PRIMARY KEY, fromAccount TEXT NOT NULL, fromPurse TEXT NOT NULL, toAccount TEXT NOT NULL,
    toPurse TEXT NOT NULL, amount INTEGER NOT NULL CHECK (amount > 0), reason TEXT NOT NULL, reference TEXT,
    movedAt INTEGER NOT NULL);
CREATE INDEX movementsFrom ON movements (fromAccount, movedAt);
CREATE INDEX movementsTo ON movements (toAccount, movedAt);
CREATE TABLE economyUsers (
    userId TEXT PRIMARY KEY, walletsAccountId TEXT NOT NULL, blacklisted INTEGER NOT NULL DEFAULT 0,
    kycStatus TEXT NOT NULL DEFAULT 'NotSubmitted', createdAt INTEGER NOT NULL) WITHOUT ROWID;
-- The first answer to each purchase id, so that a repeat moves nothing.
CREATE TABLE creatorTransactions (
    transactionId TEXT PRIMARY KEY, userId TEXT NOT NULL, request TEXT NOT NULL, status TEXT NOT NULL,
    gameId TEXT, receiverId TEXT, coinAmount INTEGER, createdAt INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX creatorTransactionsByReceiver ON creatorTransactions (receiverId);
)sql";

// Super likes are counted apart from coins: a balance, and the free claims of the current cooldown. Packs bought and
// elements unlocked with ads are each recorded once.
constexpr const char* SuperLikesAndPacks = R"sql(
ALTER TABLE economyUsers ADD COLUMN superLikes INTEGER NOT NULL DEFAULT 0 CHECK (superLikes >= 0);
ALTER TABLE economyUsers ADD COLUMN claimedFreeSuperLikes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE economyUsers ADD COLUMN nextFreeSuperLike INTEGER;
CREATE TABLE superLikePurchases (
    transactionId TEXT PRIMARY KEY, userId TEXT NOT NULL, packageId TEXT NOT NULL, createdAt INTEGER NOT NULL)
    WITHOUT ROWID;
CREATE TABLE superLikesGiven (
    number INTEGER PRIMARY KEY, userId TEXT NOT NULL, gameId TEXT NOT NULL, superLikes INTEGER NOT NULL,
    givenAt INTEGER NOT NULL);
CREATE INDEX superLikesGivenByGame ON superLikesGiven (gameId, givenAt);
CREATE TABLE ownedPacks (
    userId TEXT NOT NULL, packId TEXT NOT NULL, boughtAt INTEGER NOT NULL, PRIMARY KEY (userId, packId)) WITHOUT ROWID;
CREATE TABLE unlockedElements (
    userId TEXT NOT NULL, elementId TEXT NOT NULL, unlockedAt INTEGER NOT NULL, PRIMARY KEY (userId, elementId))
    WITHOUT ROWID;
)sql";

// Rewarded ad views counted for a creator's game.
constexpr const char* AdViews = R"sql(
CREATE TABLE adViews (
    number INTEGER PRIMARY KEY, userId TEXT NOT NULL, creatorId TEXT NOT NULL, gameId TEXT NOT NULL,
    sourceId TEXT, viewedAt INTEGER NOT NULL);
CREATE INDEX adViewsByGame ON adViews (gameId);
)sql";

// Where a user is paid, and each payout's quote; a quote is executed at most once.
constexpr const char* Payouts = R"sql(
CREATE TABLE paymentMethods (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL, display TEXT NOT NULL, createdAt INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX paymentMethodsByUser ON paymentMethods (userId);
CREATE TABLE payouts (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL, coinAmount INTEGER NOT NULL, paymentMethodId TEXT NOT NULL,
    grossCents INTEGER NOT NULL, feeCents INTEGER NOT NULL, createdAt INTEGER NOT NULL, expiresAt INTEGER NOT NULL,
    executedAt INTEGER) WITHOUT ROWID;
CREATE INDEX payoutsByUser ON payouts (userId, createdAt);
)sql";

// The payments pages' one-time sessions, by the hashes of their tokens.
constexpr const char* PaymentSessions = R"sql(
CREATE TABLE paymentSessions (
    hash TEXT PRIMARY KEY, userId TEXT NOT NULL, component TEXT NOT NULL, expiresAt INTEGER NOT NULL,
    usedAt INTEGER) WITHOUT ROWID;
)sql";

// The ads stand-in: what each load was told, and whether its ad was watched to the end.
constexpr const char* AdLoads = R"sql(
CREATE TABLE adLoads (
    id TEXT PRIMARY KEY, userId TEXT NOT NULL, placement TEXT NOT NULL, details TEXT NOT NULL, isFilled INTEGER NOT NULL,
    loadedAt INTEGER NOT NULL, completedAt INTEGER, isRewarded INTEGER NOT NULL DEFAULT 0, countedAt INTEGER)
    WITHOUT ROWID;
CREATE INDEX adLoadsByUser ON adLoads (userId, completedAt);
)sql";

// The attribution stand-in: the apps by the digests of their dev keys, installations by the ids that the app made,
// each launch with the user and partner filter that it reported, the events, and the clicks on its links.
constexpr const char* Attribution = R"sql(
CREATE TABLE attributionApps (appId TEXT PRIMARY KEY, keyDigest TEXT NOT NULL, createdAt INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE attributionInstallations (
    id TEXT PRIMARY KEY, appId TEXT NOT NULL REFERENCES attributionApps, customerUserId TEXT NOT NULL DEFAULT '',
    excludedPartners TEXT NOT NULL, createdAt INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE attributionLaunches (
    number INTEGER PRIMARY KEY,
    installationId TEXT NOT NULL REFERENCES attributionInstallations ON DELETE CASCADE, conversion TEXT NOT NULL,
    customerUserId TEXT NOT NULL, excludedPartners TEXT NOT NULL, debug INTEGER NOT NULL, deepLinkValue TEXT,
    launchedAt INTEGER NOT NULL);
CREATE INDEX attributionLaunchesByInstallation ON attributionLaunches (installationId);
CREATE TABLE attributionEvents (
    number INTEGER PRIMARY KEY,
    installationId TEXT NOT NULL REFERENCES attributionInstallations ON DELETE CASCADE, name TEXT NOT NULL,
    eventValues TEXT NOT NULL, receivedAt INTEGER NOT NULL);
CREATE INDEX attributionEventsByInstallation ON attributionEvents (installationId);
CREATE TABLE attributionClicks (
    number INTEGER PRIMARY KEY, path TEXT NOT NULL, value TEXT NOT NULL, clickedAt INTEGER NOT NULL,
    claimedBy TEXT REFERENCES attributionInstallations ON DELETE CASCADE);
CREATE INDEX attributionClicksByInstallation ON attributionClicks (claimedBy);
)sql";

// The avatar pieces that each user has unlocked beyond the baked ones, with where from and what they paid.
constexpr const char* UnlockedItems = R"sql(
CREATE TABLE unlockedItems (
    userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, slug TEXT NOT NULL, origin TEXT NOT NULL,
    price INTEGER NOT NULL, unlockedAt INTEGER NOT NULL, PRIMARY KEY (userId, slug)) WITHOUT ROWID;
)sql";

// Each user's season XP and pass, by season.
constexpr const char* SeasonProgress = R"sql(
CREATE TABLE seasonProgress (
    userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, season TEXT NOT NULL, progression INTEGER NOT NULL,
    passUnlocked INTEGER NOT NULL, PRIMARY KEY (userId, season)) WITHOUT ROWID;
)sql";

// The ads stand-in's placements: what a watched ad of each rewards, and how many ads each user is handed in a period
// (no cap without a limit). A placement that has no row is filled without a cap.
constexpr const char* AdPlacements = R"sql(
CREATE TABLE adPlacements (
    name TEXT PRIMARY KEY, rewardName TEXT NOT NULL, rewardAmount INTEGER NOT NULL, capLimit INTEGER,
    capPeriodMinutes INTEGER NOT NULL DEFAULT 1440) WITHOUT ROWID;
INSERT INTO adPlacements VALUES ('DefaultRewardedVideo', 'Reward', 1, 10, 1440), ('CreatorAds', 'Trade', 1, 30, 1440);
CREATE INDEX adLoadsByPlacement ON adLoads (userId, placement, loadedAt) WHERE isFilled = 1;
)sql";

// To change the tables, append a step. A database remembers how many it has had.
constexpr std::array UpgradeSteps{FirstTables,   FairTrends,     UsernameFolds,   Economy, SuperLikesAndPacks,
                                  AdViews,       Payouts,        PaymentSessions, AdLoads, Attribution,
                                  UnlockedItems, SeasonProgress, AdPlacements};

}  // namespace

void UpgradeTables(SqlConnection& sql) {
    const auto done = sql.Value("PRAGMA user_version").get<size_t>();
    if (done > UpgradeSteps.size()) {
        throw std::runtime_error("The server's data was written by a newer version of Tavrik.");
    }
    for (size_t step = done; step < UpgradeSteps.size(); ++step) {
        sql.RunScript(UpgradeSteps[step]);
        sql.RunScript("PRAGMA user_version = " + std::to_string(step + 1));
    }
}

}  // namespace tavrik::server
