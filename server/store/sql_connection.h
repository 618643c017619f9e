#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/json.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tavrik::server {

/// The values of a statement's `?` marks.
using SqlValues = std::vector<Json>;

/// One connection to the database, for one thread at a time. A row is a JSON object keyed by column name.
/// Statements are prepared once and kept, so they hold no outside text: that goes in the values.
class SqlConnection {
public:
    explicit SqlConnection(const std::string& file);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    Json Rows(const std::string& sql, const SqlValues& values = {});
    /// The first row, or its first column; null when there is none.
    Json Row(const std::string& sql, const SqlValues& values = {});
    Json Value(const std::string& sql, const SqlValues& values = {});
    /// Gives the number of rows changed.
    int Run(const std::string& sql, const SqlValues& values = {});
    void RunScript(const std::string& script);

    /// Abandons the open transaction, if there is one.
    void RollBack() noexcept;

private:
    sqlite3_stmt* Prepare(const std::string& sql);
    void Bind(sqlite3_stmt* statement, int index, const Json& value);
    void Check(int result) const;

    sqlite3* database = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

}  // namespace tavrik::server
