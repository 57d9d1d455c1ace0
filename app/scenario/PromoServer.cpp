/*
 * Loads a folder into memory and serves it over HTTP on a loopback port from a background thread.
 * The constructor binds the port first, then reads the files and writes the real address into the
 * lists, and only then starts listening; it returns once the server is running. Requests are
 * answered from the map alone, so later changes on disk do not show.
 */
#include "app/scenario/PromoServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace np {

// The request handler and the thread keep pointers into this object, so it must stay at one
// address until the thread has ended.
struct PromoServer::Impl {
    httplib::Server server;
    std::map<std::string, std::string> files; // "/main.plist" -> its bytes
    std::thread thread;
    int port = 0;
};

namespace {

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa".
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

PromoServer::PromoServer(const std::filesystem::path& folder) : impl_(std::make_unique<Impl>()) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw std::runtime_error(folder.string() + ": no such folder");
    // Binding has to come before the files are read, since the port becomes part of the rewritten
    // lists.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("no port on 127.0.0.1 to serve " + folder.string() + " on");
    const std::string base = "http://127.0.0.1:" + std::to_string(impl_->port);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string body = bytes.str();
        if (e.path().extension() == ".plist") body = replacedAll(std::move(body), kDemoBase, base);
        // generic_string uses forward slashes on every platform, so a file a.png in folder sub is
        // stored as "/sub/a.png", the form a request path has.
        impl_->files["/" + fs::relative(e.path(), folder).generic_string()] = std::move(body);
    }
    impl_->server.Get(".*", [files = &impl_->files](const httplib::Request& req, httplib::Response& res) {
        auto it = files->find(req.path);
        if (it == files->end()) {
            res.status = 404;
            return;
        }
        const bool picture = it->first.size() > 4 && it->first.compare(it->first.size() - 4, 4, ".png") == 0;
        res.set_content(it->second, picture ? "image/png" : "application/xml");
    });
    // The map is complete before this thread starts and is only read afterwards, so the handler
    // needs no lock.
    impl_->thread = std::thread([server = &impl_->server] { server->listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoServer::~PromoServer() {
    // Stopping makes the listen call return, which lets the join finish before Impl is destroyed.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string PromoServer::mainList() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/main.plist"; }

} // namespace np
