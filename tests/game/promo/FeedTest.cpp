// The feed loader's chain against lists on a real HTTP server on 127.0.0.1: what it leaves
// in the display's lists and in the records, the edge cases of the list format, every way
// the chain stops, and what a misbehaving server comes to. For the player each fault is
// nothing at all (no fault, no screen change, no link); for the log, one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/RecordStore.h"
#include "engine/screens/Screens.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/GetSplashLink.h"
#include "tests/game/promo/FeedWorld.h"
#include "tests/support/LocalServers.h"
#include "tests/support/ScriptedBridge.h"
#include "tests/support/TestPictures.h"

namespace np {
namespace {

using test::FeedOptions;
using test::FeedWorld;
using test::Plist;
using Strings = std::vector<std::string>;

// Which orientation's picture keys a list is written with. The chain reads only the keys of the
// screen's own orientation, so a one-sided list makes the other orientation fail.
enum Pictures { Both, PortraitOnly, LandscapeOnly };

std::string n(int i) { return std::to_string(i); }
// Banner and interstitial ids differ for the same number, so a test can install game 1 of one list
// without hiding game 1 of the other.
std::string bannerId(int i) { return "com.neonlane.banner" + n(i); }
std::string interstitialId(int i) { return "com.neonlane.game" + n(i); }

// Serves one run's lists and pictures over HTTP. A run is a folder name: the tests put lists at
// its addresses, start a FeedWorld on its main list, and then read back both the static lists of
// CrossPromotion and the requests the server saw.
struct Feed : testing::Test {
    test::LocalHttpServer http;
    // The two shapes differ, so a picture's size tells which orientation's address it was fetched
    // from: 32x18 for land, 18x32 for port.
    const std::string landPicture = test::pngBytes(32, 18);
    const std::string portPicture = test::pngBytes(18, 32);

    void SetUp() override {
        // One route answers for the interstitial pictures of every run, and the captured word
        // picks the shape. Banner pictures have no route here, since the feed stores their
        // addresses without fetching them.
        http.server().Get(R"(/[^/]+/int/(port|land)\d+\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.matches[1] == "port" ? portPicture : landPicture, "image/png");
        });
    }

    // Addresses of a run's files: each test's runs keep to a folder of their own.
    std::string at(const std::string& run, const std::string& path) { return http.url("/" + run + path); }

    // games is how many entries are written and count is what NumberOfGames claims. They are
    // separate so that a list can promise more than it holds: games 2 with count 3 gives Game0 and
    // Game1 and leaves a gap at Game2.
    Plist bannerList(const std::string& run, int games, int count, Pictures p = Both) {
        Plist list;
        list.whole("NumberOfGames", count).whole("BannerRefreshTime", 30);
        for (int i = 0; i < games; ++i) {
            list.text("Game" + n(i), bannerId(i));
            if (p != LandscapeOnly) list.text("PortBannerImage" + n(i), at(run, "/banner/port" + n(i) + ".png"));
            if (p != PortraitOnly) list.text("landBannerImage" + n(i), at(run, "/banner/land" + n(i) + ".png"));
        }
        return list;
    }
    // Same split between games and count as in bannerList. With games 2 and count 0 the list holds
    // two games but claims none.
    Plist interstitialList(const std::string& run, int games, int count, Pictures p = Both) {
        Plist list;
        list.text("IntCrossPromoFirst", "true").text("Repeat", "true").whole("NumberOfGames", count);
        for (int i = 0; i < games; ++i) {
            list.text("Game" + n(i), interstitialId(i));
            if (p != LandscapeOnly) list.text("PortIntImage" + n(i), at(run, "/int/port" + n(i) + ".png"));
            if (p != PortraitOnly) list.text("landIntImage" + n(i), at(run, "/int/land" + n(i) + ".png"));
        }
        return list;
    }
    // The three lists of a run; gives the main list's address.
    std::string serve(const std::string& run, const Plist& banner, const Plist& interstitial) {
        // The main list carries nothing but the addresses of the other two. The interstitial
        // address is written first, yet the chain fetches the banner list first, so the order of
        // keys here does not set the order of requests.
        http.put("/" + run + "/main.plist", Plist()
                                                  .text("InterstitialLinks", at(run, "/interstitial.plist"))
                                                  .text("BannerLinks", at(run, "/banner.plist"))
                                                  .str());
        http.put("/" + run + "/banner.plist", banner.str());
        http.put("/" + run + "/interstitial.plist", interstitial.str());
        return at(run, "/main.plist");
    }
    // Three games in each list with a matching count: the run without faults that most display and
    // installed-app tests start from.
    std::string standard(const std::string& run) { return serve(run, bannerList(run, 3, 3), interstitialList(run, 3, 3)); }

