#include "engine/prefs/StoreFile.h"

#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::prefs_detail {

namespace {

struct IntAnswer {
    int code;
    std::int64_t value = 0;
};

IntAnswer AskInt(sqlite3* db, const std::string& sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok()) return {sqlite3_errcode(db)};
    StatementUse use(statement);
    int code = use->Step();
    if (code != SQLITE_ROW) return {code};
    return {SQLITE_OK, use->ColumnInt(0)};
}

bool MeansNotAStore(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreCheck Problem(sqlite3* db, int code) {
    std::string reason = sqlite3_errstr(code);
    if (const char* message = sqlite3_errmsg(db); message && reason != message)
        reason += std::string(": ") + message;
    return {MeansNotAStore(code) ? StoreState::NotAStore : StoreState::Unreachable, reason};
}

std::string QuickCheck(sqlite3* db) {
    SqliteStatement statement(db, "PRAGMA quick_check(1)");
    if (!statement.Ok()) return sqlite3_errmsg(db);
    StatementUse use(statement);
    if (use->Step() != SQLITE_ROW) return sqlite3_errmsg(db);
    return use->ColumnText(0);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Rename that fails rather than replace an existing file.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef RENAME_NOREPLACE
    // A browser's file system has neither that rename nor hard links, and only its own page uses
    // it: a look before the rename is enough there.
    if (::access(to.c_str(), F_OK) == 0 || errno != ENOENT) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
#else
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a hard link cannot replace anything either.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    return unlink(from.c_str()) == 0;
#endif
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr const char* kLogs[] = {"-wal", "-journal"};   // what SQLite would fold into the file

bool HasContent(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > 0;
}

// A folder of its own under the temporary folder, removed with what it holds.
class CheckFolder {
public:
    CheckFolder() {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "blockworld-check-XXXXXX").string();
        if (!error && mkdtemp(pattern.data())) path = pattern;
    }
    ~CheckFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    CheckFolder(const CheckFolder&) = delete;
    CheckFolder& operator=(const CheckFolder&) = delete;
    std::filesystem::path path;
};

bool NameIsFree(const std::filesystem::path& aside) {
    std::error_code error;
    if (std::filesystem::exists(aside, error) || error) return false;
    for (const char* suffix : kCompanions) {
        if (std::filesystem::exists(aside.string() + suffix, error) || error) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> NotARegularFile(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return std::nullopt;   // absent (or unreachable: SQLite says)
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (S_ISFIFO(info.st_mode)) return "it is a named pipe";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device";
    if (S_ISSOCK(info.st_mode)) return "it is a socket";
    return "it is not a regular file";
}

bool HasLogBeside(const std::filesystem::path& file) {
    for (const char* suffix : kLogs)
        if (HasContent(file.string() + suffix)) return true;
    return false;
}

// Another process holds SQLite's locks on the file: another copy of the game plays in it, and its
// logs are its own, in the middle of being written.
bool LockedByAnotherProcess(const std::filesystem::path& file) {
    constexpr off_t kSqliteLockBytes = 0x40000000;   // where SQLite takes its locks
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteLockBytes;
    lock.l_len = 512;
    const bool locked = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(fd);
    return locked;
}

StoreCheck CheckWithItsLogs(const std::filesystem::path& file) {
    if (LockedByAnotherProcess(file)) return {StoreState::Unreachable, "it is locked by another program"};
    CheckFolder folder;
    if (folder.path.empty()) return {StoreState::Unreachable, "no temporary folder to check its journal in"};
    const std::filesystem::path copy = folder.path / "store";
    std::error_code error;
    std::filesystem::copy_file(file, copy, error);
    for (const char* suffix : kLogs) {
        const std::filesystem::path log = file.string() + suffix;
        if (!error && HasContent(log)) std::filesystem::copy_file(log, copy.string() + suffix, error);
    }
    if (error) return {StoreState::Unreachable, "its journal could not be checked: " + error.message()};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return {StoreState::Unreachable, "its journal could not be checked"};
    }
    StoreCheck check = CheckStore(db);
    sqlite3_close_v2(db);
    if (check.state == StoreState::NotAStore || check.state == StoreState::Empty)
        return {StoreState::NotAStore, "a journal beside it is not its own (with it, " +
                                           (check.reason.empty() ? std::string("it would be empty") : check.reason) + ")"};
    return check;
}

std::optional<StoreCheck> CheckFileStart(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";   // with its closing zero: 16 bytes
    // Without blocking: should a named pipe have taken the file's place since it was looked at, an
    // open that waits for a writer would hang the game. What was opened must be a regular file.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;   // absent or unreadable: SQLite will say which
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return StoreCheck{StoreState::Unreachable, "it is not a regular file"};
    }
    char start[sizeof kMagic] = {};
    std::size_t got = 0;
    while (got < sizeof start) {
        const ssize_t n = read(fd, start + got, sizeof start - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got == 0) return std::nullopt;   // an empty file becomes a fresh store
    if (got == sizeof start && std::equal(start, start + sizeof start, kMagic)) return std::nullopt;
    return StoreCheck{StoreState::NotAStore, "it is not an SQLite file"};
}

StoreCheck CheckStore(sqlite3* db) {
    IntAnswer id = AskInt(db, "PRAGMA application_id");
    if (id.code != SQLITE_OK) return Problem(db, id.code);
    if (id.value == 0) {
        IntAnswer tables = AskInt(db, "SELECT count(*) FROM sqlite_schema");
        if (tables.code != SQLITE_OK) return Problem(db, tables.code);
        if (tables.value == 0) return {StoreState::Empty, ""};
        return {StoreState::NotAStore, "it is a database of another program"};
    }
    if (id.value != kApplicationId)
        return {StoreState::NotAStore, "it is a database of another program"};
    IntAnswer version = AskInt(db, "PRAGMA user_version");
    if (version.code != SQLITE_OK) return Problem(db, version.code);
    if (version.value != kLayoutVersion)
        return {StoreState::NotAStore,
                "its layout version is " + std::to_string(version.value) + ", not " +
                    std::to_string(kLayoutVersion)};
    if (std::string check = QuickCheck(db); check != "ok")
        return {StoreState::NotAStore, "it is damaged (" + check + ")"};
    if (!SqliteStatement(db, "SELECT key, value FROM prefs").Ok())
        return {StoreState::NotAStore, "it has no table of preferences"};
    // Nothing but the one table and its key index: a trigger would run at every save, and another
    // column type would change the values written (a TEXT column turns every seed into a text).
    IntAnswer foreign = AskInt(db, "SELECT count(*) FROM sqlite_schema WHERE NOT ("
                                   "(type = 'table' AND name = 'prefs' AND sql = '" + std::string(kLayoutSql) + "') OR "
                                   "(type = 'index' AND name = 'sqlite_autoindex_prefs_1' AND sql IS NULL))");
    if (foreign.code != SQLITE_OK) return Problem(db, foreign.code);
    if (foreign.value != 0)
        return {StoreState::NotAStore, "its layout is not the game's (a trigger, a view, another table or "
                                       "other column types)"};
    return {StoreState::Usable, ""};
}

bool CreateLayout(sqlite3* db) {
    std::string sql = "BEGIN IMMEDIATE;"
                      + std::string(kLayoutSql) + ";"
                      "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
                      "PRAGMA user_version = " + std::to_string(kLayoutVersion) + ";"
                      "COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (!NameIsFree(aside)) continue;
        // The journal files belong to the bad file, and go first: left here they would be read
        // into the fresh store.
        for (const char* suffix : kCompanions) {
            std::filesystem::path companion = file.string() + suffix;
            std::error_code error;
            if (std::filesystem::exists(companion, error) &&
                !MoveWithoutReplacing(companion, aside.string() + suffix))
                return std::nullopt;
        }
        if (MoveWithoutReplacing(file, aside)) return aside;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine::prefs_detail
