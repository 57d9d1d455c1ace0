#include "engine/records/RecordStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace np {

namespace {

// Long enough to ride out another connection's short write, short enough that a store
// held by another process is reported at once instead of hanging the game at start.
constexpr int busyTimeoutMs = 300;

constexpr const char* createSql = "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* upsertSql =
    "INSERT INTO records(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// The operating system's reason, when SQLite kept one (it loses it on some write paths).
std::string systemReason(sqlite3* db) {
    const int error = sqlite3_system_errno(db);
    return error ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

// What went wrong, in plain words rather than SQLite's where they differ.
std::string describe(sqlite3* db, int code, const std::filesystem::path& file) {
    // SQLite names the store for what goes wrong beside it: the folder, or the journal's place.
    std::error_code ec;
    const std::string journal = file.filename().string() + "-wal";
    if (std::filesystem::exists(file.string() + "-wal", ec) && !std::filesystem::is_regular_file(file.string() + "-wal", ec))
        return "the journal beside it, " + journal + ", is a folder or other non-file: move it out of the way";
    const bool folderReadOnly = ::access(file.parent_path().c_str(), W_OK) != 0;
    const bool fileWritable = ::access(file.c_str(), W_OK) == 0;
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return "file is not a database";
    case SQLITE_CORRUPT:
        return std::string("file is corrupt (") + sqlite3_errmsg(db) + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "is locked by another process";
    case SQLITE_READONLY:
        if (fileWritable && folderReadOnly) return "is in a read-only folder (the journal beside it cannot be created)";
        return "is read-only";
    case SQLITE_FULL:
        return "disk is full";
    case SQLITE_CANTOPEN:
        if (folderReadOnly)
            return "is in a read-only folder (the journal beside it cannot be created)";
        return "cannot be opened" + systemReason(db);
    case SQLITE_IOERR:
        return "cannot be written" + systemReason(db);
    default:
        return sqlite3_errmsg(db);
    }
}

// Why saves fail, for the player: a few plain words, no file names. SQLite often loses
// the system's reason on its write paths, so the storage is asked as well.
std::string problemFor(int code, const std::filesystem::path& file) {
    if ((code & 0xff) == SQLITE_FULL) return "disk full";
    if ((code & 0xff) == SQLITE_READONLY || ::access(file.c_str(), W_OK) != 0 ||
        ::access(file.parent_path().c_str(), W_OK) != 0)
        return "storage is read-only";
    struct statvfs space {};
    if (::statvfs(file.parent_path().c_str(), &space) == 0 && space.f_bavail == 0) return "disk full";
    return "storage error";
}

// "a view", "an index": the kind of schema object in a sentence.
std::string article(const std::string& kind) {
    return (kind.find_first_of("aeiou") == 0 ? "an " : "a ") + kind;
}

} // namespace

void RecordStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void RecordStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::filesystem::path RecordStore::fileIn(const std::filesystem::path& dataDir) {
    return dataDir / "records.db";
}

RecordStore::RecordStore(const std::filesystem::path& dataDir, Log& log)
    : log_(log), file_(fileIn(dataDir)) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) fail("its folder cannot be created (" + error.message() + ")");

    const bool journalLeft = std::filesystem::exists(file_.string() + "-wal", error);
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db); // SQLite hands back a handle to close even when the open fails
    require(opened);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite quietly falls back to reading when it may not write; a store that cannot
    // save would lose the player's progress without a word.
    if (sqlite3_db_readonly(db, "main") == 1) fail(SQLITE_READONLY);
    // A file we refuse keeps every byte it had, and so does a journal left beside it by a
    // program that crashed: until the file is accepted SQLite itself turns down any change,
    // and letting go of a refused file does not fold that journal into it. (A connection
    // opened read-only would not change the file either, but on one in write-ahead mode it
    // leaves -wal and -shm files behind.) The exclusive locking mode holds the read lock
    // from the first read on, so no one can write while we look.
    require(exec("PRAGMA query_only = ON"));
    if (journalLeft) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    require(exec("PRAGMA locking_mode = EXCLUSIVE"));
    const bool fresh = inspect();
    require(exec("PRAGMA query_only = OFF"));
    journalInMemoryUntilAccepted();
    require(exec("BEGIN IMMEDIATE")); // another writer is reported here, before any change
    if (!fresh) proveWritable();
    require(exec("ROLLBACK"));

    if (firstText("PRAGMA journal_mode = WAL") != "wal") fail("cannot switch to a write-ahead journal");
    require(exec("PRAGMA synchronous = FULL"));
    // Taking the write lock here, and keeping it in exclusive locking mode, refuses a second
    // copy of the game at start instead of letting it overwrite this one's saves.
    require(exec("BEGIN EXCLUSIVE"));
    if (fresh) require(exec(createSql));
    require(exec("COMMIT"));
    if (fresh) upsert_ = prepare(upsertSql);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr); // ours now: folded in at the end
}

bool RecordStore::inspect() {
    if (const auto verdict = firstText("PRAGMA quick_check(1)"); verdict != "ok")
        fail("file is corrupt (" + verdict.value_or("no integrity verdict") + ")");
    const auto kind = firstText("SELECT type FROM sqlite_schema WHERE name = 'records' COLLATE NOCASE");
    if (!kind) return true;
    if (kind != "table") fail("'records' is " + article(*kind) + ", not a table");
    upsert_ = prepare(upsertSql);
    load();
    return false;
}

