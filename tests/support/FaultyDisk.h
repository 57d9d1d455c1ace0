#pragma once
// A disk that breaks on demand, under every SQLite database this process opens: it passes
// each call to the real disk until told to fail writes or syncs with a SQLite error code
// (SQLITE_FULL as a full disk, SQLITE_IOERR_WRITE as a failing one). One at a time: it
// makes itself SQLite's default for as long as it lives.
#include <sqlite3.h>

namespace np::test {

class FaultyDisk {
public:
    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() { sqlite3_vfs_unregister(&vfs_); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // From now on, after `okFirst` more writes have gone through, every write fails with
    // `code`; 0 heals the disk.
    void failWrites(int code, int okFirst = 0) {
        writeFault_ = code;
        writesLeft_ = okFirst;
    }
    void failSyncs(int code) { syncFault_ = code; }
    void heal() { writeFault_ = syncFault_ = 0; }
    int failedCalls() const { return failed_; }

private:
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real; // the real disk's file, just after this one in SQLite's allocation
    };

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static FaultyDisk& disk(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->disk; }

    int writeFault() {
        if (!writeFault_) return 0;
        if (writesLeft_ > 0) return --writesLeft_, 0;
        return ++failed_, writeFault_;
    }
    int syncFault() { return syncFault_ ? (++failed_, syncFault_) : 0; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyDisk*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        f->disk = self;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int code = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        // SQLite closes a file whose methods are set, even when opening it failed.
        f->base.pMethods = f->real->pMethods ? &methods : nullptr;
        return code;
    }

    static const sqlite3_io_methods methods;

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    int writeFault_ = 0, writesLeft_ = 0, syncFault_ = 0, failed_ = 0;
};

inline const sqlite3_io_methods FaultyDisk::methods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
    [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), out, n, at); },
    [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        if (const int fault = disk(f).writeFault()) return fault;
        return real(f)->pMethods->xWrite(real(f), in, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    [](sqlite3_file* f, int flags) {
        if (const int fault = disk(f).syncFault()) return fault;
        return real(f)->pMethods->xSync(real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return real(f)->pMethods->xFetch(real(f), at, n, out); },
    [](sqlite3_file* f, sqlite3_int64 at, void* page) { return real(f)->pMethods->xUnfetch(real(f), at, page); },
};

} // namespace np::test
