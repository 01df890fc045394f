#include "engine/prefs/Prefs.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/prefs/StoreFile.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {

using prefs_detail::SqliteStatement;
using prefs_detail::StatementUse;
using prefs_detail::StoreState;

namespace {

constexpr int kBusyWaitMilliseconds = 2000;   // another copy of the game writing at the same time

void Say(const std::string& message) { Debug::LogWarning("Preferences: ", message); }

std::string Quoted(const std::filesystem::path& file) {
    std::string text = file.string();
    text.insert(text.begin(), '"');   // not "\"" + ...: GCC 12 warns wrongly about that at -O3
    text.push_back('"');
    return text;
}

std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> current;
    return current;
}

sqlite3* OpenDatabase(const char* name, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name, &db, flags, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyWaitMilliseconds);
    return db;
}

std::unique_ptr<Prefs> KeepInMemory(const std::string& why) {
    Say(why + " The preferences of this run are kept in memory only and will not be saved.");
    return Prefs::OpenInMemory();
}

}  // namespace

Prefs::Prefs(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}

Prefs::~Prefs() {
    // Statements are finalised after this body runs; close_v2 waits for them.
    sqlite3_close_v2(db);
}

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
    sqlite3* db = OpenDatabase(":memory:");
    if (!db) return nullptr;   // out of memory at start: nothing sensible is left to do
    return SetUp(db, {}, true);
}

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& requested) {
    std::error_code error;
    // Absolute, so that a name such as ":memory:" is a file like any other.
    std::filesystem::path file = std::filesystem::absolute(requested, error);
    if (error) return KeepInMemory("Cannot use " + Quoted(requested) + ": " + error.message() + ".");
    // Looked at before anything opens it: opening a named pipe waits for a writer that never
    // comes, and a folder or a device is never moved aside as if it were a damaged store.
    if (auto what = prefs_detail::NotARegularFile(file))
        return KeepInMemory("Cannot use " + Quoted(file) + ": " + *what + ", not a file.");
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return KeepInMemory("Cannot create the folder " + Quoted(file.parent_path()) + ": " +
                            error.message() + ".");

    for (int round = 0;; ++round) {
        prefs_detail::StoreCheck check;
        if (auto store = OpenChecked(file, check)) return store;
        if (check.state != StoreState::NotAStore || round > 0)
            return KeepInMemory("Cannot use " + Quoted(file) + " (" + check.reason + ").");
        auto aside = prefs_detail::SetAside(file);
        if (!aside)
            return KeepInMemory(Quoted(file) + " is not a preferences store (" + check.reason +
                                ") and could not be moved aside; it was left as it is.");
        Say(Quoted(file) + " is not a preferences store (" + check.reason + "). It was moved to " +
            Quoted(*aside) + " and a fresh store was started.");
    }
}

std::unique_ptr<Prefs> Prefs::OpenChecked(const std::filesystem::path& file,
                                          prefs_detail::StoreCheck& check) {
    if (auto bad = prefs_detail::CheckFileStart(file)) {
        check = *bad;
        return nullptr;
    }
    // Opened for writing, the file would take in a journal beside it before anything could look:
    // a log left by another database would overwrite the saved world.
    if (prefs_detail::HasLogBeside(file)) {
        check = prefs_detail::CheckWithItsLogs(file);
        if (check.state != StoreState::Usable) return nullptr;
    }
    sqlite3* db = OpenDatabase(file.c_str());
    if (!db) {
        check = {StoreState::Unreachable, "SQLite cannot open it"};
        return nullptr;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        // A file that can be read but not written still holds the saved world: it is read as it
        // is (not even its log can be made beside it), and this run's changes stay in memory.
        sqlite3_close_v2(db);
        return OpenReadOnly(file, check);
    }
    // Until the file is known to be ours, closing it must not fold its log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    check = prefs_detail::CheckStore(db);
    if (check.state != StoreState::Usable && check.state != StoreState::Empty) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    auto store = SetUp(db, file, check.state == StoreState::Empty);
    if (!store) check = {StoreState::Unreachable, "it could not be set up"};
    return store;
}

std::unique_ptr<Prefs> Prefs::OpenReadOnly(const std::filesystem::path& file, prefs_detail::StoreCheck& check) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {   // what would end or escape the path in a URI
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro&immutable=1";
    sqlite3* db = OpenDatabase(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!db) {
        check = {StoreState::Unreachable, "it cannot be written, and SQLite cannot read it either"};
        return nullptr;
    }
    check = prefs_detail::CheckStore(db);
    if (check.state != StoreState::Usable) {
        sqlite3_close_v2(db);
        if (check.state == StoreState::Empty) check = {StoreState::Unreachable, "it cannot be written"};
        // Never set aside: a file this run may not write is not this run's to move either.
        if (check.state == StoreState::NotAStore) check.state = StoreState::Unreachable;
        return nullptr;
    }
    std::unique_ptr<Prefs> store(new Prefs(db, file));
    store->readOnly = true;
    if (!store->PrepareStatements()) {
        check = {StoreState::Unreachable, "it cannot be written"};
        return nullptr;
    }
    Say(Quoted(file) + " can be read but not written: the saved game is loaded, but nothing of this "
        "run will be kept.");
    return store;
}