    // The server's record covers all runs, so it is filtered by folder. The slash after the run
    // keeps a longer folder name from matching. Stripping leaves the leading slash:
    // /full/main.plist for run full becomes /main.plist.
    Strings requestsOf(const std::string& run) {
        Strings out;
        for (const std::string& p : http.requests())
            if (p.rfind("/" + run + "/", 0) == 0) out.push_back(p.substr(run.size() + 1));
        return out;
    }
    static Strings sizes(const std::vector<std::shared_ptr<const Picture>>& pictures) {
        Strings out;
        for (auto& p : pictures) out.push_back(p->placeholder ? "placeholder" : n(p->image.width) + "x" + n(p->image.height));
        return out;
    }
};

TEST_F(Feed, TheChainFillsTheDisplaysListsAndTheRecordsOneDownloadAtATimeAcrossAScreenChange) {
    // With game 1 of each list installed, the kept games are 0 and 2. The gap in the middle shows
    // that later games are still read under their own numbers while the results are packed
    // together.
    FeedWorld w(standard("full"), {.installed = {bannerId(1), interstitialId(1)}});
    w.frame();
    w.engine().screens().loadNow("Other"); // the loader's object lives on
    w.settle();
    EXPECT_EQ(w.screen(), "Other");
    // Nothing is fetched for the installed game 1, and no banner picture appears because only
    // addresses are kept for banners. The exact order, together with the limit of one download in
    // settle, shows that each step waits for the one before.
    EXPECT_EQ(requestsOf("full"), (Strings{"/main.plist", "/banner.plist", "/interstitial.plist", "/int/land0.png",
                                           "/int/land2.png"}));

    RecordStore& r = w.records();
    EXPECT_EQ(r.getString("InterstitialLink"), at("full", "/interstitial.plist"));
    EXPECT_EQ(r.getString("BannerLink"), at("full", "/banner.plist"));
    // The record keeps the list's own count as text, 3, while totalBannerLinks below is 2, the
    // number left once the installed game is taken out.
    EXPECT_EQ(r.getString("NumberOfBannerGamesVar"), "3");
    EXPECT_EQ(r.getString("BannerRefreshTime"), "30"); // an integer element, kept as its text
    EXPECT_EQ(r.getString("CPF"), "true");
    EXPECT_EQ(r.getString("Repeat"), "true");
    EXPECT_EQ(r.getString("NumberOfInterstitialGamesVar"), "3");

    EXPECT_EQ(CrossPromotion::bannerPackages, (Strings{bannerId(0), bannerId(2)}));
    // Banner links are addresses, whereas the interstitial list further down holds pictures
    // already decoded. In both, entry i belongs to package i.
    EXPECT_EQ(CrossPromotion::bannerLinks, (Strings{at("full", "/banner/land0.png"), at("full", "/banner/land2.png")}));
    EXPECT_EQ(CrossPromotion::totalBannerLinks, 2);
    EXPECT_EQ(CrossPromotion::interstitialPackages, (Strings{interstitialId(0), interstitialId(2)}));
    EXPECT_EQ(sizes(CrossPromotion::interstitalLinks), (Strings{"32x18", "32x18"}));
    EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 2);

