// What the house promotion costs:
//   parseList       manipulateXMLString on a list of 200 games (a banner list's keys)
//   displayFrame/0  the promotion display's every-frame step with nothing to do
//   displayFrame/1  ... while the SDK's banner is up (the house banner kept hidden each frame)
//   wholeChain      the feed from the main list to the last of 20 interstitial pictures of
//                   1080x1920 (PNG) against a server on 127.0.0.1, through the real game:
//                   time, the pictures' decoded bytes, and the process's peak memory
// Heap allocations are counted per step: the display's every-frame step must allocate nothing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "app/scenario/PromoServer.h"
#include "bench/core/CountedAllocations.h"
#include "engine/input/InputState.h"
#include "engine/net/Downloads.h"
#include "engine/render/PixelImage.h"
#include "game/promo/AppControllerAds.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/GetSplashLink.h"
#include "tests/support/PromoFeed.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

std::string n(int i) { return std::to_string(i); }

void BM_parseList(benchmark::State& state) {
    test::Plist list;
    list.whole("NumberOfGames", 200).whole("BannerRefreshTime", 30);
    for (int i = 0; i < 200; ++i)
        list.text("Game" + n(i), "com.neonlane.game" + n(i))
            .text("PortBannerImage" + n(i), "https://neonlane.example/promo/banner/port" + n(i) + ".png?v=3&size=large")
            .text("landBannerImage" + n(i), "https://neonlane.example/promo/banner/land" + n(i) + ".png?v=3&size=large");
    const std::string text = list.str();
    for (auto _ : state) benchmark::DoNotOptimize(GetSplashLink::manipulateXMLString(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["list_bytes"] = double(text.size());
}
BENCHMARK(BM_parseList)->Unit(benchmark::kMicrosecond);

void BM_displayFrame(benchmark::State& state) {
    test::RigSetup s;
    s.screen = "P-Splash"; // the display is made there; no feed (no address)
    test::WholeGame g(s);
    g.frames(2);
    CrossPromotion* cp = CrossPromotion::cp;
    if (!cp) return state.SkipWithError("no promotion display on the splash screen");
    AppControllerAds::isSdkBannerShowing = state.range(0) != 0;
    g.engine().input().back = ButtonState{};
    cp->onUpdate(1.0f / 60); // the first hide settles the element
    const long before = allocationCount();
    for (auto _ : state) cp->onUpdate(1.0f / 60);
    state.counters["allocs_per_step"] = double(allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_displayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A feed of 20 interstitial games whose full-screen pictures are 1080x1920 PNGs with a
// gradient and a band of detail, as a real promotion picture compresses.
void makeFeed(const test::TempDir& dir, std::size_t& pictureBytes) {
    const std::string base = PromoServer::kDemoBase;
    PixelImage picture{1080, 1920, std::vector<std::uint8_t>(std::size_t(1080) * 1920 * 4)};
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) {
            std::uint8_t* p = &picture.rgba[(std::size_t(y) * 1080 + std::size_t(x)) * 4];
            const bool band = y > 800 && y < 1100;
            p[0] = std::uint8_t(y / 8), p[1] = std::uint8_t(band ? (x * 7 + y * 13) % 256 : 40), p[2] = 120, p[3] = 255;
        }
    writePng((dir.path() / "int.png").string(), picture);
    pictureBytes = std::filesystem::file_size(dir.path() / "int.png");
    test::Plist interstitial;
    interstitial.whole("NumberOfGames", 20).text("IntCrossPromoFirst", "true").text("Repeat", "true");
    for (int i = 0; i < 20; ++i) {
        std::filesystem::copy_file(dir.path() / "int.png", dir.path() / ("int" + n(i) + ".png"));
        interstitial.text("Game" + n(i), "com.neonlane.game" + n(i))
            .text("PortIntImage" + n(i), base + "/int" + n(i) + ".png")
            .text("landIntImage" + n(i), base + "/int" + n(i) + ".png");
    }
    dir.write("interstitial.plist", interstitial.str());
    dir.write("banner.plist", test::Plist().whole("NumberOfGames", 0).whole("BannerRefreshTime", 30).str());
    dir.write("main.plist", test::Plist()
                                .text("InterstitialLinks", base + "/interstitial.plist")
                                .text("BannerLinks", base + "/banner.plist")
                                .str());
}

void BM_wholeChain(benchmark::State& state) {
    std::size_t pngBytes = 0;
    const test::TempDir feed;
    makeFeed(feed, pngBytes);
    const PromoServer server(feed.path());
    const long peakBefore = peakResidentKiB();
    std::size_t decoded = 0;
    for (auto _ : state) {
        test::RigSetup s;
        s.screen = "P-Splash";
        s.promoUrl = server.mainList();
        test::WholeGame g(s);
        Downloads& d = g.engine().downloads();
        for (int i = 0; i < 1000 && (i == 0 || d.inFlight() > 0); ++i) {
            d.waitForFinished(std::chrono::seconds(60));
            g.frame();
        }
        if (CrossPromotion::interstitalLinks.size() != 20) return state.SkipWithError("the chain did not bring 20 pictures");
        decoded = 0;
        for (const auto& p : CrossPromotion::interstitalLinks) decoded += p->image.rgba.size();
    }
    state.counters["png_bytes_each"] = double(pngBytes);
    state.counters["decoded_MiB"] = double(decoded) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = double(peakResidentKiB()) / 1024.0;
    state.counters["peak_rss_growth_MiB"] = double(peakResidentKiB() - peakBefore) / 1024.0;
}
BENCHMARK(BM_wholeChain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace np
