/*
 * Sends each line to the sinks that are switched on. Public methods take the mutex themselves and
 * writeLocked() counts on it being held, so a line and its newline go out together and sinks
 * change only between lines.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace np {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    writeLocked(line);
}

void Log::writeLocked(std::string_view line) {
    if (stderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so a crash right after does not lose it in the program's buffer.
        std::fflush(file_);
    }
    if (capture_) captured_.emplace_back(line);
}

void Log::toStderr(bool on) {
    std::lock_guard lock(mutex_);
    stderr_ = on;
}

void Log::capture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
}

bool Log::toFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Opened before the old file is closed: a failure leaves the log writing where it was.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false; // errno says why; the caller names the option
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

std::vector<std::string> Log::captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

std::vector<std::string> Log::capturedSince(size_t first) const {
    std::lock_guard lock(mutex_);
    // Keeps the iterator below within range; with 3 lines, first 1 gives the last two.
    if (first >= captured_.size()) return {};
    return {captured_.begin() + long(first), captured_.end()};
}

bool Log::contains(std::string_view line) const {
    std::lock_guard lock(mutex_);
    return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

} // namespace np