    EXPECT_EQ(w.linesWith("the display prepares the first banner").size(), 1u);
    EXPECT_EQ(w.linesWith("the display prepares the first interstitial").size(), 1u);
    // This line closes a chain that ran to its end, so other tests look for it to tell a finished
    // chain from a stopped one.
    EXPECT_EQ(w.log().captured().back(), "Problem is here 2       2");
    EXPECT_TRUE(w.linesWith("Interstitial No Key").empty());
    // The static pointer must still lead to the loader on the object that outlived the screen it
    // came from.
    EXPECT_EQ(GetSplashLink::getSplashLink, w.object("PromoFeed").get<GetSplashLink>());
}

TEST_F(Feed, OnlyTheKeysOfTheScreensOrientationAreRead) {
    // The lists have portrait pictures only: a portrait screen reads them all, a landscape
    // one fails at the first game it keeps, and the chain stops there.
    const std::string main = serve("port", bannerList("port", 2, 2, PortraitOnly), interstitialList("port", 2, 2, PortraitOnly));
    {
        // The inner block ends this world before the landscape one starts on the same addresses.
        // The server outlives both, so its record of requests goes on growing.
        FeedWorld w(main, {.portrait = true});
        w.settle();
        EXPECT_EQ(CrossPromotion::bannerLinks, (Strings{at("port", "/banner/port0.png"), at("port", "/banner/port1.png")}));
        EXPECT_EQ(sizes(CrossPromotion::interstitalLinks), (Strings{"18x32", "18x32"}));
        EXPECT_EQ(w.log().captured().back(), "Problem is here 2       2");
    }
    FeedWorld w(main);
    w.settle();
    EXPECT_EQ(w.linesWith("promotion list "), Strings{"promotion list " + at("port", "/banner.plist") +
                                                       ": no key \"landBannerImage0\""});
    EXPECT_EQ(CrossPromotion::bannerPackages, Strings{bannerId(0)}); // appended before the failure, and kept
    EXPECT_TRUE(CrossPromotion::bannerLinks.empty());
    // The total already holds the list's count although no link was stored. Total and list size
    // agree only once the banner list has been read to its end.
    EXPECT_EQ(CrossPromotion::totalBannerLinks, 2);
    EXPECT_TRUE(w.linesWith("first banner").empty());
    // Only the last request is compared, because the record also holds the portrait world's
    // requests. That world ended on a picture, so a banner list in last place must come from the
    // landscape world.
    EXPECT_EQ(requestsOf("port").back(), "/banner.plist") << "no interstitial list";
}

TEST_F(Feed, WithEveryBannerGameInstalledTheBannerListsStayEmptyAndTheChainGoesOn) {
    // All three banner games are installed, so the total drops from 3 to 0. That is not a failure:
    // the display is still told to prepare a banner and the interstitial list is read as usual.
    FeedWorld w(standard("allbanner"), {.installed = {bannerId(0), bannerId(1), bannerId(2)}});
    w.settle();
    EXPECT_TRUE(CrossPromotion::bannerPackages.empty());
    EXPECT_TRUE(CrossPromotion::bannerLinks.empty());
    EXPECT_EQ(CrossPromotion::totalBannerLinks, 0);
    EXPECT_EQ(w.linesWith("the display prepares the first banner").size(), 1u);
    EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 3);
}

