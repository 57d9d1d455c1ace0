// What a desktop opens for a link, and that it starts the browser with an argument list.
#include <gtest/gtest.h>

#include "engine/host/DesktopLinks.h"
#include "tests/support/Emulation.h"
#include "tests/support/ScriptedBridge.h"
#include "engine/log/Log.h"

namespace np {
namespace {

// Links the game wants to open are turned into web addresses for a desktop, or refused with a
// reason, and the result goes to a program starter as a list of arguments. Store links are
// rewritten with the two patterns here, {id} taking the app's id and {q} the search text. The
// later tests start real processes, and then check what Host does with links, installed apps and
// plugin calls with and without a native bridge.
const DesktopStore kStore{"https://store.test/apps/{id}", "https://store.test/search?q={q}"};

TEST(DesktopLinks, StoreLinksBecomeWebPagesAndHttpsPassesAsItIs) {
    struct Case {
        const char* link;
        const char* address;
    };
    // In search text the characters that would split the query are escaped, & to %26, = to %3D and
    // a space to %20, while the colon and plus stay. An https address is not touched at all, not
    // even its semicolon or brackets.
    const Case cases[] = {
        {"market://details?id=com.neonlane.neonpark", "https://store.test/apps/com.neonlane.neonpark"},
        {"market://search?q=pub:Neon+Lane+Studio", "https://store.test/search?q=pub:Neon+Lane+Studio"},
        {"market://search?q=pub:A&b=c d", "https://store.test/search?q=pub:A%26b%3Dc%20d"},
        {"https://neonlane.example/privacy.html?x=1;$(id)", "https://neonlane.example/privacy.html?x=1;$(id)"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto got = desktopAddress(c.link, kStore, why);
        ASSERT_TRUE(got) << c.link << ": " << why;
        EXPECT_EQ(*got, c.address);
    }
}

TEST(DesktopLinks, RefusesWhatCouldTurnIntoSomethingElse) {
    // Besides other schemes, the list has a leading dash that a program could read as an option,
    // control characters inside an https address, an address with no host, and ids that are empty
    // or hold characters no package name has.
    const char* refused[] = {"",
                             "http://neonlane.example/",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "-fullscreen",
                             "https://a.example/\nrm -rf",
                             "https://a.example/\x7f",
                             "https://",
                             "market://details?id=",
                             "market://details?id=com.x;touch /tmp/y",
                             "market://details?id=../../x"};
    for (const char* link : refused) {
        std::string why;
        EXPECT_FALSE(desktopAddress(link, kStore, why)) << link;
        // A refusal has to say why, since the caller gets no address to report.
        EXPECT_FALSE(why.empty());
    }
}

TEST(DesktopLinks, TheLauncherHandsXdgOpenOneArgumentAndLogsRefusals) {
    Log log;
    // The refusals are expected here, so they are kept off the console and captured for contains()
    // instead.
    log.toStderr(false);
    log.capture(true);
    std::vector<std::vector<std::string>> started;
    // This stands in for the real starter: it keeps the arguments and reports success without
    // running anything.
    auto launch = desktopLinkLauncher(kStore, log, [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    launch("market://details?id=com.neonlane.neonpark");
    launch("ftp://x.example/");
    // The ftp link was refused before the starter was asked, so only the store link arrived.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://store.test/apps/com.neonlane.neonpark"}));
    EXPECT_TRUE(log.contains("link not opened (not a store or https link)"));

    auto failing = desktopLinkLauncher(kStore, log, [](const std::vector<std::string>&) { return false; });
    failing("https://neonlane.example/");
    EXPECT_TRUE(log.contains("cannot start xdg-open for https://neonlane.example/"));
}

TEST(DesktopLinks, SpawnsWithoutAShell) {
    // The second string reaches the program as one plain argument, which true ignores.
    EXPECT_TRUE(spawnDetached({"true", "; exit 1"}));
    // An empty list names no program, so there is nothing to start.
    EXPECT_FALSE(spawnDetached({}));
}

TEST(DesktopLinks, AMissingProgramIsReported) {
    // qemu's user mode runs posix_spawn's vfork as a plain fork, so the child's failed exec
    // never reaches the parent.
    if (const char* emulator = test::emulator()) GTEST_SKIP() << "under " << emulator << ", a spawn cannot see its exec fail";
    EXPECT_FALSE(spawnDetached({"neonpark-no-such-program"}));
}

TEST(HostLinks, HeadlessRunsOnlyRecord) {
    Log log;
    Host host(log);
    host.openLink("market://details?id=a");
    host.openLink("https://b.example/");
    // With no bridge and no launcher set, both links are kept in order and the last one can be
    // asked for on its own.
    EXPECT_EQ(host.lastLink(), "https://b.example/");
    EXPECT_EQ(host.links().size(), 2u);
}

} // namespace
} // namespace np

namespace np {
namespace {

TEST(NativeBridge, DesktopKnowsOnlyTheListedAppsAndSkipsPluginsOthersAnswerForThemselves) {
    Log log;
    log.toStderr(false);
    log.capture(true);
    Host host(log);
    EXPECT_FALSE(host.isAppInstalled("com.neonlane.rally"));
    host.setInstalledApps({"com.neonlane.rally"});
    EXPECT_TRUE(host.isAppInstalled("com.neonlane.rally"));
    EXPECT_FALSE(host.isAppInstalled("com.neonlane.other"));
    EXPECT_FALSE(host.hasActivity());
    // Without a bridge the call gives false and leaves a log line, so a caller can go on without
    // the plugin.
    EXPECT_FALSE(host.callPlugin("com.neonlane.Plugin", "init"));
    EXPECT_TRUE(log.contains("no native activity here: skipped com.neonlane.Plugin.init"));

    test::ScriptedBridge phone;
    phone.installed = {"com.neonlane.other"};
    // From here on the bridge answers instead of the list set above: rally, installed a moment
    // ago, now reads as missing.
    host.setBridge(&phone);
    EXPECT_TRUE(host.isAppInstalled("com.neonlane.other"));
    EXPECT_FALSE(host.isAppInstalled("com.neonlane.rally"));
    EXPECT_TRUE(host.callPlugin("com.neonlane.Plugin", "init"));
    EXPECT_EQ(phone.calls.size(), 1u);
}

} // namespace
} // namespace np
