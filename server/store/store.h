#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/sql_connection.h"

namespace tavrik::server {

class Store;

/// A consistent view of the records and files. Its changes to both take effect together in `Commit`, or not at all.
class Transaction {
public:
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Names a file of a record, which is best put in its place (`Store::PathOfFile`) before the transaction begins;
    /// `place` puts it there when it is not. The server makes the key, and a key always stands for the same bytes.
    void NameFile(const std::string& key, const std::string& recordId,
                  const std::function<void(const std::string& path)>& place);
    /// Files put in their place for this transaction, which go at its end unless some record names them.
    void ExpectFiles(const std::vector<std::string>& keys);
    /// Serves a file of the baked content under a key, without copying it.
    void LinkBakedFile(const std::string& key, const std::string& recordId, const std::string& bakedPath);
    /// Deletes the record's files, except those named.
    void DropFiles(const std::string& recordId, const std::vector<std::string>& keptKeys = {});

    void Commit();

private:
    friend class Store;
    Transaction(Store& store, bool isWriting);

    Store& store;
    std::unique_lock<std::mutex> writeLock;
    std::unique_ptr<SqlConnection> connection;
    std::vector<std::string> placedFiles;   ///< Removed at the end unless named.
    std::vector<std::string> droppedFiles;  ///< Removed once committed.
    bool isCommitted = false;

public:
    SqlConnection& sql;
    const int64_t now;  ///< Unix milliseconds.
};

/// The server's data folder. Any number of threads read at once; one writes at a time.
class Store {
public:
    explicit Store(std::string folder);

    Transaction Read() { return {*this, false}; }
    Transaction Write() { return {*this, true}; }

    std::string PathOfFile(const std::string& key) const;

private:
    friend class Transaction;
    std::unique_ptr<SqlConnection> TakeConnection();
    void ReturnConnection(std::unique_ptr<SqlConnection> connection);

    std::string folder;
    std::mutex writeMutex;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<SqlConnection>> idleConnections;
};

}  // namespace tavrik::server