TEST_F(Feed, ABannerCountAboveTheIdsListedKeepsTheGamesBeforeTheGapAndStopsTheChain) {
    // Game0 and Game1 are stored before the lookup of Game2 fails. What was appended stays, the
    // interstitial list is not requested, and the display is not told to prepare a banner.
    FeedWorld w(serve("gap", bannerList("gap", 2, 3), interstitialList("gap", 3, 3)));
    w.settle();
    EXPECT_EQ(CrossPromotion::bannerPackages, (Strings{bannerId(0), bannerId(1)}));
    EXPECT_EQ(CrossPromotion::bannerLinks.size(), 2u);
    EXPECT_EQ(CrossPromotion::totalBannerLinks, 3) << "still the list's count";
    EXPECT_EQ(w.linesWith("promotion list "), Strings{"promotion list " + at("gap", "/banner.plist") + ": no key \"Game2\""});
    EXPECT_TRUE(w.linesWith("first banner").empty());
    EXPECT_EQ(requestsOf("gap"), (Strings{"/main.plist", "/banner.plist"}));
}

TEST_F(Feed, AnInterstitialCountOfZeroStillReadsGameZero) {
    {
        // The list holds two games but claims none. Game0 is read before the count has any effect
        // and Game1 is left alone, which gives one package, one picture and a total of 1.
        FeedWorld w(serve("zero", bannerList("zero", 1, 1), interstitialList("zero", 2, 0)));
        w.settle();
        EXPECT_EQ(CrossPromotion::interstitialPackages, Strings{interstitialId(0)});
        EXPECT_EQ(CrossPromotion::interstitalLinks.size(), 1u);
        EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 1);
        EXPECT_EQ(w.log().captured().back(), "Problem is here 1       1");
    }
    // Because game 0 is read whatever the count says, a list that truly has no games ends in a
    // missing key instead of an empty result, and the closing line is not logged.
    FeedWorld w(serve("none", bannerList("none", 1, 1), interstitialList("none", 0, 0)));
    w.settle();
    EXPECT_TRUE(CrossPromotion::interstitialPackages.empty());
    EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 0);
    EXPECT_EQ(w.linesWith("promotion list "),
              Strings{"promotion list " + at("none", "/interstitial.plist") + ": no key \"Game0\""});
    EXPECT_TRUE(w.linesWith("Problem is here").empty());
}

TEST_F(Feed, ASecondLoaderEmptiesTheListsAtOnceAndRunsTheWholeChainAgain) {
    FeedWorld w(standard("again"), {.installed = {interstitialId(1)}});
    w.settle();
    ASSERT_EQ(CrossPromotion::interstitalLinks.size(), 2u);
    // Kept only to compare addresses later; the test does not read through it.
    const GetSplashLink* first = GetSplashLink::getSplashLink;
    w.engine().screens().loadNow("Feed"); // its screen once more: a second loader
    // One frame is enough for the new loader to empty the lists. Calling settle here would let the
    // chain fill them again and hide the moment being checked.
    w.frame();
    EXPECT_TRUE(CrossPromotion::interstitalLinks.empty());
    EXPECT_TRUE(CrossPromotion::interstitialPackages.empty());
    EXPECT_TRUE(CrossPromotion::bannerLinks.empty());
    EXPECT_TRUE(CrossPromotion::bannerPackages.empty());
    EXPECT_EQ(CrossPromotion::totalBannerLinks, 3) << "the counts wait for the chain";
    EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 2);
    // The first loader's object is still alive beside the new one; only the static pointer moves
    // on to the newer loader.
    EXPECT_EQ(w.objectsNamed("PromoFeed"), 2);
    w.settle();
    EXPECT_EQ(CrossPromotion::interstitialPackages, (Strings{interstitialId(0), interstitialId(2)}));
    EXPECT_EQ(CrossPromotion::bannerLinks.size(), 3u);
    // The log covers both chains, so two closing lines mean that each ran to its end.
    EXPECT_EQ(w.linesWith("Problem is here 2       2").size(), 2u);
    EXPECT_NE(GetSplashLink::getSplashLink, first);
    EXPECT_NE(GetSplashLink::getSplashLink, nullptr);
}

