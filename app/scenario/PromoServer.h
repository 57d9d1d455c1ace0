#pragma once
// A promotion feed served on 127.0.0.1 for scenarios: the files of a folder, read when it
// starts, on a port of the system's choosing. Its lists name the feed at the address the
// demo script serves it on (kDemoBase); the server writes its own address in their place.
#include <filesystem>
#include <memory>
#include <string>

namespace np {

class PromoServer {
public:
    static constexpr const char* kDemoBase = "http://127.0.0.1:8765";

    // Throws std::runtime_error when the folder cannot be read or no port can be had.
    explicit PromoServer(const std::filesystem::path& folder);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // The main list's address.
    std::string mainList() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace np
