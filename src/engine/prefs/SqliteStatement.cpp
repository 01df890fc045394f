/*
 * Owns one prepared SQLite statement that can be run many times. A use goes bind, Step, read
 * columns, Reset; bind indexes count from 1 and column indexes from 0. A failed prepare leaves the
 * handle null, which Step answers with SQLITE_MISUSE and Reset ignores.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine::prefs_detail {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

// Leaving null behind keeps a single owner: the moved-from object's destructor then finalizes
// null, which does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement);
        statement = std::exchange(other.statement, nullptr);
    }
    return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) const {
    // A non-null pointer even for empty text, so that "" is stored as text and not as NULL.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, std::int64_t value) const {
    sqlite3_bind_int64(statement, index, value);
}

void SqliteStatement::BindDouble(int index, double value) const {
    sqlite3_bind_double(statement, index, value);
}

int SqliteStatement::Step() const {
    return statement ? sqlite3_step(statement) : SQLITE_MISUSE;
}

void SqliteStatement::Reset() const {
    if (!statement) return;
    sqlite3_reset(statement);
    // sqlite3_reset keeps the bindings, and text is bound with SQLITE_STATIC, so without this the
    // statement would go on pointing at characters its caller may have freed.
    sqlite3_clear_bindings(statement);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked after the text call, which may convert the value, so that the count is of UTF-8 bytes.
    // SQL NULL gives a null pointer and comes out as an empty string.
    int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace engine::prefs_detail