// The chain's own stopping points: each a step that ends where it stands.
struct Stop {
    // Shown through SCOPED_TRACE when a row fails.
    const char* name;
    std::string main, banner, interstitial; // list texts; empty: 404
    Strings lines;                          // the lines that tell, {} for none
    Strings requests;                       // what was fetched, in order
    // The sizes expected of bannerLinks and interstitalLinks once the chain has come to rest.
    // Entries stored before the stop count too.
    int bannerGames, interstitialPictures;
};

TEST_F(Feed, EachFailureStopsTheChainWhereThePartSays) {
    const std::string run = "stop";
    const std::string mainText = Plist()
                                     .text("InterstitialLinks", at(run, "/interstitial.plist"))
                                     .text("BannerLinks", at(run, "/banner.plist"))
                                     .str();
    const std::string bannerText = bannerList(run, 2, 2).str();
    const std::string interstitialText = interstitialList(run, 2, 2).str();
    // The requests of a chain that runs through: two games, none installed, landscape pictures.
    const Strings all = {"/main.plist", "/banner.plist", "/interstitial.plist", "/int/land0.png", "/int/land1.png"};
    const std::string banner = at(run, "/banner.plist"), interstitial = at(run, "/interstitial.plist");
    // A missing banner list is the one failure here that does not stop the chain: it logs nothing
    // and the interstitials still arrive. In the boolean row the element <true/> is no value, so
    // three keys meet two values and the last key, NumberOfGames, is left over. The last row
    // leaves out both IntCrossPromoFirst and the picture key and expects two lines.
    const Stop stops[] = {
        {"main list 404", "", bannerText, interstitialText, {"InterstialHTTP 404"}, {"/main.plist"}, 0, 0},
        {"banner list 404, silently", mainText, "", interstitialText, {}, all, 0, 2},
        {"interstitial list 404",
         mainText,
         bannerText,
         "",
         {"Interstitial ERROR:HTTP 404   " + interstitial},
         {"/main.plist", "/banner.plist", "/interstitial.plist"},
         2,
         0},
        {"no banner address in the main list",
         Plist().text("InterstitialLinks", interstitial).str(),
         bannerText,
         interstitialText,
         {"promotion list " + at(run, "/main.plist") + ": no key \"BannerLinks\""},
         {"/main.plist"},
         0,
         0},
        {"a banner count that is no number",
         mainText,
         Plist().text("NumberOfGames", "three").whole("BannerRefreshTime", 30).str(),
         interstitialText,
         {"promotion list " + banner + ": the banner game count \"three\" is not a whole number"},
         {"/main.plist", "/banner.plist"},
         0,
         0},
        {"an empty last value",
         mainText,
         Plist().whole("NumberOfGames", 0).text("BannerRefreshTime", "").str(),
         interstitialText,
         {"promotion list " + banner + ": the key \"BannerRefreshTime\" has no value (2 keys, 1 values)"},
         {"/main.plist", "/banner.plist"},
         0,
         0},
        {"a boolean element",
         mainText,
         bannerText,
         Plist().raw("IntCrossPromoFirst", "<true/>").text("Repeat", "true").whole("NumberOfGames", 1).str(),
         {"promotion list " + interstitial + ": the key \"NumberOfGames\" has no value (3 keys, 2 values)"},
         {"/main.plist", "/banner.plist", "/interstitial.plist"},
         2,
         0},
        {"no interstitial picture key",
         mainText,
         bannerText,
         Plist().text("Repeat", "true").whole("NumberOfGames", 1).text("Game0", interstitialId(0)).str(),
         {"Interstitial No Key", "promotion list " + interstitial + ": no key \"landIntImage0\""},
         {"/main.plist", "/banner.plist", "/interstitial.plist"},
         2,
         0},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.name);
        // The rows share one folder, so the lists and the recorded requests of the row before must
        // go. The picture route from SetUp has to survive this, as the second row still expects
        // two pictures.
        http.clear();
        // An empty text is not put at all, which makes the server answer 404 instead of sending an
        // empty list.
        if (!s.main.empty()) http.put("/" + run + "/main.plist", s.main);
        if (!s.banner.empty()) http.put("/" + run + "/banner.plist", s.banner);
        if (!s.interstitial.empty()) http.put("/" + run + "/interstitial.plist", s.interstitial);
        FeedWorld w(at(run, "/main.plist"));
        // Set before the first frame, so that a value the chain wrote can be told from one it left
        // alone.
        w.records().setString("CPF", "earlier");
        w.settle();
        // Two searches joined end to end: the lines of a failed download or key first, then the
        // parser's lines. The expected lines follow this order and not the order in the log.
        Strings lines = w.linesWith("Interst");
        for (const std::string& l : w.linesWith("promotion list ")) lines.push_back(l);
        EXPECT_EQ(lines, s.lines);
        EXPECT_EQ(requestsOf(run), s.requests);
        EXPECT_EQ(CrossPromotion::bannerLinks.size(), size_t(s.bannerGames));
        EXPECT_EQ(CrossPromotion::interstitalLinks.size(), size_t(s.interstitialPictures));
        // In these rows CPF changes exactly where interstitial pictures came in, so the picture
        // count serves as the sign for it.
        EXPECT_EQ(w.records().getString("CPF"), s.interstitialPictures ? "true" : "earlier");
        EXPECT_TRUE(w.host().links().empty());
        EXPECT_EQ(w.screen(), "Feed");
    }
}

