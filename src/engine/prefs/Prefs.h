// The preferences store: string keys holding an int, a float or a string, kept in an SQLite file in
// the player's data folder (in memory for tests). Everything the game saves lives here: the world's
// seeds, edits, trees and position, the collection, the ball counter, the settings.
//
// A missing key reads the default the caller gives. A key that holds another type than asked for
// (a text "25" read as an int, a whole number read as a float) is said once on the debug log and
// reads as the number its text stands for, or as the default when that is no number of the kind. Each write
// outside a PrefsTransaction is committed by itself; a transaction lands whole or not at all.
//
// The file is in write-ahead-log mode with full syncs: a killed or crashed game loses nothing that
// was committed, and a power cut loses at most the commit in flight, never the file. One copy of
// the game holds the file while it runs; a second copy keeps its preferences in memory. A file
// that is not a store is moved aside (its name + ".corrupt-" + time), reported, and a fresh store
// started; a file that merely cannot be opened is left alone and the run keeps them in memory, and
// so is anything at the path that is not a regular file (a folder, a named pipe, a device), which
// is never opened at all. A file that can be read but not written is read as it is (its writes
// fail, and say so). Every message goes to the debug log (engine/core/Debug.h).
#pragma once

#include "engine/prefs/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace prefs_detail { struct StoreCheck; }

class Prefs {
public:
    // Never fails: when the file cannot be used at all the store lives in memory, and says so.
    static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<Prefs> OpenInMemory();

    // The store the game reads and writes. Until one is set, an in-memory store (reported once).
    static Prefs& Current();
    static std::unique_ptr<Prefs> SetCurrent(std::unique_ptr<Prefs> store);   // gives the previous
    // Opens the file chosen by ChoosePrefsPath (PrefsPath.h) and makes it the current store;
    // `fromCommandLine` is the --prefs file, empty when none was given.
    static Prefs& OpenForGame(const std::filesystem::path& fromCommandLine);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A text or raw bytes exactly as stored, to keep what cannot be read; nothing for a missing
    // key, NULL or a number. Says nothing.
    std::optional<std::string> GetStoredBytes(std::string_view key) const;

    // False when the write did not reach the store (reported once per store).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);   // NaN cannot be stored: it reads as default
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every key that starts with `prefix`, in key order (the prefix is a bound value compared
    // exactly: it has no pattern characters).
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    bool InMemory() const { return file.empty(); }
    bool ReadOnly() const { return readOnly; }   // a file that could be read but not written
    const std::filesystem::path& File() const { return file; }   // empty in memory

private:
    friend class PrefsTransaction;
    friend struct PrefsTestAccess;   // tests only: the connection, to plant a fault in it

    Prefs(sqlite3* db, std::filesystem::path file);
    static std::unique_ptr<Prefs> OpenChecked(const std::filesystem::path& file,
                                              prefs_detail::StoreCheck& check);
    static std::unique_ptr<Prefs> SetUp(sqlite3* db, std::filesystem::path file, bool empty);
    static std::unique_ptr<Prefs> OpenReadOnly(const std::filesystem::path& file,
                                               prefs_detail::StoreCheck& check);
    bool PrepareStatements();
    // Steps a look-up of key: true when it found a row; a failed read is reported.
    bool Found(const prefs_detail::StatementUse& use, std::string_view key) const;
    bool Run(const prefs_detail::SqliteStatement& statement, std::string_view what,
             std::string_view key = {});
    bool Exec(const std::string& sql, std::string_view what);
    void ReportFailure(bool& reported, std::string_view what, std::string_view key) const;
    void ReportOddType(std::string_view key, int type, std::string_view wanted, bool used) const;

    // Nested transactions become savepoints of the outermost one. Always entered: one that could
    // not begin is failed from the start.
    void BeginTransaction();
    bool CommitTransaction();
    void RollbackTransaction();

    sqlite3* db;
    std::filesystem::path file;
    prefs_detail::SqliteStatement has, get, set, erase, eraseAll, begin, commit, rollback, keys;
    int transactionDepth = 0;
    bool readOnly = false;
    bool transactionFailed = false;   // a write of the open transaction failed: it cannot land
    bool outerNotBegun = false;       // the outermost BEGIN was refused: there is nothing to roll back
    mutable bool readFailureReported = false;
    bool writeFailureReported = false;
    mutable std::set<std::string, std::less<>> oddTypesReported;
};

}  // namespace engine
