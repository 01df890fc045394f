// One prepared SQLite statement, kept for the life of the store so that reads at world load do not
// parse SQL again. Values only ever enter through Bind, never through the SQL text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs_detail {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);   // check Ok() afterwards
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return statement != nullptr; }

    // The text must outlive the next Step(): it is bound without a copy.
    void BindText(int index, std::string_view text) const;
    void BindInt(int index, std::int64_t value) const;
    void BindDouble(int index, double value) const;

    int Step() const;    // SQLITE_ROW, SQLITE_DONE or an error code
    void Reset() const;  // ready to run again, bindings cleared

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* statement = nullptr;
};

// Resets its statement at scope end, whatever path the caller takes out.
class StatementUse {
public:
    explicit StatementUse(const SqliteStatement& statement) : statement(statement) {}
    ~StatementUse() { statement.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    const SqliteStatement* operator->() const { return &statement; }

private:
    const SqliteStatement& statement;
};

}  // namespace engine::prefs_detail
