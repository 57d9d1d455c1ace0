#pragma once
// Opening links on a desktop. Store links become the store's web pages:
//   market://details?id=ID     -> the app-page pattern with {id} replaced
//   market://search?q=TERM     -> the search pattern with {q} replaced (TERM percent-encoded)
// https links open as they are. Anything else is refused with a log line: other schemes,
// control characters, a leading "-" (it would read as an option), an application id with
// characters an id cannot have. The browser is started with an argument list (xdg-open
// and the address, no shell), so no part of a link can change what runs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace np {

class Log;
class Settings;

struct DesktopStore {
    std::string appPage; // e.g. "https://store.example/apps/{id}"
    std::string search;  // e.g. "https://store.example/search?q={q}"
    // From the settings "storeAppPageUrl" and "storeSearchUrl".
    static DesktopStore fromSettings(const Settings& settings);
};

// The address a desktop opens for the link; nullopt with the reason in `why` when refused.
std::optional<std::string> desktopAddress(const std::string& link, const DesktopStore& store, std::string& why);

// Starts a program found on PATH with these arguments (argv[0] is the program) without a
// shell and without waiting for it; false when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
// A Host link launcher that opens accepted links with xdg-open; refusals and failed starts
// are log lines.
Host::LinkLauncher desktopLinkLauncher(DesktopStore store, Log& log, Spawner spawn = spawnDetached);

} // namespace np
