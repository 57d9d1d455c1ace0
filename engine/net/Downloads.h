#pragma once
// HTTP GET of texts and pictures, off the main thread. A worker thread, started by the
// first download, drives libcurl for every transfer at once; a finished download waits in
// a queue until the main thread takes it at the start of the next frame (beginFrame, step 1
// of the frame order in engine/core/Component.h), so a task waiting for it resumes in that
// frame's task phase, never while a component runs.
//
// Every download is bounded, whatever the server does: http and https only, also where a
// redirect leads; at most NetLimits::kRedirects redirects; a connect timeout and a total
// timeout; a size cap counted as the body arrives, with or without a length and chunked
// alike; TLS certificates and host names verified. A picture is decoded on the worker,
// its header's size checked first (Picture.h); a failed one is the placeholder.
//
// Main thread only. Going away ends every transfer at once: no wait for a slow server.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/net/Download.h"
#include "engine/net/NetLimits.h"

namespace np {

class CurlWorker;
struct FinishedDownload;

class Downloads : public FrameSystem {
public:
    explicit Downloads(NetLimits limits);
    ~Downloads() override;
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    std::shared_ptr<const Download> getText(std::string url);
    std::shared_ptr<const Download> getPicture(std::string url);

    void beginFrame() override { deliver(); }
    // Hands every download that has finished over: each becomes done.
    void deliver();
    // Downloads asked for and not yet handed over.
    std::size_t inFlight() const { return inFlight_; }
    // Blocks until every download in flight has finished on the worker, or the time is up
    // (false); the next deliver() hands them over. For tests, and runs that wait for the network.
    bool waitForFinished(std::chrono::milliseconds timeout);

    const NetLimits& limits() const { return limits_; }

private:
    std::shared_ptr<const Download> get(std::string url, Download::Kind kind);

    NetLimits limits_;
    std::unique_ptr<CurlWorker> worker_; // made with the first download
    std::vector<FinishedDownload> arrived_; // kept, so handing over allocates nothing once grown
    std::size_t inFlight_ = 0;
};

} // namespace np
