#pragma once
// How long a download may take and how large it may grow. From the settings file
// (content/settings.json), whole numbers written as texts; an absent key keeps the default:
//   downloadConnectTimeoutMs   10000     until the server has answered the connection
//   downloadTimeoutMs          30000     the whole download, redirects included
//   downloadTextLimitBytes     262144    a text's body
//   downloadPictureLimitBytes  8388608   a picture's body, and its decoded pixels (a 1080x1920
//                                        picture takes 7.9 MiB); a PNG packs far more than its
//                                        file size, so the pixels are capped as well
#include <cstddef>

namespace np {

class Settings;

struct NetLimits {
    static constexpr int kRedirects = 5;

    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;
    std::size_t textBytes = 256 * 1024;
    std::size_t pictureBytes = 8 * 1024 * 1024;

    // Throws ContentError naming the setting that is not a whole number in its range.
    static NetLimits fromSettings(const Settings& settings);
};

} // namespace np
