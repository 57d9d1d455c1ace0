// LD_PRELOAD shim for the kill campaign: counts the calls that change the record store's
// files (records.db and the journal beside it) and, on the one numbered NP_KILL_AT, ends
// the process with SIGKILL, before the call (NP_KILL_WHEN=before) or just after it.
// NP_COUNT_FILE: at exit, the number of such calls is written there.
// NP_SNAPSHOT_DIR: after every sync of a store file, the files are copied to DIR/N/, so the
// campaign knows every state the store can durably be in.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long calls = 0;
// Compared with calls only once that is at least 1, so -1, or the 0 that atol gives for text
// without a number, kills nothing.
static long killAt = -1;
static int killAfter = 1;
static const char* countFile = NULL;
static const char* snapshotDir = NULL;
static char storeDir[PATH_MAX];

__attribute__((constructor)) static void start(void) {
    const char* at = getenv("NP_KILL_AT");
    if (at) killAt = atol(at);
    const char* when = getenv("NP_KILL_WHEN");
    killAfter = !(when && strcmp(when, "before") == 0);
    countFile = getenv("NP_COUNT_FILE");
    snapshotDir = getenv("NP_SNAPSHOT_DIR");
}

// Runs on a normal exit; SIGKILL skips it, so the count has to come from a run that was not
// killed.
__attribute__((destructor)) static void end(void) {
    if (!countFile) return;
    FILE* f = fopen(countFile, "w");
    if (f) {
        fprintf(f, "%ld\n", calls);
        fclose(f);
    }
}

static int copying = 0; // the shim's own copies are not the game's calls

static int isStorePath(const char* path) { return !copying && path && strstr(path, "records.db") != NULL; }

// Finds the file behind fd through Linux's /proc links, so descriptors need not be tracked from
// open. readlink adds no terminator, hence the spare byte and target[n] = 0. A failed lookup
// counts as not the store. A match also records the store's directory for snapshot().
static int isStoreFd(int fd) {
    if (copying) return 0;
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = 0;
    if (!isStorePath(target)) return 0;
    char* slash = strrchr(target, '/');
    if (slash) {
        *slash = 0;
        memcpy(storeDir, target, (size_t)(slash - target) + 1);
    }
    return 1;
}

// Pairs with after(), which compares the number raised here. With NP_KILL_AT=3, killing before
// leaves two calls done, killing after leaves three.
static void before(void) {
    ++calls;
    if (calls == killAt && !killAfter) raise(SIGKILL);
}

static void after(void) {
    if (calls == killAt && killAfter) raise(SIGKILL);
}

// A source that cannot be opened is skipped and leaves no file in the copy, since a journal need
// not exist at every sync.
static void copyFile(const char* from, const char* to) {
    int in = open(from, O_RDONLY);
    if (in < 0) return;
    int out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buf[65536];
    ssize_t n;
    while (out >= 0 && (n = read(in, buf, sizeof buf)) > 0)
        if (write(out, buf, (size_t)n) != n) break;
    close(in);
    if (out >= 0) close(out);
}

static void snapshot(void) {
    static long taken = 0;
    if (!snapshotDir || !storeDir[0]) return;
    char dir[PATH_MAX];
    // copyFile's write() lands in this shim's own wrapper, on a target also named records.db;
    // without the flag the copies would be counted and could set off the kill.
    copying = 1;
    snprintf(dir, sizeof dir, "%s/%ld", snapshotDir, ++taken);
    mkdir(dir, 0755);
    const char* names[] = {"records.db", "records.db-wal", "records.db-journal"};
    for (int i = 0; i < 3; ++i) {
        char from[PATH_MAX * 2], to[PATH_MAX * 2];
        snprintf(from, sizeof from, "%s/%s", storeDir, names[i]);
        snprintf(to, sizeof to, "%s/%s", dir, names[i]);
        copyFile(from, to);
    }
    copying = 0;
}

// RTLD_NEXT looks past this library for the next definition; calling the plain name would re-enter
// the wrapper. The static pointer saves repeating the lookup.
#define REAL(name) static __typeof__(name)* real_##name; if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

// The pattern of the wrappers: calls on other files pass straight through, while a store call is
// counted even if it fails, and its result is returned unchanged.
ssize_t write(int fd, const void* buf, size_t n) {
    REAL(write);
    if (!isStoreFd(fd)) return real_write(fd, buf, n);
    before();
    ssize_t r = real_write(fd, buf, n);
    after();
    return r;
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    REAL(pwrite);
    if (!isStoreFd(fd)) return real_pwrite(fd, buf, n, at);
    before();
    ssize_t r = real_pwrite(fd, buf, n, at);
    after();
    return r;
}

// A symbol of its own: a program built for 64-bit offsets can bind to this name and so bypass the
// pwrite wrapper.
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    REAL(pwrite64);
    if (!isStoreFd(fd)) return real_pwrite64(fd, buf, n, at);
    before();
    ssize_t r = real_pwrite64(fd, buf, n, at);
    after();
    return r;
}

ssize_t writev(int fd, const struct iovec* v, int count) {
    REAL(writev);
    if (!isStoreFd(fd)) return real_writev(fd, v, count);
    before();
    ssize_t r = real_writev(fd, v, count);
    after();
    return r;
}

int ftruncate(int fd, off_t size) {
    REAL(ftruncate);
    if (!isStoreFd(fd)) return real_ftruncate(fd, size);
    before();
    int r = real_ftruncate(fd, size);
    after();
    return r;
}

int ftruncate64(int fd, off64_t size) {
    REAL(ftruncate64);
    if (!isStoreFd(fd)) return real_ftruncate64(fd, size);
    before();
    int r = real_ftruncate64(fd, size);
    after();
    return r;
}

int fsync(int fd) {
    REAL(fsync);
    if (!isStoreFd(fd)) return real_fsync(fd);
    before();
    int r = real_fsync(fd);
    // Must precede after(), so that a kill just after this sync still leaves its snapshot behind.
    snapshot();
    after();
    return r;
}

int fdatasync(int fd) {
    REAL(fdatasync);
    if (!isStoreFd(fd)) return real_fdatasync(fd);
    before();
    int r = real_fdatasync(fd);
    snapshot();
    after();
    return r;
}

// Tested by path, as there is no descriptor. In SQLite's rollback-journal mode deleting the
// journal can be what commits a transaction, so it counts as a change.
int unlink(const char* path) {
    REAL(unlink);
    if (!isStorePath(path)) return real_unlink(path);
    before();
    int r = real_unlink(path);
    after();
    return r;
}
