// Downloads against real servers on 127.0.0.1: what comes whole, and every way a server
// can fail or misbehave, each ending in a download that failed with a line's worth of why
// (and, for a picture, the placeholder), never in a hang or an unbounded body.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/host/Settings.h"
#include "engine/net/Downloads.h"
#include "engine/tasks/Delayed.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServers.h"
#include "tests/support/TestPictures.h"

namespace np {
namespace {

using namespace std::chrono_literals;
using test::BareServer;
using test::LocalHttpServer;

// Small caps and a short total timeout, so the faults show quickly.
NetLimits testLimits() {
    NetLimits l;
    l.connectTimeoutMs = 5000;
    // This bounds the whole transfer, whether or not data keeps coming. Without it the servers
    // below that never answer, or answer too slowly, would hold the test for far longer.
    l.timeoutMs = 2500;
    l.textBytes = 1024;
    l.pictureBytes = 1024 * 1024;
    return l;
}

// Takes one download from request to result. The results are handed over in deliver(), on the
// calling thread, so the download is read only after that call and not straight after the wait.
std::shared_ptr<const Download> fetch(Downloads& d, const std::string& url, Download::Kind kind) {
    auto got = kind == Download::Kind::Text ? d.getText(url) : d.getPicture(url);
    // Thirty seconds is twelve times the 2.5 s total timeout, so a false here means a transfer
    // that did not end. EXPECT is used because gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns one.
    EXPECT_TRUE(d.waitForFinished(30s)) << url;
    d.deliver();
    EXPECT_TRUE(got->done()) << url;
    return got;
}

// Each header passed in must bring its own line ending. The last "\r\n" is then the empty line
// that closes the head, so a body can be appended directly.
std::string httpHead(const std::string& headers) { return "HTTP/1.1 200 OK\r\n" + headers + "\r\n"; }

struct Net : testing::Test {
    // Must stay above downloads: members are destroyed in reverse order of declaration, and the
    // server has to outlive the connections made to it.
    LocalHttpServer http;
    Downloads downloads{testLimits()}; // goes first, closing its connections to the server

