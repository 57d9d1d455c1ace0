#pragma once
// Servers on 127.0.0.1 for the download tests, on threads of their own: a real HTTP server
// (cpp-httplib) serving what a test puts on it, and a bare socket for what no proper server
// does (a body with no length, a connection taken and never answered, a byte a second).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace np::test {

inline std::string localUrl(const char* scheme, int port, const std::string& path) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
}

class LocalHttpServer {
public:
    LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>(), "http") {}
    // An httplib::SSLServer, say, served over https.
    LocalHttpServer(std::unique_ptr<httplib::Server> server, const char* scheme)
        : server_(std::move(server)), scheme_(scheme) {
        // A client's kept-alive connection would hold stop() up for the default 5 s.
        server_->set_keep_alive_timeout(1);
        // Every request is noted as it arrives, before its answer goes out; the files put()
        // holds are answered before any handler a test adds.
        server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            requests_.push_back(req.path);
            auto it = files_.find(req.path);
            if (req.method != "GET" || it == files_.end()) return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(it->second.first, it->second.second.c_str());
            return httplib::Server::HandlerResponse::Handled;
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the test HTTP server found no port on 127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        server_->stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *server_; }
    std::string url(const std::string& path) const { return localUrl(scheme_, port_, path); }

    // Serves the body at exactly that path, with its length, until it is replaced or cleared.
    void put(const std::string& path, std::string body, std::string type = "text/plain") {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(body), std::move(type)};
    }
    // Forgets every file put, and the requests so far: a 404 for each path from now on.
    void clear() {
        std::lock_guard lock(mutex_);
        files_.clear();
        requests_.clear();
    }
    // The paths asked for so far, in the order they arrived.
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    const char* scheme_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::map<std::string, std::pair<std::string, std::string>> files_; // path: body, type
};

// A listening socket whose every connection is handed to `answer` on a thread of its own
// (then closed). `stopping` turns true as the server goes: an answer that waits checks it.
class BareServer {
public:
    using Answer = std::function<void(int socket, const std::atomic<bool>& stopping)>;

    explicit BareServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("the bare test server could not listen on 127.0.0.1");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { acceptLoop(); });
    }
    ~BareServer() {
        stopping_ = true;
        thread_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }
    BareServer(const BareServer&) = delete;
    BareServer& operator=(const BareServer&) = delete;

    std::string url(const std::string& path) const { return localUrl("http", port_, path); }

    // Answers: read the request, then...
    // ...send these bytes and close.
    static Answer sends(std::string bytes) {
        return [bytes = std::move(bytes)](int s, const std::atomic<bool>&) {
            readRequest(s);
            writeAll(s, bytes);
        };
    }
    // ...never say a word, holding the connection open.
    static Answer neverAnswers() {
        return [](int s, const std::atomic<bool>& stopping) {
            readRequest(s);
            while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
    }
    // ...send the head, then one byte of the body every `interval`, until the client goes.
    static Answer drips(std::string head, std::chrono::milliseconds interval) {
        return [head = std::move(head), interval](int s, const std::atomic<bool>& stopping) {
            readRequest(s);
            if (!writeAll(s, head)) return;
            auto next = std::chrono::steady_clock::now();
            while (!stopping) {
                if (std::chrono::steady_clock::now() >= next) {
                    if (!writeAll(s, "x")) return;
                    next += interval;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        };
    }

private:
    static void readRequest(int s) {
        std::string got;
        char buf[1024];
        while (got.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) return;
            got.append(buf, size_t(n));
        }
    }
    static bool writeAll(int s, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int s = ::accept(listener_, nullptr, nullptr);
            if (s < 0) continue;
            connections_.emplace_back([this, s] {
                answer_(s, stopping_);
                ::close(s);
            });
        }
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> connections_; // the accept thread's own until the server goes
};

// A port on 127.0.0.1 that nothing listens on: connections to it are refused.
inline int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

} // namespace np::test
