#pragma once
// The record store: everything the game keeps between runs (progress, scores, settings,
// first-use flags), as 32-bit signed integers and strings under case-sensitive string keys.
// Each key holds one value of one type; setting the other type replaces it. Nothing is
// ever deleted. Main thread only.
//
// Reads and sets work on an in-memory copy loaded at open, so a set is visible to every
// later read at once and costs no I/O. flush() writes every changed key to
// <dataDir>/records.db in one SQLite transaction. The destructor flushes too, so a normal
// end of the program keeps pending sets; only an abnormal end (crash, kill) loses the
// sets made since the last flush.
//
// Durability: write-ahead journal with synchronous=FULL. Either setting survives a killed
// process and never leaves the file corrupt; with NORMAL a power cut may roll back the
// last flushes, with FULL it cannot. The game flushes at moments such as the end of a
// level or a purchase, never per frame, so FULL's cost is affordable: a flush of 20
// changed records took about 0.25 ms with FULL against 0.07 ms with NORMAL on the
// desktop disk.
//
// The store holds the file's lock from open to destruction: a second store on the same
// file (a second copy of the game) is refused rather than silently losing writes.
//
// A file that cannot be used (not a database, corrupt, read-only, locked by another
// process, a records table that holds values of other types or turns down a save) makes
// the constructor throw RecordStoreError; the file is left exactly as it was, never
// deleted or recreated, with nothing new beside it, so the player's progress can still be
// recovered. A save is tried (and undone) at open, so a file the game accepts is one it
// can write.
//
// A flush that fails later (disk full, file made read-only) keeps every change in memory,
// to be tried again by the next flush and by the one at the end; the game reads them as
// usual meanwhile. The store says so once, in the log and to its save listener (which
// tells the player), and once more when a flush works again.
#include "engine/log/Log.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace np {

// One line naming the file and what is wrong with it.
class RecordStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordStore {
public:
    // Opens or creates <dataDir>/records.db, creating the folder if missing; the log
    // receives run-time failure lines and must outlive the store.
    RecordStore(const std::filesystem::path& dataDir, Log& log);
    // A store with no file, for a run that keeps no progress (an engine test): the same
    // face, with everything kept in memory until the store goes.
    static std::unique_ptr<RecordStore> inMemory(Log& log);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    static std::filesystem::path fileIn(const std::filesystem::path& dataDir);
    const std::filesystem::path& file() const { return file_; }

    // An absent key, or one holding the other type, reads as 0 or "".
    int32_t getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string_view value);

    // Writes every pending change in one transaction; never throws.
    void flush();
    // Ends the store as a power cut would: the changes not yet flushed are lost and the
    // file is closed as it lies, its journal not folded in. Later flushes write nothing.
    void abandon();

    // Why changes no longer reach the file, in a few words a player can read ("disk
    // full"); empty while saves work.
    const std::string& saveProblem() const { return saveProblem_; }
    // Called when saves stop working (with the problem) and when they work again (with "").
    void onSaveProblem(std::function<void(const std::string& problem)> listener) { saveListener_ = std::move(listener); }

private:
    using Value = std::variant<int32_t, std::string>;
    struct Entry {
        Value value;
        bool pending = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit RecordStore(Log& log); // in memory
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    [[noreturn]] void fail(int code) const;
    [[noreturn]] void fail(const std::string& what) const;
    void require(int code) const;
    int exec(const char* sql);
    Statement prepare(const char* sql);
    // The first column of the first row as text, or nothing when there is no row.
    std::optional<std::string> firstText(const char* sql);
    // Checks the file without changing it and loads its records; true when it has no
    // records table yet.
    bool inspect();
    void load();
    void journalInMemoryUntilAccepted();
    void proveWritable();
    int saveOne(std::string_view key, const Value& value);
    bool writePending();
    void setSaveProblem(const std::string& problem);

    Log& log_;
    std::filesystem::path file_;
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement upsert_;
    Entries entries_;
    // Entries with a change not yet in the file, in the order they were first changed.
    // Node pointers stay valid however the map grows, and nothing is ever erased.
    std::vector<Entries::value_type*> pending_;
    std::string saveProblem_;
    std::function<void(const std::string&)> saveListener_;
};

} // namespace np