std::unique_ptr<Prefs> Prefs::SetUp(sqlite3* db, std::filesystem::path file, bool empty) {
    std::unique_ptr<Prefs> store(new Prefs(db, std::move(file)));
    if (!store->InMemory()) {
        // One copy of the game owns the file while it runs (a second one keeps its preferences in
        // memory rather than interleave saves), which also spares every read its locking.
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        // A crash or a kill loses nothing committed; FULL also syncs every commit to the disk.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    if (empty && !prefs_detail::CreateLayout(db)) return nullptr;
    if (!store->PrepareStatements()) return nullptr;
    return store;
}

bool Prefs::PrepareStatements() {
    has = SqliteStatement(db, "SELECT 1 FROM prefs WHERE key = ?1");
    get = SqliteStatement(db, "SELECT value FROM prefs WHERE key = ?1");
    set = SqliteStatement(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    erase = SqliteStatement(db, "DELETE FROM prefs WHERE key = ?1");
    eraseAll = SqliteStatement(db, "DELETE FROM prefs");
    begin = SqliteStatement(db, "BEGIN IMMEDIATE");
    commit = SqliteStatement(db, "COMMIT");
    rollback = SqliteStatement(db, "ROLLBACK");
    keys = SqliteStatement(db, "SELECT key FROM prefs WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key");
    for (const SqliteStatement* s : {&has, &get, &set, &erase, &eraseAll, &begin, &commit, &rollback, &keys})
        if (!s->Ok()) return false;
    return true;
}

Prefs& Prefs::Current() {
    auto& current = CurrentSlot();
    if (!current) {
        Say("No preferences file was opened; this run keeps them in memory only.");
        current = OpenInMemory();
    }
    return *current;
}

std::unique_ptr<Prefs> Prefs::SetCurrent(std::unique_ptr<Prefs> store) {
    return std::exchange(CurrentSlot(), std::move(store));
}

Prefs& Prefs::OpenForGame(const std::filesystem::path& fromCommandLine) {
    std::optional<std::filesystem::path> file = ChoosePrefsPath(fromCommandLine);
    SetCurrent(file ? OpenFile(*file)
                    : KeepInMemory("No home folder was found for the preferences file."));
    return *CurrentSlot();
}

void Prefs::ReportFailure(bool& reported, std::string_view what, std::string_view key) const {
    if (reported) return;
    reported = true;
    std::string subject = key.empty() ? "" : " \"" + std::string(key) + "\"";
    Say("Could not " + std::string(what) + subject + " in " + (InMemory() ? "memory" : Quoted(file)) + ": " +
        sqlite3_errmsg(db) + ". Further failures of this kind are not reported.");
}

bool Prefs::Found(const StatementUse& use, std::string_view key) const {
    use->BindText(1, key);
    int code = use->Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) ReportFailure(readFailureReported, "read", key);
    return code == SQLITE_ROW;
}

bool Prefs::HasKey(std::string_view key) const {
    StatementUse use(has);
    return Found(use, key);
}

namespace {

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "a whole number";
        case SQLITE_FLOAT: return "a decimal number";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "raw bytes";
        default: return "nothing (NULL)";
    }
}

