#include "server/store/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/io/date_time.h"
#include "engine/io/files.h"
#include "server/store/tables.h"

namespace tavrik::server {

Transaction::Transaction(Store& store, bool isWriting)
    : store(store),
      writeLock(isWriting ? std::unique_lock(store.writeMutex) : std::unique_lock<std::mutex>()),
      connection(store.TakeConnection()),
      sql(*connection),
      now(DateTime::Now().UnixMilliseconds()) {
    sql.Run(isWriting ? "BEGIN IMMEDIATE" : "BEGIN");
}

// Files are removed while the write lock is held, so that no other writer finds one in its place and names it.
Transaction::~Transaction() {
    sql.RollBack();
    if (isCommitted) {
        for (const std::string& key : droppedFiles) {
            // A file that stays behind is listed nowhere, so it is never served.
            std::remove(store.PathOfFile(key).c_str());
        }
    }
    for (const std::string& key : placedFiles) {
        try {
            if (sql.Value("SELECT 1 FROM files WHERE key = ?", {key}).is_null()) {
                std::remove(store.PathOfFile(key).c_str());
            }
        } catch (const std::exception&) {
            // The sweep at the next start removes it.
        }
    }
    store.ReturnConnection(std::move(connection));
}

void Transaction::NameFile(const std::string& key, const std::string& recordId,
                           const std::function<void(const std::string& path)>& place) {
    sql.Run("INSERT OR IGNORE INTO files (key, recordId) VALUES (?, ?)", {key, recordId});
    placedFiles.push_back(key);
    // A transaction that ended meanwhile may have dropped the file put in place for this one.
    if (const std::string path = store.PathOfFile(key); !FileExists(path)) {
        place(path);
    }
}

void Transaction::ExpectFiles(const std::vector<std::string>& keys) {
    placedFiles.insert(placedFiles.end(), keys.begin(), keys.end());
}

void Transaction::LinkBakedFile(const std::string& key, const std::string& recordId, const std::string& bakedPath) {
    sql.Run("INSERT OR REPLACE INTO files (key, recordId, bakedPath) VALUES (?, ?, ?)", {key, recordId, bakedPath});
}

void Transaction::DropFiles(const std::string& recordId, const std::vector<std::string>& keptKeys) {
    for (const Json& file : sql.Rows("SELECT key, bakedPath FROM files WHERE recordId = ?", {recordId})) {
        const std::string key = file.at("key");
        if (std::find(keptKeys.begin(), keptKeys.end(), key) != keptKeys.end()) {
            continue;
        }
        sql.Run("DELETE FROM files WHERE key = ?", {key});
        if (file.at("bakedPath").is_null()) {
            droppedFiles.push_back(key);
        }
    }
}

void Transaction::Commit() {
    sql.Run("COMMIT");
    isCommitted = true;
}

Store::Store(std::string dataFolder) : folder(std::move(dataFolder)) {
    CreateFolder(folder);
    // The database holds the signing secret and password hashes, so only its owner may read it.
    const std::string database = folder + "/server.db";
    if (const int file = open(database.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); file >= 0) {
        close(file);
    }
    Transaction transaction = Write();
    UpgradeTables(transaction.sql);
    transaction.Commit();
}

std::string Store::PathOfFile(const std::string& key) const {
    return folder + "/storage/" + key;
}

std::unique_ptr<SqlConnection> Store::TakeConnection() {
    const std::scoped_lock lock(poolMutex);
    if (idleConnections.empty()) {
        return std::make_unique<SqlConnection>(folder + "/server.db");
    }
    auto connection = std::move(idleConnections.back());
    idleConnections.pop_back();
    return connection;
}

void Store::ReturnConnection(std::unique_ptr<SqlConnection> connection) {
    const std::scoped_lock lock(poolMutex);
    idleConnections.push_back(std::move(connection));
}

}  // namespace tavrik::server
