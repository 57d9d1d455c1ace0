#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "tests/support/FaultyDisk.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

namespace np {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every name in the folder with its bytes, to prove that a refused store touched nothing.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& dir) {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename()] = entry.is_regular_file() ? readBytes(entry.path()) : "<folder>";
    return files;
}

// What differs between two snapshots, one short note a file; empty when nothing does.
std::string changes(const Snapshot& before, const Snapshot& after) {
    std::string notes;
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old == before.end()) {
            notes += name + " appeared; ";
        } else if (old->second != bytes) {
            const auto differ = std::mismatch(bytes.begin(), bytes.end(), old->second.begin(), old->second.end());
            notes += name + " changed from byte " + std::to_string(differ.first - bytes.begin()) + "; ";
        }
    }
    for (const auto& entry : before)
        if (!after.count(entry.first)) notes += entry.first + " vanished; ";
    return notes;
}

// The immutable attribute stops writes even by root, who ignores permission bits.
bool setImmutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

Connection connect(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return Connection(db);
}

// Runs `body` in a child process that then ends abruptly, without destructors, as a
// crash would end the game.
void inChildThenCrash(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "np-records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
        log_.toStderr(false);
        log_.capture(true);
    }
    void TearDown() override {
        keepAlive_.reset();
        setImmutable(dir_, false);
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) setImmutable(entry.path(), false);
        fs::remove_all(dir_);
    }
    std::unique_ptr<RecordStore> open() { return std::make_unique<RecordStore>(dir_, log_); }
    fs::path file() const { return RecordStore::fileIn(dir_); }

    fs::path dir_;
    Log log_;
    std::shared_ptr<void> keepAlive_; // whatever a case holds open while the store is tried
};

TEST_F(RecordStoreTest, AbsentKeysReadAsZeroAndEmpty) {
    auto store = open();
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_EQ(store->getString("coins"), "");
    EXPECT_FALSE(store->hasKey("coins")) << "a read must not create the key";
}

TEST_F(RecordStoreTest, ValuesAreSeenAtOnceAndKeptByANormalClose) {
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"coins", 250}, {"Coins", -7}, {"COINS", 0}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"", 42},
        {"'); DROP TABLE records; --", 13}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"name", "Ada"}, {"Name", ""}, {"unicode", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)}, {"long", std::string(100000, 'x')}};
    auto expectAll = [&](const RecordStore& store) {
        for (const auto& [key, value] : ints) {
            EXPECT_TRUE(store.hasKey(key)) << key;
            EXPECT_EQ(store.getInt(key), value) << key;
        }
        for (const auto& [key, value] : strings) {
            EXPECT_TRUE(store.hasKey(key)) << key;
            EXPECT_EQ(store.getString(key), value) << key;
        }
    };
    auto store = open();
    for (const auto& [key, value] : ints) store->setInt(key, value);
    for (const auto& [key, value] : strings) store->setString(key, value);
    expectAll(*store);
    store.reset(); // no flush: ending normally must still keep them
    store = open();
    expectAll(*store);
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(RecordStoreTest, SettingTheOtherTypeReplacesTheValue) {
    auto store = open();
    store->setInt("car", 3);
    store->flush();
    store->setString("car", "red");
    EXPECT_EQ(store->getInt("car"), 0);
    EXPECT_EQ(store->getString("car"), "red");
    store.reset();
    store = open();
    EXPECT_EQ(store->getString("car"), "red");
    store->setInt("car", 4);
    store.reset();
    store = open();
    EXPECT_EQ(store->getInt("car"), 4);
    EXPECT_EQ(store->getString("car"), "");
}

