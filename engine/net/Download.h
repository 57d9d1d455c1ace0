#pragma once
// One HTTP GET, as a delayed task waits for it (engine/tasks/Task.h):
//
//   auto www = co_await waitFor(context().downloads->getText(url));
//   if (www->failed()) log.write("list: " + www->error());
//
// The service (Downloads.h) fills it in on the main thread between frames; everything
// here is read on the main thread, once done() is true.
#include <memory>
#include <string>
#include <utility>

#include "engine/net/Picture.h"
#include "engine/tasks/Operation.h"

namespace np {

class Download : public Operation {
public:
    enum class Kind { Text, Picture };

    Download(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

    bool done() const override { return done_; }
    // Fixed when asked for, so the worker thread reads them too.
    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }

    // Why it failed, in a few words for the log: "HTTP 404", "larger than 262144 bytes",
    // libcurl's own words for a refused connection, a timeout or a refused redirect, or
    // why a picture did not decode. Empty when it worked.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The last response's HTTP status (after redirects); 0 when none came.
    long status() const { return status_; }
    // A text download's body; empty when it failed.
    const std::string& text() const { return text_; }
    // A picture download's picture, never null once done: the placeholder when it failed.
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

private:
    friend class Downloads;
    const std::string url_;
    const Kind kind_;
    bool done_ = false;
    long status_ = 0;
    std::string error_;
    std::string text_;
    std::shared_ptr<const Picture> picture_;
};

} // namespace np
