#include "engine/log/ProcessUptime.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace np {

double secondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; it follows
    // the command name in parentheses, which may itself hold spaces.
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return -1;
    const long ticks = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    try {
        const double started = std::stod(field) / static_cast<double>(ticks);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace np