// Our own fault table, at the main list's address: what the player sees is nothing, what
// the log says is the one line of a failed main list.
TEST_F(Feed, AMisbehavingServerIsOneLineAndNothingForThePlayer) {
    using namespace std::chrono_literals;
    // Twice the 4096 byte limit the worlds below are given. The chunked handler refers to this
    // string instead of copying it, so it must outlive the requests made in the loop.
    const std::string big(8192, 'x');
    test::BareServer silent(test::BareServer::neverAnswers());
    // A hundred bytes at one a second would take over a minute and a half. Data keeps arriving, so
    // only a limit on the total time, 1500 ms here, can end the download.
    test::BareServer dripping(test::BareServer::drips("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", 1000ms));
    // With no Content-Length the size is unknown in advance, so the limit has to be noticed while
    // the body comes in.
    test::BareServer noLength(test::BareServer::sends("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big));
    http.put("/fault/big.plist", big);
    // Four writes of 8192 bytes, 32768 in all, again with no length announced.
    http.server().Get("/fault/chunked.plist", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/xml", [&](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 4; ++i) sink.write(big.data(), big.size());
            sink.done();
            return true;
        });
    });
    // The redirect leaves HTTP for a local file. The expected outcome is libcurl's refusal of the
    // protocol, with no file content reaching the parser.
    http.server().Get("/fault/to-file.plist", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    // The address redirects to itself, so only the cap of five redirects ends it.
    http.server().Get("/fault/loop.plist", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(at("fault", "/loop.plist"));
    });
    struct Row {
        const char* name;
        std::string url;
        std::string line; // how the one line begins
    };
    // The lines are given as beginnings because libcurl's messages go on with details that vary,
    // such as the port or the elapsed milliseconds.
    const Row rows[] = {
        {"404", at("fault", "/missing.plist"), "InterstialHTTP 404"},
        {"connection refused", test::localUrl("http", test::closedPort(), "/main.plist"),
         "InterstialFailed to connect to 127.0.0.1 port "},
        {"accepts and never answers", silent.url("/main.plist"),
         "InterstialOperation timed out after "},
        {"a byte a second", dripping.url("/main.plist"), "InterstialOperation timed out after "},
        {"over the cap with a length", at("fault", "/big.plist"), "Interstiallarger than 4096 bytes"},
        {"over the cap without a length", noLength.url("/main.plist"), "Interstiallarger than 4096 bytes"},
        {"over the cap, chunked", at("fault", "/chunked.plist"), "Interstiallarger than 4096 bytes"},
        {"a redirect to file://", at("fault", "/to-file.plist"),
         "InterstialProtocol \"file\" not supported or disabled in libcurl"},
        {"a redirect loop", at("fault", "/loop.plist"), "InterstialMaximum (5) redirects followed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The short timeout keeps the two stalling rows quick, and the small limit lets an 8192
        // byte body count as too large.
        FeedWorld w(r.url, {.timeoutMs = 1500, .textLimit = 4096});
        w.settle();
        const Strings lines = w.linesWith("Interst");
        // An assertion and not an expectation, since the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(r.line, 0), 0u) << lines[0];
        EXPECT_TRUE(w.linesWith("promotion").empty());
        EXPECT_TRUE(CrossPromotion::bannerPackages.empty());
        EXPECT_TRUE(CrossPromotion::interstitalLinks.empty());
        // The addresses are stored only after the main list has been parsed, so a failed download
        // leaves no such record.
        EXPECT_FALSE(w.records().hasKey("BannerLink"));
        EXPECT_TRUE(w.host().links().empty());
        EXPECT_EQ(w.screen(), "Feed");
    }
}

