#pragma once
// The platform log: plain text lines at a single level, no prefix of our own.
// Lines go to every attached sink: stderr, a file, or an in-memory capture that tests
// and scenarios read back.
//
// Safe from any thread: the SDKs' own threads write here while the main thread does.
// Each line reaches every sink whole and in one order, the same for all of them.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace np {

class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    // Writes one line; a trailing newline is added by the log, never by the caller.
    void write(std::string_view line);

    void toStderr(bool on);
    // Appends to the file; returns false when it cannot be opened (errno says why).
    bool toFile(const std::string& path);
    // Keeps every line in memory from now on (scenarios check lines, tests read them).
    void capture(bool on);
    // A copy of the lines kept so far: another thread may be adding one meanwhile.
    std::vector<std::string> captured() const;
    // The lines kept from the `first`th on (none when there are no more).
    std::vector<std::string> capturedSince(size_t first) const;
    bool contains(std::string_view line) const;

private:
    void writeLocked(std::string_view line);

    mutable std::mutex mutex_;
    bool stderr_ = true;
    bool capture_ = false;
    std::FILE* file_ = nullptr;
    std::vector<std::string> captured_;
};

} // namespace np
