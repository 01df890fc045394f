// Telling a preferences file from anything else, and moving a bad one out of the way. Private to
// the prefs folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace engine::prefs_detail {

inline constexpr int kApplicationId = 0x42575046;   // marks the file as this game's store
inline constexpr int kLayoutVersion = 1;
inline constexpr const char* kLayoutSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value)";

enum class StoreState {
    Usable,       // our store
    Empty,        // a new or empty database: the layout is created
    NotAStore,    // garbage, damaged, or another program's database: set aside
    Unreachable,  // locked, unreadable, ...: left alone
};

struct StoreCheck {
    StoreState state = StoreState::Usable;
    std::string reason;   // for the message when not usable
};

// Before anything opens the file: what is there when it is no place for a store (a folder, a named
// pipe, a device, a socket), as "it is a ...". Nothing for a regular file or none at all.
std::optional<std::string> NotARegularFile(const std::filesystem::path& file);

// Before SQLite opens the file: anything that does not start as an SQLite file is not a store.
// (Opened, SQLite would treat the journal files beside it as its own and might remove them.)
std::optional<StoreCheck> CheckFileStart(const std::filesystem::path& file);

// A journal or write-ahead log beside the file, which SQLite would fold into it when it opens it.
bool HasLogBeside(const std::filesystem::path& file);
// The file as SQLite would see it with its logs, checked on a copy: the file itself is not touched.
// Not a store when the logs belong to another database (or make this one damaged).
StoreCheck CheckWithItsLogs(const std::filesystem::path& file);

StoreCheck CheckStore(sqlite3* db);
bool CreateLayout(sqlite3* db);

// Moves the file and its journal files to file + ".corrupt-" + UTC time (+ "-N" if taken),
// never replacing anything. Nothing when the move failed.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

}  // namespace engine::prefs_detail
