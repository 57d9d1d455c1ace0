/*
 * Reads the download limits from the settings, with a fresh NetLimits supplying the defaults.
 */
#include "engine/net/NetLimits.h"

#include "engine/host/Settings.h"

namespace np {

NetLimits NetLimits::fromSettings(const Settings& settings) {
    // The ceilings, 600000 ms and 67108864 bytes, fit a 32-bit long and size_t, so the casts below
    // lose nothing.
    constexpr long long kTenMinutes = 600000;
    constexpr long long kLargest = 64ll * 1024 * 1024;
    NetLimits n;
    n.connectTimeoutMs = long(settings.whole("downloadConnectTimeoutMs", n.connectTimeoutMs, 1, kTenMinutes));
    n.timeoutMs = long(settings.whole("downloadTimeoutMs", n.timeoutMs, 1, kTenMinutes));
    n.textBytes = std::size_t(settings.whole("downloadTextLimitBytes", (long long)n.textBytes, 1, kLargest));
    n.pictureBytes = std::size_t(settings.whole("downloadPictureLimitBytes", (long long)n.pictureBytes, 1, kLargest));
    return n;
}

} // namespace np
