#pragma once
// The links the game hands to the device: the store's app page, the publisher search, and
// texts from the settings file (application id, privacy pages).
#include <string>
#include <string_view>

namespace np {

struct Context;

inline constexpr std::string_view kStoreDetails = "market://details?id=";
inline constexpr std::string_view kStoreSearch = "market://search?q=pub:";

inline std::string storeDetailsLink(std::string_view appId) { return std::string(kStoreDetails) + std::string(appId); }
inline std::string storeSearchLink(std::string_view term) { return std::string(kStoreSearch) + std::string(term); }

// A text of the settings file; empty, with a log line, when the run has no such setting.
std::string settingText(Context& context, std::string_view key);
// Hands a link to the device; a run without a host only logs it.
void openLink(Context& context, const std::string& url);

} // namespace np
