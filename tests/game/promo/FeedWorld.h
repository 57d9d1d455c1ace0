#pragma once
// The feed loader on a screen of its own ("Feed", with "Other" to move on to), over a
// content folder the test writes (FlowWorld), fetching from servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/net/Downloads.h"
#include "game/promo/AppControllerAds.h"
#include "tests/game/flow/FlowWorld.h"
#include "tests/support/PromoFeed.h"

namespace np::test {

struct FeedOptions {
    bool portrait = false;
    bool display = true; // a CrossPromotion on the screen
    std::vector<std::string> installed = {};
    long timeoutMs = 0;  // the downloads' total timeout; 0 keeps the default
    long textLimit = 0;  // a list's largest size; 0 keeps the default
};

class FeedWorld : public FlowWorld {
public:
    explicit FeedWorld(const std::string& mainUrl, const FeedOptions& o = {}) {
        if (o.portrait) setup().width = 720, setup().height = 1280;
        std::string installed;
        for (const std::string& id : o.installed) installed += (installed.empty() ? "\"" : ", \"") + id + "\"";
        std::string settings = R"({"applicationId": "com.neonlane.neonpark", "installedApps": [)" + installed + "]";
        if (o.timeoutMs) settings += R"(, "downloadTimeoutMs": ")" + std::to_string(o.timeoutMs) + "\"";
        if (o.textLimit) settings += R"(, "downloadTextLimitBytes": ")" + std::to_string(o.textLimit) + "\"";
        write("settings.json", settings + "}");
        screens({{"Feed", feedScreen(mainUrl, o.display)}, {"Other", R"({"objects": []})"}});
        start();
        // The SDK's banner is up, so the display fetches no banner pictures beside the feed:
        // every download these tests see is the feed's own.
        AppControllerAds::isSdkBannerShowing = true;
    }

    // Frames until no download is in flight, each download waited for on the worker.
    // Fails when more than `mostAtOnce` were ever in flight together.
    void settle(size_t mostAtOnce = 1) {
        Downloads& d = engine().downloads();
        for (int i = 0; i < 500; ++i) {
            EXPECT_LE(d.inFlight(), mostAtOnce);
            if (d.inFlight() == 0 && i > 0) return;
            if (d.inFlight() > 0) {
                ASSERT_TRUE(d.waitForFinished(std::chrono::seconds(60)));
            }
            frame();
        }
        ADD_FAILURE() << "the downloads never settled";
    }

    // The log lines holding that text.
    std::vector<std::string> linesWith(const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& l : log().captured())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
};

} // namespace np::test