// The whole text as one number, nothing else in it: " 25", "25 balls", "0x19" and "inf" are no
// number. (strtod for the decimal one: not every standard library reads floats with from_chars.)
std::optional<std::int64_t> WholeNumberInText(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::optional<double> DecimalNumberInText(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> IntOf(const StatementUse& use, int type) {
    std::optional<std::int64_t> value;
    if (type == SQLITE_INTEGER) value = use->ColumnInt(0);
    else if (type == SQLITE_TEXT) value = WholeNumberInText(use->ColumnText(0));
    else if (type == SQLITE_FLOAT) {
        const double d = use->ColumnDouble(0);
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 1e15) value = static_cast<std::int64_t>(d);
    }
    if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<float> FloatOf(const StatementUse& use, int type) {
    std::optional<double> value;
    if (type == SQLITE_FLOAT) return static_cast<float>(use->ColumnDouble(0));
    if (type == SQLITE_INTEGER) value = static_cast<double>(use->ColumnInt(0));
    else if (type == SQLITE_TEXT) value = DecimalNumberInText(use->ColumnText(0));
    if (!value || !std::isfinite(*value) || std::fabs(*value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace

// A value of another type than asked for (a hand-edited store, another program's writes) is said
// once per key and store; what is read is the number its text stands for, or the default.
void Prefs::ReportOddType(std::string_view key, int type, std::string_view wanted, bool used) const {
    if (!oddTypesReported.emplace(key).second) return;
    Say("\"" + std::string(key) + "\" holds " + TypeName(type) + " where " + std::string(wanted) +
        " belongs; " + (used ? "the number it stands for is read." : "it reads as not saved."));
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    StatementUse use(get);
    if (!Found(use, key)) return defaultValue;
    const int type = use->ColumnType(0);
    const std::optional<int> value = IntOf(use, type);
    if (type != SQLITE_INTEGER || !value) ReportOddType(key, type, "a whole number", value.has_value());
    return value.value_or(defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    StatementUse use(get);
    if (!Found(use, key)) return defaultValue;
    const int type = use->ColumnType(0);
    const std::optional<float> value = FloatOf(use, type);
    // A whole number is a float's value as it stands: nothing odd about it.
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) ReportOddType(key, type, "a number", value.has_value());
    else if (!value) ReportOddType(key, type, "a number", false);
    return value.value_or(defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use(get);
    if (!Found(use, key)) return std::string(defaultValue);
    const int type = use->ColumnType(0);
    if (type == SQLITE_TEXT) return use->ColumnText(0);
    // Every text the game keeps is a record or a name: a number or raw bytes is none of them.
    ReportOddType(key, type, "a text", false);
    return std::string(defaultValue);
}

std::optional<std::string> Prefs::GetStoredBytes(std::string_view key) const {
    StatementUse use(get);
    if (!Found(use, key)) return std::nullopt;
    const int type = use->ColumnType(0);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
    return use->ColumnText(0);
}

// After a failed write the save is incomplete, so nothing more of it is written: SQLite may
// already have ended the transaction, and each later write would then land on its own.
bool Prefs::Run(const SqliteStatement& statement, std::string_view what, std::string_view key) {
    StatementUse use(statement);
    if (transactionFailed) return false;
    if (use->Step() == SQLITE_DONE) return true;
    ReportFailure(writeFailureReported, what, key);
    if (transactionDepth > 0) transactionFailed = true;
    return false;
}

bool Prefs::SetInt(std::string_view key, int value) {
    set.BindText(1, key);
    set.BindInt(2, value);
    return Run(set, "save", key);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    set.BindText(1, key);
    set.BindDouble(2, value);
    return Run(set, "save", key);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    set.BindText(1, key);
    set.BindText(2, value);
    return Run(set, "save", key);
}

std::vector<std::string> Prefs::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> found;
    StatementUse use(keys);
    use->BindText(1, prefix);
    int code;
    while ((code = use->Step()) == SQLITE_ROW) found.push_back(use->ColumnText(0));
    if (code != SQLITE_DONE) ReportFailure(readFailureReported, "list the keys", prefix);
    return found;
}

bool Prefs::DeleteKey(std::string_view key) {
    erase.BindText(1, key);
    return Run(erase, "delete", key);
}

bool Prefs::DeleteAll() {
    return Run(eraseAll, "delete all preferences");
}

bool Prefs::Exec(const std::string& sql, std::string_view what) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    ReportFailure(writeFailureReported, what, {});
    return false;
}

// A transaction that cannot begin (the store busy, read-only, out of memory, the disk full) is
// entered all the same, already failed: its writes are refused rather than landing one by one
// outside it, and its Commit() says it did not land.
void Prefs::BeginTransaction() {
    const bool outermost = transactionDepth == 0;
    ++transactionDepth;
    if (transactionFailed) return;
    const bool begun = outermost ? Run(begin, "begin a transaction")
                                 : Exec("SAVEPOINT nested" + std::to_string(transactionDepth - 1),
                                        "begin a transaction");
    if (begun) return;
    transactionFailed = true;
    if (outermost) outerNotBegun = true;
}

bool Prefs::CommitTransaction() {
    if (transactionDepth == 0) return false;
    --transactionDepth;
    if (transactionDepth > 0)
        return !transactionFailed &&
               Exec("RELEASE nested" + std::to_string(transactionDepth), "commit a transaction");
    if (std::exchange(transactionFailed, false)) {
        if (!std::exchange(outerNotBegun, false) && !sqlite3_get_autocommit(db)) StatementUse(rollback)->Step();
        return false;
    }
    if (Run(commit, "commit a transaction")) return true;
    // A failed COMMIT (disk full) may leave the transaction open; end it so later writes land.
    if (!sqlite3_get_autocommit(db)) StatementUse(rollback)->Step();
    return false;
}

void Prefs::RollbackTransaction() {
    if (transactionDepth == 0) return;
    --transactionDepth;
    if (transactionDepth > 0) {
        if (transactionFailed) return;   // the outermost one drops it all
        std::string name = "nested" + std::to_string(transactionDepth);
        Exec("ROLLBACK TO " + name + "; RELEASE " + name, "roll back a transaction");
        return;
    }
    transactionFailed = false;
    // A transaction that never began has nothing to undo (an open one is not this one's).
    if (!std::exchange(outerNotBegun, false) && !sqlite3_get_autocommit(db))
        Run(rollback, "roll back a transaction");
}

}  // namespace engine
