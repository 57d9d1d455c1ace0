/*
 * Runs downloads on one thread of its own through libcurl's multi interface. add() queues a
 * download and wakes the thread; run() starts it, drives the transfers and passes ended ones to
 * finish(), whose result publish() puts on the list that takeFinished() empties. The mutex guards
 * the two lists and the stop flag, while the transfers need no lock because only the worker thread
 * touches them.
 */
#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/net/Download.h"
#include "engine/net/Picture.h"

namespace np {

// What one transfer needs while libcurl works on it. libcurl keeps raw pointers to this object and
// its error buffer, so it must stay at one address until the easy handle is cleaned up.
struct CurlTransfer {
    std::shared_ptr<Download> download;
    CURL* easy = nullptr;
    std::size_t cap = 0;
    bool overCap = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// The longest the worker sleeps with nothing to do; a new download or the end wakes it at once.
constexpr int kIdlePollMs = 1000;

CURLM* multi(void* m) { return static_cast<CURLM*>(m); }

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Counts the body as it arrives: a server may send more than its length said, or no
// length at all, or chunks (which libcurl's own file-size limit does not count).
size_t keepBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlTransfer*>(user);
    const size_t n = size * count;
    // body never outgrows cap, so the subtraction cannot wrap, as adding n to the size might. With
    // cap 10 and 8 bytes kept, 2 more fit and 3 end the transfer.
    if (n > t.cap - t.body.size()) {
        t.overCap = true;
        return 0; // libcurl ends the transfer
    }
    t.body.append(data, n);
    return n;
}

} // namespace

CurlWorker::CurlWorker(const NetLimits& limits) : limits_(limits) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cuts the poll short, so the end need not wait out the idle second; the join must come before
    // the multi handle is freed.
    curl_multi_wakeup(multi(multi_));
    thread_.join();
    curl_multi_cleanup(multi(multi_));
}

void CurlWorker::add(std::shared_ptr<Download> download) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(download));
    }
    curl_multi_wakeup(multi(multi_));
}

bool CurlWorker::takeFinished(std::vector<FinishedDownload>& into) {
    into.clear();
    // Lets a caller ask every frame without taking the lock while nothing has finished.
    if (!anyFinished_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    into.swap(finished_);
    anyFinished_.store(false, std::memory_order_release);
    return !into.empty();
}

// Only waits: the results stay on the list for takeFinished(). False means the time ran out with
// fewer than count there.
bool CurlWorker::waitForFinished(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finishedChanged_.wait_for(lock, timeout, [&] { return finished_.size() >= count; });
}

void CurlWorker::run() {
    std::vector<std::shared_ptr<Download>> starting;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            starting.swap(incoming_);
        }
        for (auto& d : starting) start(std::move(d));
        starting.clear();

        int running = 0;
        curl_multi_perform(multi(multi_), &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi(multi_), &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CurlTransfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            // The message is not valid once finish() removes the handle, so nothing may read m
            // after this.
            finish(*t, m->data.result);
        }
        // A wake-up sent before this call makes it return at once, so a download added since the
        // swap is not left waiting.
        curl_multi_poll(multi(multi_), nullptr, 0, kIdlePollMs, nullptr);
    }
    // Transfers cut off by the stop are dropped without a result being published.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
}

void CurlWorker::start(std::shared_ptr<Download> download) {
    auto t = std::make_unique<CurlTransfer>();
    t->cap = download->kind() == Download::Kind::Picture ? limits_.pictureBytes : limits_.textBytes;
    t->download = std::move(download);
    t->easy = curl_easy_init();
    if (!t->easy) {
        // The failure is published like any other result, so the caller still gets an answer for
        // this download.
        FinishedDownload f{t->download, 0, "libcurl could not start a download", {}, {}};
        if (t->download->kind() == Download::Kind::Picture) f.picture = placeholderPicture();
        publish(std::move(f));
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->download->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(NetLimits::kRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a body whose stated length is already too long before a byte of it comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(multi(multi_), e);
    transfers_.push_back(std::move(t));
}

void CurlWorker::finish(CurlTransfer& t, int curlCode) {
    FinishedDownload f;
    f.download = t.download;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &f.status);
    // Checked first because stopping in keepBody() reaches here as a plain write error, which
    // would hide the real cause.
    if (t.overCap || curlCode == CURLE_FILESIZE_EXCEEDED)
        f.error = "larger than " + std::to_string(t.cap) + " bytes";
    else if (curlCode != CURLE_OK)
        f.error = t.error[0] ? t.error : curl_easy_strerror(CURLcode(curlCode));
    else if (f.status >= 400)
        f.error = "HTTP " + std::to_string(f.status);

    if (t.download->kind() == Download::Kind::Picture) {
        f.picture = f.error.empty() ? decodePicture(reinterpret_cast<const std::uint8_t*>(t.body.data()),
                                                    t.body.size(), limits_.pictureBytes, f.error)
                                    : placeholderPicture();
    } else if (f.error.empty()) {
        f.text = std::move(t.body);
    }

    // The easy handle has to leave the multi handle before it is cleaned up; it holds pointers
    // into t, so t goes last.
    curl_multi_remove_handle(multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& p) { return p.get() == &t; });
    transfers_.erase(it); // t is gone from here on
    publish(std::move(f));
}

void CurlWorker::publish(FinishedDownload f) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(f));
        anyFinished_.store(true, std::memory_order_release);
    }
    finishedChanged_.notify_all();
}

} // namespace np
