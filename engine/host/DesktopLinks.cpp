/*
 * Turns a link into a web address and hands it to the desktop's opener. desktopLinkLauncher builds
 * a callback of the kind Host stores; each call runs desktopAddress, which either returns an
 * address or fills in why and returns nullopt, and an accepted address goes to the spawner. The
 * callback owns its store patterns but holds the Log by reference, so the Log must outlive it.
 */
#include "engine/host/DesktopLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string_view>
#include <thread>

#include "engine/host/Settings.h"
#include "engine/log/Log.h"

extern char** environ;

namespace np {

namespace {

constexpr std::string_view kDetails = "market://details?id=";
constexpr std::string_view kSearch = "market://search?q=";
constexpr std::string_view kHttps = "https://";

bool idChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// Keeps what a query may hold as it is ("+" stands for a space there); encodes the rest.
std::string encodeQuery(std::string_view q) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte from 0x80 up gives hex indexes of 0 to 15 and not a negative one.
    // "&" is 0x26 and becomes "%26"; a two-byte character becomes two such groups.
    for (unsigned char c : q) {
        if (idChar(char(c)) || c == '-' || c == '~' || c == '+' || c == ':') out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string fill(const std::string& pattern, std::string_view slot, const std::string& value) {
    std::string out = pattern;
    // Only the first slot is filled; a pattern without the slot comes back unchanged.
    size_t at = out.find(slot);
    if (at != std::string::npos) out.replace(at, slot.size(), value);
    return out;
}

} // namespace

DesktopStore DesktopStore::fromSettings(const Settings& settings) {
    return {settings.text("storeAppPageUrl"), settings.text("storeSearchUrl")};
}

std::optional<std::string> desktopAddress(const std::string& link, const DesktopStore& store, std::string& why) {
    if (link.empty()) return why = "an empty link", std::nullopt;
    if (link.front() == '-') return why = "a link starting with \"-\"", std::nullopt;
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and be refused here as a
    // control character.
    for (unsigned char c : link)
        if (c < 0x20 || c == 0x7f) return why = "a control character in the link", std::nullopt;
    std::string_view l = link;
    if (l.starts_with(kDetails)) {
        std::string id(l.substr(kDetails.size()));
        if (id.empty()) return why = "no application id", std::nullopt;
        for (char c : id)
            if (!idChar(c)) return why = "not an application id", std::nullopt;
        return fill(store.appPage, "{id}", id);
    }
    if (l.starts_with(kSearch)) return fill(store.search, "{q}", encodeQuery(l.substr(kSearch.size())));
    if (l.starts_with(kHttps) && l.size() > kHttps.size()) return link;
    return why = "not a store or https link", std::nullopt;
}

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers borrow the strings in argv, which stay in place until the spawn call returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the list by this null.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped off the main thread, so the game never waits for the browser.
    std::thread([pid] {
        int status = 0;
        // Waits again only when a signal broke the wait. Without waitpid a finished child would
        // stay in the process table until the game exits.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

Host::LinkLauncher desktopLinkLauncher(DesktopStore store, Log& log, Spawner spawn) {
    return [store = std::move(store), &log, spawn = std::move(spawn)](const std::string& link) {
        std::string why;
        auto address = desktopAddress(link, store, why);
        if (!address) return log.write("link not opened (" + why + ")");
        if (!spawn({"xdg-open", *address})) log.write("cannot start xdg-open for " + *address);
    };
}

} // namespace np