TEST_F(Feed, APictureThatDoesNotComeIsTheBlankCardAndTheListsStayAligned) {
    const std::string run = "pics";
    // The bad folder does not match the picture route, so each of its files answers only as put
    // below, and gone.png, which is not put, becomes a 404.
    const Strings pictures = {at(run, "/bad/words.png"), at(run, "/bad/huge.png"), at(run, "/bad/gone.png"),
                              at(run, "/int/land3.png")};
    http.put("/pics/bad/words.png", "a story, not a picture", "image/png");
    // Only the header claims this size. The picture is refused for going past 4096 on a side,
    // before a bitmap of ten thousand million pixels could be asked for.
    http.put("/pics/bad/huge.png", test::pngHeaderClaiming(100000, 100000), "image/png");
    Plist list;
    list.text("IntCrossPromoFirst", "false").text("Repeat", "false").whole("NumberOfGames", 4);
    // Written by hand because interstitialList would point every game at the working route.
    for (int i = 0; i < 4; ++i) list.text("Game" + n(i), interstitialId(i)).text("landIntImage" + n(i), pictures[i]);
    FeedWorld w(serve(run, bannerList(run, 1, 1), list));
    w.settle();
    // Four packages for four cards: a failed picture still takes its place, so game 3 keeps index
    // 3 and its own picture. Dropping the failures would pair that picture with game 0.
    EXPECT_EQ(CrossPromotion::interstitialPackages.size(), 4u);
    EXPECT_EQ(sizes(CrossPromotion::interstitalLinks), (Strings{"placeholder", "placeholder", "placeholder", "32x18"}));
    EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 4);
    EXPECT_EQ(w.linesWith("promotion picture "),
              (Strings{"promotion picture " + pictures[0] + ": not a PNG or JPEG picture (unknown image type); a blank card stands in",
                       "promotion picture " + pictures[1] + ": a picture of 100000x100000 pixels, past 4096 on a side; a blank card stands in",
                       "promotion picture " + pictures[2] + ": HTTP 404; a blank card stands in"}));
    EXPECT_EQ(w.records().getString("CPF"), "false");
    EXPECT_EQ(w.linesWith("the display prepares the first interstitial").size(), 1u) << "the blank card counts";
}

TEST_F(Feed, WithoutADisplayTheChainRunsOnAndSaysSo) {
    FeedWorld w(standard("alone"), {.display = false});
    w.settle();
    // The display is optional to the loader: each of the two calls to it becomes one line, and all
    // three interstitials are still loaded.
    EXPECT_EQ(w.linesWith("promotion feed: "), (Strings{"promotion feed: no promotion display to prepare the first banner",
                                                        "promotion feed: no promotion display to prepare the first interstitial"}));
    EXPECT_EQ(CrossPromotion::totalInterstitialLinks, 3);
}

