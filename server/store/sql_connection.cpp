/*
 * Runs SQL on one SQLite connection, with values going in and rows coming out as Json. Rows does
 * the main work: it takes a prepared statement from a cache kept by the SQL's text, binds the
 * values and steps to the end; Row, Value and Run are built on it. Result codes go through Check,
 * which throws, with a lack of space as an error of its own. The connection is opened without
 * SQLite's mutex, so it must not be used by two threads at once.
 */
#include "server/store/sql_connection.h"

#include <sqlite3.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "engine/io/io_error.h"

namespace tavrik::server {
namespace {

// Only another process, such as a subcommand, can keep a writer waiting.
constexpr int BusyTimeoutMilliseconds = 10'000;

// Booleans come back as the integers 0 and 1 that Bind stored. Text and blobs both become strings,
// by their length in bytes, so a zero byte does not cut them short.
Json ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return nullptr;
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        }
    }
}

// Each connection serves one thread at a time, and the process-wide count of memory in use would be one lock that
// every thread takes for every allocation. Too late once SQLite has started, which does no harm.
void ConfigureForManyThreads() {
    // Runs once in the process, whichever thread comes first. The settings must precede
    // sqlite3_initialize, after which SQLite refuses them.
    static const bool isConfigured = [] {
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    if (!isConfigured) {
        throw std::runtime_error("SQLite cannot start.");
    }
}

}  // namespace

SqlConnection::SqlConnection(const std::string& file) {
    ConfigureForManyThreads();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &database, flags, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(database, BusyTimeoutMilliseconds) != SQLITE_OK ||
        sqlite3_exec(database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied before the close, because the text belongs to the connection. The close is needed
        // here, as the destructor does not run when the constructor throws.
        const std::string reason = sqlite3_errmsg(database);
        sqlite3_close(database);
        throw std::runtime_error("Cannot open " + file + ": " + reason);
    }
}

SqlConnection::~SqlConnection() {
    // sqlite3_close refuses while prepared statements remain, so they go first.
    for (const auto& [sql, statement] : statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
}

Json SqlConnection::Rows(const std::string& sql, const SqlValues& values) {
    // Resets the statement on each way out, a throw included; otherwise it could hold its read
    // lock and not be bound again.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> use(Prepare(sql), sqlite3_reset);
    sqlite3_stmt* statement = use.get();
    // A numbered parameter counts once: VALUES (?1, ?2, ?2) takes two values. As bindings outlive
    // a reset, a value too few would silently reuse the last call's.
    if (static_cast<size_t>(sqlite3_bind_parameter_count(statement)) != values.size()) {
        throw std::logic_error("The wrong number of values for: " + sql);
    }
    for (int index = 0; const Json& value : values) {
        Bind(statement, ++index, value);
    }
    Json rows = Json::array();
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Json& row = rows.emplace_back(Json::object());
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row[sqlite3_column_name(statement, column)] = ReadColumn(statement, column);
        }
    }
    // SQLITE_DONE is the normal end; whatever else stopped the loop is an error.
    Check(result == SQLITE_DONE ? SQLITE_OK : result);
    return rows;
}

Json SqlConnection::Row(const std::string& sql, const SqlValues& values) {
    Json rows = Rows(sql, values);
    return rows.empty() ? Json() : std::move(rows.front());
}

Json SqlConnection::Value(const std::string& sql, const SqlValues& values) {
    Json row = Row(sql, values);
    // With one column selected, the row's front is its value. Null stands both for no row and for
    // a stored null.
    return row.is_null() ? Json() : std::move(row.front());
}

int SqlConnection::Run(const std::string& sql, const SqlValues& values) {
    Rows(sql, values);
    // Counts the latest INSERT, UPDATE or DELETE; after another kind of statement the older count
    // is still there.
    return sqlite3_changes(database);
}

void SqlConnection::RunScript(const std::string& script) {
    Check(sqlite3_exec(database, script.c_str(), nullptr, nullptr, nullptr));
}

void SqlConnection::RollBack() noexcept {
    // SQLite ends the transaction itself after some errors, such as a full disk, and a ROLLBACK
    // would then fail.
    if (sqlite3_get_autocommit(database) == 0) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

sqlite3_stmt* SqlConnection::Prepare(const std::string& sql) {
    // A reference into the cache, so preparing fills the entry directly. After a failure it stays
    // null, and the next call tries again.
    sqlite3_stmt*& statement = statements[sql];
    if (!statement) {
        Check(sqlite3_prepare_v3(database, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    }
    return statement;
}

void SqlConnection::Bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.is_null()) {
        Check(sqlite3_bind_null(statement, index));
    } else if (value.is_boolean()) {
        Check(sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0));
    } else if (value.is_number_integer()) {
        Check(sqlite3_bind_int64(statement, index, value.get<int64_t>()));
    } else if (value.is_number()) {
        Check(sqlite3_bind_double(statement, index, value.get<double>()));
    } else {
        // A string is stored without quotes, while arrays and objects are stored as JSON text.
        // SQLITE_TRANSIENT makes SQLite copy it, since text is gone before the statement runs.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
}

void SqlConnection::Check(int result) const {
    // The low byte is the basic code: an extended one such as 778, a failed write, gives 10,
    // SQLITE_IOERR. The system's error then tells a full disk or quota from other failures.
    if ((result & 0xff) == SQLITE_FULL ||
        ((result & 0xff) == SQLITE_IOERR &&
         (sqlite3_system_errno(database) == ENOSPC || sqlite3_system_errno(database) == EDQUOT))) {
        throw OutOfSpaceError("The database", sqlite3_errmsg(database));
    }
    if (result != SQLITE_OK) {
        throw std::runtime_error(std::string("Database error: ") + sqlite3_errmsg(database));
    }
}

}  // namespace tavrik::server
