#include "engine/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace np {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
    if (stderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (capture_) captured_.emplace_back(line);
}

bool Log::toFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        write("cannot open log file " + path + ": " + std::strerror(errno));
        return false;
    }
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

bool Log::contains(std::string_view line) const {
    return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

} // namespace np