TEST_F(RecordStoreTest, AStoreInMemoryKeepsValuesForItsLifeAndWritesNoFile) {
    const fs::path here = fs::current_path();
    auto store = RecordStore::inMemory(log_);
    store->setInt("car", 3);
    store->setString("name", "Ada");
    store->flush();
    store->setString("car", "red");
    EXPECT_EQ(intWithDefault(*store, "music", 1), 1); // a first-use default flushes too
    EXPECT_EQ(store->getInt("car"), 0);
    EXPECT_EQ(store->getString("car"), "red");
    EXPECT_EQ(store->getString("name"), "Ada");
    store.reset();
    EXPECT_FALSE(RecordStore::inMemory(log_)->hasKey("name")) << "each store in memory starts empty";
    EXPECT_FALSE(fs::exists(here / ":memory:"));
    EXPECT_FALSE(fs::exists(RecordStore::fileIn(here)));
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(RecordStoreTest, AFlushIsKeptEvenWhenTheGameCrashesAfterIt) {
    inChildThenCrash([&] {
        auto* store = new RecordStore(dir_, log_); // never destroyed, as in a crash
        store->setInt("level", 5);
        store->flush();
    });
    EXPECT_EQ(open()->getInt("level"), 5);
}

TEST_F(RecordStoreTest, AnAbandonedStoreKeepsOnlyWhatWasFlushed) {
    auto store = open();
    store->setInt("coins", 300);
    store->flush();
    store->setInt("coins", 999);
    store->setInt("Level", 4);
    store->abandon();
    store->flush(); // nothing more reaches the file, now or when the store goes
    store->setInt("ulevels", 2);
    store.reset();
    store = open();
    EXPECT_EQ(store->getInt("coins"), 300);
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_FALSE(store->hasKey("ulevels"));
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(RecordStoreTest, FirstUseDefaultIsSavedOnceAndThenRead) {
    inChildThenCrash([&] {
        auto* store = new RecordStore(dir_, log_); // never destroyed, as in a crash
        if (intWithDefault(*store, "music", 1) != 1) ::_exit(1);
        if (intWithDefault(*store, "music", 0) != 1) ::_exit(1); // a second default does not win
    });
    auto store = open();
    EXPECT_EQ(store->getInt("music"), 1) << "the default must be flushed at first use";
    store->setInt("music", 0);
    EXPECT_EQ(intWithDefault(*store, "music", 1), 0);
}

TEST_F(RecordStoreTest, AnEmptyFileIsAnEmptyStore) {
    writeBytes(file(), ""); // SQLite's own reading of a zero-length file
    auto store = open();
    EXPECT_FALSE(store->hasKey("coins"));
    store->setInt("coins", 9);
    store.reset();
    EXPECT_EQ(open()->getInt("coins"), 9);
}

// A save tried at open proves the table takes one; it must leave no trace of itself.
TEST_F(RecordStoreTest, AStoreInTheRollbackJournalOpensAndTheProofOfWritingLeavesNoRow) {
    ASSERT_EQ(sqlite3_exec(connect(file()).get(),
                           "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO records VALUES('coins', 250), ('car', 'red')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto store = open();
    EXPECT_EQ(store->getInt("coins"), 250);
    EXPECT_EQ(store->getString("car"), "red");
    store->setInt("coins", 300);
    store.reset();
    sqlite3_stmt* rows = nullptr;
    auto db = connect(file());
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM records ORDER BY key)",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), "car=red coins=300");
    sqlite3_finalize(rows);
}

// ---- Files the store must refuse, leaving them exactly as they were.

class BadStoreTest;

struct BadStoreCase {
    const char* name;
    std::function<void(BadStoreTest&, const fs::path& dir, const fs::path& file)> arrange;
    const char* expected;
};

void PrintTo(const BadStoreCase& badCase, std::ostream* out) {
    *out << badCase.name;
}

class BadStoreTest : public RecordStoreTest, public ::testing::WithParamInterface<BadStoreCase> {
public:
    void hold(std::shared_ptr<void> thing) { keepAlive_ = std::move(thing); }
};

// A second copy of the game with the store open.
struct OtherStore {
    Log log;
    std::unique_ptr<RecordStore> store;
};

std::string garbage(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void makeStore(const fs::path& dir, int records) {
    Log log;
    RecordStore store(dir, log);
    for (int i = 0; i < records; ++i) store.setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// A file another program made with `sql`, in SQLite's default rollback journal.
auto madeWith(std::string sql) {
    return [sql](BadStoreTest&, const fs::path&, const fs::path& file) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(connect(file).get(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    };
}

// A store this game made and saved, then changed by another program with `sql`.
auto ourStoreChangedWith(std::string sql) {
    return [sql](BadStoreTest& test, const fs::path& dir, const fs::path& file) {
        makeStore(dir, 3);
        madeWith(sql)(test, dir, file);
    };
}

// Another program writes `sql` to the store in write-ahead mode and dies before it
// closes, so the change is still in the -wal file beside the store.
auto leftInTheJournalBy(std::string sql) {
    return [sql](BadStoreTest&, const fs::path&, const fs::path& file) {
        inChildThenCrash([&] {
            auto* db = connect(file).release(); // never closed, as in a crash
            const std::string all = "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL;" + sql;
            if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(1);
        });
        ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    };
}

const std::string ourTable = "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

void makeImmutable(const fs::path& path) {
    if (!setImmutable(path, true)) GTEST_SKIP() << "cannot set the immutable attribute here, and root writes past "
                                                   "permission bits: no way to make " << path << " read-only";
}

const BadStoreCase badStoreCases[] = {
    {"Garbage", [](auto&, auto&, auto& file) { writeBytes(file, garbage(4096)); }, "file is not a database"},
    {"TextFile", [](auto&, auto&, auto& file) { writeBytes(file, "coins=250\nlevel=3\n"); },
     "file is not a database"},
    {"HeaderThenGarbage",
     [](auto&, auto&, auto& file) { writeBytes(file, std::string("SQLite format 3\0", 16) + garbage(4080)); },
     "file is not a database"},
    {"TruncatedStore",
     [](auto&, auto& dir, auto& file) {
         makeStore(dir, 500);
         const std::string bytes = readBytes(file);
         writeBytes(file, bytes.substr(0, bytes.size() / 2));
     },
     "file is corrupt"},
    {"DamagedPages",
     [](auto&, auto& dir, auto& file) {
         makeStore(dir, 500);
         std::string bytes = readBytes(file);
         for (size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i, 64, garbage(64));
         writeBytes(file, bytes);
     },
     "file is corrupt"},
    {"ForeignTable",
     [](auto&, auto&, auto& file) {
         sqlite3_exec(connect(file).get(), "CREATE TABLE records(name TEXT, score REAL)", nullptr, nullptr, nullptr);
     },
     "records table has an unexpected layout"},
    // Layouts that read and prepare the save statement, but where no save would succeed.
    {"ExtraNotNullColumn", madeWith("CREATE TABLE records(key TEXT PRIMARY KEY, value, owner TEXT NOT NULL)"),
     "records table cannot be written"},
    {"IntegerKeyColumn", madeWith("CREATE TABLE records(key INTEGER PRIMARY KEY, value)"),
     "records table cannot be written"},
    {"CheckOnTheValue", madeWith("CREATE TABLE records(key TEXT PRIMARY KEY, value CHECK(typeof(value) = 'integer'))"),
     "records table cannot be written"},
    {"StrictIntegerValues", madeWith("CREATE TABLE records(key TEXT PRIMARY KEY, value INTEGER) STRICT"),
     "records table cannot be written"},
    {"TriggerAbortsInserts",
     madeWith("CREATE TABLE records(key TEXT PRIMARY KEY, value);"
              "CREATE TRIGGER frozen BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'records are frozen'); END"),
     "records table cannot be written (records are frozen)"},
    {"TriggerAbortsUpdatesInOurStore",
     ourStoreChangedWith(
         "CREATE TRIGGER frozen BEFORE UPDATE ON records BEGIN SELECT RAISE(ABORT, 'records are frozen'); END"),
     "records table cannot be written (records are frozen)"},
    // Values this store never writes.
    {"RealValue", madeWith(ourTable + "INSERT INTO records VALUES('coins', 2.5)"),
     "key 'coins' holds neither an integer nor a string"},
    {"BlobValue", madeWith(ourTable + "INSERT INTO records VALUES('coins', x'00ff')"),
     "key 'coins' holds neither an integer nor a string"},
    {"NullValue", madeWith(ourTable + "INSERT INTO records VALUES('coins', NULL)"),
     "key 'coins' holds neither an integer nor a string"},
    {"WideInteger", madeWith(ourTable + "INSERT INTO records VALUES('coins', 4294967296)"),
     "key 'coins' holds an integer wider than 32 bits"},
    {"RealValueInOurStore", ourStoreChangedWith("UPDATE records SET value = 2.5 WHERE key = 'key1'"),
     "key 'key1' holds neither an integer nor a string"},
    {"RealValueLeftInTheJournalByACrash", leftInTheJournalBy(ourTable + "INSERT INTO records VALUES('coins', 2.5)"),
     "key 'coins' holds neither an integer nor a string"},
    {"ViewNamedRecords", madeWith("CREATE VIEW records AS SELECT 'coins' AS key, 250 AS value"),
     "'records' is a view, not a table"},
    {"FolderInPlaceOfFile", [](auto&, auto&, auto& file) { fs::create_directory(file); }, "cannot be opened"},
    {"ReadOnlyFile",
     [](auto&, auto& dir, auto& file) {
         makeStore(dir, 3);
         makeImmutable(file);
     },
     "is read-only"},
    {"ReadOnlyFolderWithStore",
     [](auto&, auto& dir, auto&) {
         makeStore(dir, 3);
         makeImmutable(dir);
     },
     "is in a read-only folder"},
    {"ReadOnlyFolderWithoutStore", [](auto&, auto& dir, auto&) { makeImmutable(dir); }, "is in a read-only folder"},
    {"WriterHoldsTheFile",
     [](auto& test, auto& dir, auto& file) {
         makeStore(dir, 3);
         auto other = std::make_shared<Connection>(connect(file));
         ASSERT_EQ(sqlite3_exec(other->get(), "BEGIN IMMEDIATE; INSERT INTO records VALUES('x', 1)", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
         test.hold(other);
     },
     "is locked by another process"},
    {"AnotherStoreHoldsTheFile",
     [](auto& test, auto& dir, auto&) {
         auto other = std::make_shared<OtherStore>();
         other->log.toStderr(false);
         other->store = std::make_unique<RecordStore>(dir, other->log);
         other->store->setInt("coins", 1);
         other->store->flush();
         test.hold(other);
     },
     "is locked by another process"},
};

TEST_P(BadStoreTest, IsRefusedWithOneLineAndLeftUntouched) {
    GetParam().arrange(*this, dir_, file());
    if (IsSkipped() || HasFatalFailure()) return;
    const auto before = snapshot(dir_);
    try {
        RecordStore store(dir_, log_);
        FAIL() << "the store opened";
    } catch (const RecordStoreError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("records: " + file().string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_EQ(changes(before, snapshot(dir_)), "");
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreTest, ::testing::ValuesIn(badStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Failures while the game runs.

// Caps the size of every file this process writes, as a full disk does; root included.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved_;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

// Makes every file in the folder immutable until destroyed, as if the player's storage
// had turned read-only under the running game.
class ReadOnlyFiles {
public:
    explicit ReadOnlyFiles(const fs::path& dir) {
        for (const auto& entry : fs::directory_iterator(dir))
            if (setImmutable(entry.path(), true)) files_.push_back(entry.path());
    }
    ~ReadOnlyFiles() {
        for (const auto& file : files_) setImmutable(file, false);
    }
    bool any() const { return !files_.empty(); }

private:
    std::vector<fs::path> files_;
};

// A tmpfs of 64 KiB mounted on the folder: a disk that really fills up. Needs root.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& dir) : dir_(dir) {
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (why_.empty()) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    const std::string& whyNot() const { return why_; }

private:
    fs::path dir_;
    std::string why_;
};

// Takes every free byte of the disk under `dir` until destroyed.
class Filler {
public:
    explicit Filler(const fs::path& dir) : file_(dir / "filler") {
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, 'x');
        for (size_t size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.data(), size) == ssize_t(size)) {
            }
        ::close(fd);
    }
    ~Filler() { fs::remove(file_); }

private:
    fs::path file_;
};

struct FlushFailureCase {
    const char* name;
    // Breaks the disk until the returned guard is destroyed; null when it cannot here.
    std::function<std::shared_ptr<void>(const fs::path& dir, test::FaultyDisk& disk)> breakDisk;
    const char* problem; // what the player is told
    bool smallDisk = false; // the store lives on a SmallDisk
};

void PrintTo(const FlushFailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class FlushFailureTest : public RecordStoreTest, public ::testing::WithParamInterface<FlushFailureCase> {
protected:
    void SetUp() override {
        RecordStoreTest::SetUp();
        if (!GetParam().smallDisk) return;
        smallDisk_ = std::make_unique<SmallDisk>(dir_);
        if (!smallDisk_->whyNot().empty())
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << smallDisk_->whyNot() << "); it needs root";
    }
    void TearDown() override {
        smallDisk_.reset();
        RecordStoreTest::TearDown();
    }

    std::unique_ptr<SmallDisk> smallDisk_;
    test::FaultyDisk disk_; // under the store in every case; healthy unless a case breaks it
};

// Makes the disk fail on cue, as SQLite's disk layer reports each fault, until destroyed.
std::shared_ptr<void> fault(test::FaultyDisk& disk, const std::function<void(test::FaultyDisk&)>& breakIt) {
    breakIt(disk);
    return std::shared_ptr<void>(&disk, [](void* d) { static_cast<test::FaultyDisk*>(d)->heal(); });
}

const FlushFailureCase flushFailureCases[] = {
    {"DiskFull", [](auto& dir, auto&) { return std::make_shared<Filler>(dir); }, "disk full", true},
    {"FileSizeLimit", [](auto&, auto&) { return std::make_shared<FileSizeCap>(0); }, "storage error"},
    {"FileMadeReadOnly",
     [](auto& dir, auto&) {
         auto readOnly = std::make_shared<ReadOnlyFiles>(dir);
         return readOnly->any() ? readOnly : nullptr;
     },
     "storage is read-only"},
    {"FullAtTheFirstWrite", [](auto&, auto& disk) { return fault(disk, [](auto& d) { d.failWrites(SQLITE_FULL); }); },
     "disk full"},
    {"FullHalfwayThroughTheSave",
     [](auto&, auto& disk) { return fault(disk, [](auto& d) { d.failWrites(SQLITE_FULL, 1); }); }, "disk full"},
    {"WriteError",
     [](auto&, auto& disk) { return fault(disk, [](auto& d) { d.failWrites(SQLITE_IOERR_WRITE); }); },
     "storage error"},
    {"SyncError", [](auto&, auto& disk) { return fault(disk, [](auto& d) { d.failSyncs(SQLITE_IOERR_FSYNC); }); },
     "storage error"},
};

// While saves fail the game goes on with every change in memory; the player is told once
// that progress cannot be saved, and once when it can again; nothing is lost.
TEST_P(FlushFailureTest, KeepsTheChangesAndSaysSoOnceEachWay) {
    auto store = open();
    std::vector<std::string> told;
    store->onSaveProblem([&](const std::string& problem) { told.push_back(problem); });
    store->setInt("coins", 100);
    store->flush();
    store->setInt("coins", 150);
    store->setString("car", "red");
    {
        const auto broken = GetParam().breakDisk(dir_, disk_);
        if (!broken) GTEST_SKIP() << "cannot break the disk that way here";
        store->flush();
        EXPECT_EQ(store->saveProblem(), GetParam().problem);
        store->setInt("coins", 160);
        store->flush(); // still broken: neither the player nor the log hears it again
        EXPECT_EQ(store->getInt("coins"), 160);
        EXPECT_EQ(store->getString("car"), "red");
    }
    EXPECT_EQ(told, std::vector<std::string>{GetParam().problem});
    ASSERT_EQ(log_.captured().size(), 1u);
    const std::string line = log_.captured()[0];
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_NE(line.find("flush failed, 2 changes kept"), std::string::npos) << line;

    store->setInt("stars", 3);
    store->flush();
    EXPECT_EQ(store->saveProblem(), "");
    EXPECT_EQ(told, (std::vector<std::string>{GetParam().problem, ""}));
    ASSERT_EQ(log_.captured().size(), 2u);
    EXPECT_NE(log_.captured()[1].find("saving works again"), std::string::npos) << log_.captured()[1];

    // Nothing is left pending: an end with the disk broken again loses nothing.
    disk_.failWrites(SQLITE_FULL);
    store.reset();
    EXPECT_EQ(log_.captured().size(), 2u) << log_.captured().back();
    disk_.heal();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("coins"), 160);
    EXPECT_EQ(reopened->getString("car"), "red");
    EXPECT_EQ(reopened->getInt("stars"), 3);
}

INSTANTIATE_TEST_SUITE_P(Causes, FlushFailureTest, ::testing::ValuesIn(flushFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordStoreTest, AnEndWhileSavesFailSaysWhatIsLost) {
    test::FaultyDisk disk;
    auto store = open();
    disk.failWrites(SQLITE_FULL);
    store->setInt("coins", 150);
    store->setInt("stars", 3);
    store.reset();
    ASSERT_EQ(log_.captured().size(), 2u);
    EXPECT_NE(log_.captured()[1].find("2 changes lost"), std::string::npos) << log_.captured()[1];
    EXPECT_NE(log_.captured()[1].find("disk is full"), std::string::npos) << log_.captured()[1];
}

// ---- Killed at random moments, the store keeps every flushed state and stays whole.

constexpr const char* crashKeys[] = {"counter", "a", "b", "c"};

[[noreturn]] void countAndFlushForever(const fs::path& dir, int reportFd) {
    Log log;
    log.capture(true);
    try {
        RecordStore store(dir, log);
        int32_t counter = store.getInt("counter");
        for (;;) {
            ++counter;
            for (const char* key : crashKeys) store.setInt(key, counter);
            store.setString("label", std::to_string(counter));
            store.flush();
            if (!log.captured().empty()) ::_exit(2);
            if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        }
    } catch (const RecordStoreError&) {
        ::_exit(4);
    }
}

// A child counting into the store in `dir`, and the pipe it reports each flushed count on.
struct CountingChild {
    pid_t pid;
    int reports;
};

CountingChild startCounting(const fs::path& dir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {-1, -1};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        countAndFlushForever(dir, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    return {child, pipeFds[0]};
}

// Waits for the child's next report; false once the child is gone.
bool nextReport(const CountingChild& child, int32_t& value) {
    return ::read(child.reports, &value, sizeof value) == sizeof value;
}

// Kills the child, collects what it reported and how it ended.
int killAndReap(const CountingChild& child, int32_t& reported) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    // Reports written before the kill were flushed too; the pipe ends once the child is gone.
    int32_t value;
    while (nextReport(child, value)) reported = value;
    ::close(child.reports);
    return status;
}

// How long this machine takes from starting a child to its first flush, and for each flush
// after: kill moments are drawn on that scale, as a fixed time would be all opening on a
// slow machine (or under emulation) and all counting on a fast one.
struct FlushPace {
    std::chrono::nanoseconds firstFlush;
    std::chrono::nanoseconds eachFlush;
};

FlushPace measureFlushPace(const fs::path& dir) {
    constexpr int flushes = 20;
    fs::create_directories(dir);
    const auto started = std::chrono::steady_clock::now();
    const CountingChild child = startCounting(dir);
    int32_t value = 0;
    bool counting = child.pid > 0 && nextReport(child, value);
    const auto firstFlush = std::chrono::steady_clock::now();
    for (int i = 0; counting && i < flushes; ++i) counting = nextReport(child, value);
    const auto done = std::chrono::steady_clock::now();
    if (child.pid > 0) killAndReap(child, value);
    if (!counting) return {};
    return {firstFlush - started, (done - firstFlush) / flushes};
}

TEST_F(RecordStoreTest, FlushedStateSurvivesKillsAtRandomMoments) {
    const FlushPace pace = measureFlushPace(dir_ / "pace");
    ASSERT_GT(pace.firstFlush.count(), 0) << "the measuring child never flushed";
    std::mt19937 random(20261223);
    int32_t atLeast = 0;
    for (int round = 0; round < 60; ++round) {
        const auto started = std::chrono::steady_clock::now();
        const CountingChild child = startCounting(dir_);
        ASSERT_GE(child.pid, 0);
        int32_t reported = 0;
        int32_t value;
        // Every other child dies young, often while it is still opening the store; the
        // others are killed once they have flushed, somewhere in their next fifty flushes.
        std::uniform_real_distribution<double> life(0.0, 1.0);
        auto killAt = started + std::chrono::duration_cast<std::chrono::nanoseconds>(life(random) * 1.5 * pace.firstFlush);
        if (round % 2 == 0) {
            if (nextReport(child, value)) reported = value;
            killAt = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::nanoseconds>(life(random) * 50 * pace.eachFlush);
        }
        for (auto now = std::chrono::steady_clock::now(); now < killAt; now = std::chrono::steady_clock::now()) {
            pollfd poller{child.reports, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(killAt - now);
            const timespec wait{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
            if (::ppoll(&poller, 1, &wait, nullptr) > 0 && nextReport(child, value)) reported = value;
        }
        const int status = killAndReap(child, reported);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;

        auto store = open();
        const int32_t counter = store->getInt("counter");
        EXPECT_GE(counter, std::max(atLeast, reported)) << "round " << round;
        for (const char* key : crashKeys) EXPECT_EQ(store->getInt(key), counter) << "round " << round << " " << key;
        if (counter > 0) {
            EXPECT_EQ(store->getString("label"), std::to_string(counter)) << "round " << round;
        }
        atLeast = counter;
    }
    EXPECT_GT(atLeast, 0) << "the child never flushed";
}

} // namespace
} // namespace np
