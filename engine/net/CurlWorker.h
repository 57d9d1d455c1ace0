#pragma once
// The download service's own thread (Downloads.h): libcurl's multi interface drives every
// transfer at once, and a finished one waits in a queue for the main thread. Only the
// service uses it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/NetLimits.h"

namespace np {

class Download;
struct Picture;
struct CurlTransfer;

// What the worker found; the main thread copies it into the Download.
struct FinishedDownload {
    std::shared_ptr<Download> download; // only its url and kind are read on the worker
    long status = 0;
    std::string error;
    std::string text;
    std::shared_ptr<const Picture> picture;
};

class CurlWorker {
public:
    explicit CurlWorker(const NetLimits& limits);
    // Ends every transfer now and joins.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void add(std::shared_ptr<Download> download);
    // Moves what has finished into `into` (emptied first); false when nothing has.
    bool takeFinished(std::vector<FinishedDownload>& into);
    // Blocks until `count` finished downloads wait in the queue, or the time is up (false).
    bool waitForFinished(std::size_t count, std::chrono::milliseconds timeout);

private:
    void run();
    void start(std::shared_ptr<Download> download);
    void finish(CurlTransfer& t, int curlCode);
    void publish(FinishedDownload f);

    const NetLimits limits_;
    void* multi_ = nullptr; // CURLM, kept out of this header
    std::vector<std::unique_ptr<CurlTransfer>> transfers_; // the worker's own

    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<std::shared_ptr<Download>> incoming_;
    std::vector<FinishedDownload> finished_;
    std::atomic<bool> anyFinished_{false};
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace np
