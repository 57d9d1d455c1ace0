/*
 * Hands download requests to a worker thread and copies its results back on the main thread. A
 * request passes from get() to the worker, and deliver() later fills in the very object the caller
 * holds; inFlight_ counts those in between.
 */
#include "engine/net/Downloads.h"

#include "engine/net/CurlWorker.h"

namespace np {

Downloads::Downloads(NetLimits limits) : limits_(limits) {}

Downloads::~Downloads() = default;

std::shared_ptr<const Download> Downloads::getText(std::string url) { return get(std::move(url), Download::Kind::Text); }

std::shared_ptr<const Download> Downloads::getPicture(std::string url) {
    return get(std::move(url), Download::Kind::Picture);
}

std::shared_ptr<const Download> Downloads::get(std::string url, Download::Kind kind) {
    if (!worker_) worker_ = std::make_unique<CurlWorker>(limits_);
    auto download = std::make_shared<Download>(std::move(url), kind);
    worker_->add(download);
    ++inFlight_;
    return download;
}

void Downloads::deliver() {
    // A count above zero also means get() has made worker_, so it is used without a null check.
    if (inFlight_ == 0) return;
    if (!worker_->takeFinished(arrived_)) return;
    for (FinishedDownload& f : arrived_) {
        Download& d = *f.download;
        d.status_ = f.status;
        d.error_ = std::move(f.error);
        d.text_ = std::move(f.text);
        d.picture_ = std::move(f.picture);
        d.done_ = true;
        --inFlight_;
    }
    arrived_.clear();
}

bool Downloads::waitForFinished(std::chrono::milliseconds timeout) {
    // Finished downloads stay counted until deliver() takes them from the queue, so the count
    // matches what the queue will hold.
    return inFlight_ == 0 || worker_->waitForFinished(inFlight_, timeout);
}

} // namespace np