    std::shared_ptr<const Download> text(const std::string& url) { return fetch(downloads, url, Download::Kind::Text); }
    std::shared_ptr<const Download> picture(const std::string& url) {
        return fetch(downloads, url, Download::Kind::Picture);
    }
};

TEST_F(Net, ATextArrivesWholeWithItsStatusAndARedirectWithinTheLimitIsFollowed) {
    http.put("/list.plist", "<key>NumberOfGames</key><string>2</string></dict>");
    // Builds a chain that uses up exactly the allowed number of redirects. With a limit of 3 it
    // would be /hop0 to /hop1 to /hop2 to /list.plist, three redirects in all. The index is
    // captured by value because the handler runs long after the loop has moved on.
    for (int i = 0; i < NetLimits::kRedirects; ++i)
        http.server().Get("/hop" + std::to_string(i), [i, this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(i + 1 < NetLimits::kRedirects ? http.url("/hop" + std::to_string(i + 1)) : http.url("/list.plist"));
        });
    for (const char* path : {"/list.plist", "/hop0"}) {
        auto d = text(http.url(path));
        EXPECT_FALSE(d->failed()) << path << ": " << d->error();
        EXPECT_EQ(d->status(), 200);
        EXPECT_EQ(d->text(), "<key>NumberOfGames</key><string>2</string></dict>");
        // A text download has no picture at all, not even the placeholder, which is kept for
        // picture downloads that fail.
        EXPECT_EQ(d->picture(), nullptr);
    }
}

TEST_F(Net, APictureIsDecodedToItsOwnSize) {
    http.put("/wide.png", test::pngBytes(64, 36, 10, 20, 30), "image/png");
    auto d = picture(http.url("/wide.png"));
    ASSERT_FALSE(d->failed()) << d->error();
    ASSERT_NE(d->picture(), nullptr);
    EXPECT_FALSE(d->picture()->placeholder);
    EXPECT_EQ(d->picture()->image.width, 64);
    EXPECT_EQ(d->picture()->image.height, 36);
    // Channels 0 and 2 are checked together because a decoder that swapped red and blue would give
    // 30 and 10 here.
    const std::uint8_t* p = d->picture()->image.pixel(5, 5);
    EXPECT_EQ(p[0], 10);
    EXPECT_EQ(p[2], 30);
    EXPECT_TRUE(d->text().empty());
}

// The fault table: what a server did, and the few words the download fails with.
struct Fault {
    const char* name;
    Download::Kind kind;
    // Looked for anywhere in the message, so a row can leave out what may vary: "onnect" fits both
    // "Connect" and "connect".
    const char* error; // a part of Download::error()
};

// Sets up one server answer for each fault, starts every row's download before waiting for any,
// then checks the results by index. The order of got must therefore stay that of rows.
TEST_F(Net, EveryFaultEndsInAFailedDownloadSayingWhyAndAPictureInThePlaceholder) {
    // Four times the 1024 byte text cap. The same amount is served with a length, without one and
    // in chunks, so the three ways of noticing the excess can be compared.
    const std::string big(4096, 'x');
    http.server().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            // Eight writes of 512 bytes make 4096, with no total announced. The third write brings
            // the sum to 1536 and passes the cap, so the limit has to be kept by counting what
            // arrives.
            for (int i = 0; i < 8; ++i) sink.write(big.data(), 512);
            sink.done();
            return true;
        });
    });
    http.put("/big", big);
    http.server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    // The answer points back at itself, so the redirect limit is what ends it, and the error must
    // name redirects and not the timeout.
    http.server().Get("/loop", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(http.url("/loop")); });
    // The declared type says PNG while the body is plain words, so the refusal has to come from
    // looking at the bytes.
    http.put("/words.png", "this is a story, not a picture", "image/png");
    // At four bytes a pixel this claim would need 40,000,000,000 bytes, so it must be turned down
    // from the header's numbers, before room is made for the pixels.
    http.put("/huge.png", test::pngHeaderClaiming(100000, 100000), "image/png");
    http.put("/too-many-pixels.png", test::pngBytes(1024, 1024), "image/png"); // 4 MiB of pixels, past the 1 MiB cap

    BareServer noLength(BareServer::sends(httpHead("Connection: close\r\n") + big));
    BareServer silent(BareServer::neverAnswers());
    // A hundred bytes at one every 1000 ms would take about 100 s. The connection is never quiet
    // for 2.5 s, so a timeout that only watched for silence would not end it.
    BareServer dripping(BareServer::drips(httpHead("Content-Length: 100\r\n"), 1000ms));

    struct Row {
        Fault fault;
        std::string url;
    };
    const Row rows[] = {
        {{"404 on a text", Download::Kind::Text, "HTTP 404"}, http.url("/missing.plist")},
        {{"404 on a picture", Download::Kind::Picture, "HTTP 404"}, http.url("/missing.png")},
        {{"connection refused", Download::Kind::Text, "onnect"}, test::localUrl("http", test::closedPort(), "/list")},
        {{"accepts and never answers", Download::Kind::Text, "timed out"}, silent.url("/list")},
        {{"a byte a second", Download::Kind::Text, "timed out"}, dripping.url("/list")},
        {{"over the cap with a length", Download::Kind::Text, "larger than 1024 bytes"}, http.url("/big")},
        {{"over the cap without a length", Download::Kind::Text, "larger than 1024 bytes"}, noLength.url("/big")},
        {{"over the cap, chunked", Download::Kind::Text, "larger than 1024 bytes"}, http.url("/chunked")},
        {{"a redirect to file://", Download::Kind::Text, "file"}, http.url("/to-file")},
        {{"a redirect loop", Download::Kind::Text, "redirects"}, http.url("/loop")},
        {{"file:// asked for", Download::Kind::Text, "file"}, "file:///etc/passwd"},
        {{"not a picture", Download::Kind::Picture, "not a PNG or JPEG picture"}, http.url("/words.png")},
        {{"a header claiming 100000x100000", Download::Kind::Picture, "100000x100000 pixels, past 4096 on a side"},
         http.url("/huge.png")},
        {{"more pixels than the cap", Download::Kind::Picture, "1024x1024 pixels, more than the 1048576 bytes"},
         http.url("/too-many-pixels.png")},
    };
    // All at once, as the game may have several in flight: none holds up another.
    std::vector<std::shared_ptr<const Download>> got;
    for (const Row& r : rows)
        got.push_back(r.fault.kind == Download::Kind::Text ? downloads.getText(r.url) : downloads.getPicture(r.url));
    EXPECT_EQ(downloads.inFlight(), std::size(rows));
    // One wait covers all rows. The two servers that run into the timeout do so side by side, so
    // the wait is near 2.5 s and not 5 s.
    ASSERT_TRUE(downloads.waitForFinished(30s));
    downloads.deliver();
    EXPECT_EQ(downloads.inFlight(), 0u);
    for (size_t i = 0; i < got.size(); ++i) {
        const Fault& f = rows[i].fault;
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(got[i]->done());
        EXPECT_TRUE(got[i]->failed());
        EXPECT_NE(got[i]->error().find(f.error), std::string::npos) << got[i]->error();
        // Holds for the rows over the cap as well: the part that arrived before the limit is not
        // offered as text.
        EXPECT_TRUE(got[i]->text().empty());
        if (f.kind == Download::Kind::Picture) {
            ASSERT_NE(got[i]->picture(), nullptr);
            EXPECT_TRUE(got[i]->picture()->placeholder);
            // Compares pointers: failed pictures share the one placeholder.
            EXPECT_EQ(got[i]->picture(), placeholderPicture());
        }
    }
    EXPECT_EQ(got[8]->status(), 302); // the redirect's own answer: the file was never read
}