TEST_F(Feed, AnInstalledAppQueryThatFailsIsALineAndCountsAsNotInstalled) {
    test::ScriptedBridge phone;
    phone.failure = "no package manager";
    // Listed as installed, yet still among the three banner packages below, because the query
    // fails before this answer can count.
    phone.installed = {bannerId(0)};
    FeedWorld w(standard("query"));
    w.host().setBridge(&phone); // before the first frame: the first query comes with the banner list
    w.settle();
    // Six from the feed (three games of each list), one from the display preparing the
    // first interstitial.
    EXPECT_EQ(w.linesWith("exception").size(), 7u);
    EXPECT_EQ(w.linesWith("exception")[0], "exceptionno package manager");
    EXPECT_EQ(CrossPromotion::bannerPackages.size(), 3u);
    EXPECT_EQ(CrossPromotion::interstitialPackages.size(), 3u);
    // The host was handed the address of a local object, so it is taken back before that object
    // goes out of scope.
    w.host().setBridge(nullptr);
}

// The display's own failures, with the feed's lists in its hands (the test's display has no
// elements of its own, and the SDK banner is up unless a test lets it down).

TEST_F(Feed, AFailureWhilePuttingTheInterstitialUpIsALineAndThePictureStaysReady) {
    FeedWorld w(standard("up"));
    w.settle();
    ASSERT_TRUE(CrossPromotion::cp->InterstitialIsLoaded());
    // Changed only after settling. Had the SDK banner been down earlier, the display could have
    // fetched a banner beside the feed and broken the limit of one download.
    AppControllerAds::isSdkBannerShowing = false;
    CrossPromotion::cp->ShowInterstitial();
    EXPECT_EQ(w.linesWith("Error ").size(), 1u);
    EXPECT_NE(w.linesWith("Error ")[0].find("no interstitial element"), std::string::npos);
    EXPECT_TRUE(CrossPromotion::InterstitialShowed) << "the steps before the failing one ran";
    EXPECT_TRUE(CrossPromotion::cp->InterstitialIsLoaded()) << "the picture is kept for the next placement";
    // The failure is caught and logged inside ShowInterstitial, so it does not also surface as a
    // fault of the frame.
    EXPECT_TRUE(w.takeFaults().empty());
}

TEST_F(Feed, ARefreshTimeThatIsNoWholeNumberLeavesTheBannerUpWithNoTimerAndNoNextBanner) {
    // Built by hand, since bannerList always writes a refresh time of 30.
    Plist banner;
    banner.whole("NumberOfGames", 1).text("BannerRefreshTime", "soon").text("Game0", bannerId(0));
    banner.text("landBannerImage0", at("refresh", "/banner/land0.png"));
    const std::string main = serve("refresh", banner, interstitialList("refresh", 3, 3));
    FeedWorld w(main);
    AppControllerAds::isSdkBannerShowing = false; // the display fetches and shows its first banner
    // Two downloads at once are allowed here, as the display fetches its banner picture while the
    // feed goes on with the interstitials.
    w.settle(2);
    // The feed stores the refresh time as plain text without checking it. The fault comes later,
    // when the display needs a number, unlike a bad game count, which stops the chain at once.
    EXPECT_EQ(w.records().getString("BannerRefreshTime"), "soon");
    const std::vector<std::string> faults = w.takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("BannerRefreshTime \"soon\""), std::string::npos) << faults[0];
    EXPECT_TRUE(CrossPromotion::BannerShowed);
    const size_t fetched = requestsOf("refresh").size();
    // Longer than the 30 seconds the usual lists ask for, so a timer started with such a value
    // would have fired by now.
    w.seconds(40);
    w.settle();
    EXPECT_EQ(requestsOf("refresh").size(), fetched) << "no refresh, no next banner fetched";
    EXPECT_TRUE(CrossPromotion::BannerShowed);
}

} // namespace
} // namespace np