void RecordStore::journalInMemoryUntilAccepted() {
    // A rollback journal would be a file beside the store, left there in exclusive locking
    // mode; a file already in write-ahead mode keeps it, since leaving it rewrites the header.
    if (firstText("PRAGMA journal_mode") != "wal") firstText("PRAGMA journal_mode = MEMORY");
}

void RecordStore::proveWritable() {
    // A layout can read, and prepare the save statement, yet turn down every save (a NOT
    // NULL column of its own, a CHECK, STRICT types, a trigger that aborts): so save a
    // value of each type, new and then replaced, inside the transaction the caller undoes.
    constexpr std::string_view probeKey = "records: write proof";
    for (const Value& value : {Value(int32_t{0}), Value(std::string("text"))})
        if (saveOne(probeKey, value) != SQLITE_DONE)
            fail(std::string("records table cannot be written (") + sqlite3_errmsg(db_.get()) + ")");
}

std::unique_ptr<RecordStore> RecordStore::inMemory(Log& log) {
    return std::unique_ptr<RecordStore>(new RecordStore(log));
}

RecordStore::RecordStore(Log& log) : log_(log), file_("(in memory)") {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    require(opened);
    require(exec(createSql));
    upsert_ = prepare(upsertSql);
}

RecordStore::~RecordStore() {
    flush();
    if (db_ && !pending_.empty()) // an abandoned store loses its changes on purpose
        log_.write("records: " + file_.string() + ": " + std::to_string(pending_.size()) +
                   " changes lost at the end: the last flush failed: " +
                   describe(db_.get(), sqlite3_errcode(db_.get()), file_));
}

void RecordStore::fail(int code) const {
    fail(describe(db_.get(), code, file_));
}

void RecordStore::fail(const std::string& what) const {
    std::string line = "records: " + file_.string() + ": " + what;
    std::replace(line.begin(), line.end(), '\n', ' '); // SQLite's integrity report spans lines
    throw RecordStoreError(line);
}

void RecordStore::require(int code) const {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) fail(code);
}

int RecordStore::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
}

RecordStore::Statement RecordStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    Statement owned(statement);
    if (code != SQLITE_OK) fail(std::string("records table has an unexpected layout (") + sqlite3_errmsg(db_.get()) + ")");
    return owned;
}

std::optional<std::string> RecordStore::firstText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr));
    Statement owned(statement);
    const int code = sqlite3_step(statement);
    require(code);
    if (code != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text ? text : "");
}

void RecordStore::load() {
    Statement select = prepare("SELECT key, value FROM records");
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.get(), 0));
        Value value;
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
                fail("key '" + key + "' holds an integer wider than 32 bits");
            value = static_cast<int32_t>(number);
            break;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            value = std::string(text ? text : "", sqlite3_column_bytes(select.get(), 1));
            break;
        }
        default:
            fail("key '" + key + "' holds neither an integer nor a string");
        }
        entries_.insert_or_assign(std::move(key), Entry{std::move(value)});
    }
    require(code);
}

const RecordStore::Value* RecordStore::find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second.value;
}

int32_t RecordStore::getInt(std::string_view key) const {
    const Value* value = find(key);
    const auto* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : 0;
}

std::string RecordStore::getString(std::string_view key) const {
    const Value* value = find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

bool RecordStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void RecordStore::setInt(std::string_view key, int32_t value) {
    set(key, value);
}

void RecordStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void RecordStore::set(std::string_view key, Value value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        found = entries_.emplace(std::string(key), Entry{}).first;
    } else if (found->second.value == value) {
        return; // the game rewrites unchanged values often; they cost no disk write
    }
    found->second.value = std::move(value);
    if (!found->second.pending) {
        found->second.pending = true;
        pending_.push_back(&*found);
    }
}

void RecordStore::flush() {
    if (pending_.empty() || !db_) return;
    if (!writePending()) {
        const int code = sqlite3_errcode(db_.get());
        const std::string reason = describe(db_.get(), code, file_);
        const std::string problem = problemFor(code, file_);
        if (!sqlite3_get_autocommit(db_.get())) exec("ROLLBACK");
        if (!saveProblem_.empty()) return; // said once already; the changes wait in memory
        log_.write("records: " + file_.string() + ": flush failed, " + std::to_string(pending_.size()) +
                   " changes kept for the next flush: " + reason);
        setSaveProblem(problem);
        return;
    }
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    if (saveProblem_.empty()) return;
    log_.write("records: " + file_.string() + ": saving works again");
    setSaveProblem("");
}

void RecordStore::setSaveProblem(const std::string& problem) {
    saveProblem_ = problem;
    if (saveListener_) saveListener_(saveProblem_);
}

void RecordStore::abandon() {
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    if (!db_) return;
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    upsert_.reset();
    db_.reset();
}

int RecordStore::saveOne(std::string_view key, const Value& value) {
    sqlite3_stmt* upsert = upsert_.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return code;
}

bool RecordStore::writePending() {
    if (exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
    for (const auto* entry : pending_)
        if (saveOne(entry->first, entry->second.value) != SQLITE_DONE) return false;
    return exec("COMMIT") == SQLITE_OK;
}

} // namespace np
