#pragma once

namespace tavrik::server {

class SqlConnection;

/// Creates the tables, or brings those of an older server up to date. Call it inside a transaction.
void UpgradeTables(SqlConnection& sql);

}  // namespace tavrik::server