// A certificate nobody vouches for, made here, served over https.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago until an hour from now, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This pointer belongs to the certificate. Adding to the name edits the certificate in
        // place, and the name must not be freed separately.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Subject and issuer are the same name, which makes the certificate its own issuer.
        // Signing comes last because the signature covers all the fields set before it.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate holds its own reference to the key, so both are released here.
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(NetTls, AServerWhoseCertificateNobodyVouchesForIsRefused) {
    SelfSigned cert;
    LocalHttpServer https(std::make_unique<httplib::SSLServer>(cert.cert, cert.key), "https");
    https.put("/list.plist", "<key>a</key><string>b</string>");
    Downloads downloads{testLimits()};
    auto d = fetch(downloads, https.url("/list.plist"), Download::Kind::Text);
    EXPECT_TRUE(d->failed());
    EXPECT_NE(d->error().find("certificate"), std::string::npos) << d->error();
    EXPECT_TRUE(https.requests().empty()); // no request was sent over it
}

TEST(NetShutdown, GoingAwayEndsATransferThatWouldHangForAMinute) {
    BareServer silent(BareServer::neverAnswers());
    NetLimits l;
    l.timeoutMs = 60000;
    auto d = std::make_unique<Downloads>(l);
    auto got = d->getText(silent.url("/list"));
    // Gives the transfer 200 ms to get under way. The false result shows it is still waiting when
    // the Downloads object is destroyed.
    EXPECT_FALSE(d->waitForFinished(200ms));
    const auto began = std::chrono::steady_clock::now();
    d.reset();
    // A hang would be the minute; a generous bound tells the two apart on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 15s);
    // The shared pointer keeps the download readable after its owner is gone. It was never
    // delivered, so it stays not done.
    EXPECT_FALSE(got->done());
}

// A delayed task waiting for a download resumes in the frame that the download is handed
// over in, with the download in hand, and not before.
struct Fetcher : Component {
    std::string url;
    std::vector<std::string> events;
    // Runs up to the co_await within the frame that starts it, so the first event carries that
    // frame's number. The second is written when the task is resumed with the finished download.
    Task fetchList() {
        events.push_back("asked at frame " + std::to_string(context().clock->frameCount()));
        auto www = co_await waitFor(context().downloads->getText(url));
        events.push_back("resumed at frame " + std::to_string(context().clock->frameCount()) + " with " + www->text());
    }
    void onStart() override { startTask(*this, fetchList()); }
};

TEST(NetTasks, ATaskResumesInTheFrameItsDownloadIsHandedOverIn) {
    LocalHttpServer http;
    http.put("/list", "three games");
    BareServer silent(BareServer::neverAnswers());
    // Declared after both servers so that the engine, with its open transfers, is destroyed before
    // them.
    test::EngineFixture f;
    f.types.add<Fetcher>("Fetcher").field("url", &Fetcher::url);
    f.screens({{"First", R"({"objects": [{"name": "Quick", "components": [{"type": "Fetcher", "url": ")" +
                             http.url("/list") + R"("}]}, {"name": "Stuck", "components": [{"type": "Fetcher", "url": ")" +
                             silent.url("/list") + R"("}]}]})"}});
    Engine& e = f.start();
    f.frames(1); // starts: both ask
    Fetcher& quick = *f.object("Quick").get<Fetcher>();
    Fetcher& stuck = *f.object("Stuck").get<Fetcher>();
    ASSERT_EQ(quick.events, std::vector<std::string>{"asked at frame 1"});
    EXPECT_EQ(e.downloads().inFlight(), 2u);
    // The wait also gives the quick download time to finish. Nothing is handed over during it, so
    // the task resumes in frame 2, when the next frame delivers.
    EXPECT_FALSE(e.downloads().waitForFinished(300ms)); // the stuck one is still out
    f.frames(1);
    EXPECT_EQ(quick.events.back(), "resumed at frame 2 with three games");
    EXPECT_EQ(stuck.events.size(), 1u);
    f.frames(3);
    EXPECT_EQ(stuck.events.size(), 1u);
    EXPECT_EQ(e.downloads().inFlight(), 1u);
}

TEST(NetSettings, LimitsComeFromTheSettingsAndABadOneNamesItself) {
    Settings s;
    NetLimits defaults = NetLimits::fromSettings(s);
    EXPECT_EQ(defaults.connectTimeoutMs, 10000);
    EXPECT_EQ(defaults.timeoutMs, 30000);
    EXPECT_EQ(defaults.textBytes, 256u * 1024);
    EXPECT_EQ(defaults.pictureBytes, 8u * 1024 * 1024);
    s.set("downloadTimeoutMs", "750");
    s.set("downloadTextLimitBytes", "4096");
    EXPECT_EQ(NetLimits::fromSettings(s).timeoutMs, 750);
    EXPECT_EQ(NetLimits::fromSettings(s).textBytes, 4096u);
    // In turn: empty, no digits, trailing letters, just below the range, negative, and a 20 digit
    // number too large for 64 bits. Each must give the same message, with the text quoted as it
    // was set.
    for (const char* bad : {"", "thirty", "30s", "0", "-5", "99999999999999999999"}) {
        s.set("downloadConnectTimeoutMs", bad);
        try {
            NetLimits::fromSettings(s);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "settings: 'downloadConnectTimeoutMs': \"" + std::string(bad) + "\" is not a whole number from 1 to 600000");
        }
    }
}

} // namespace
} // namespace np
