/*
 * Simulates an ad network on top of StandInAds. A load waits in a main-thread queue until tick()
 * finds it due and posts a job, which decides on the SDK thread whether the load fills and
 * delivers the result there. Because the queue stays on one thread and the random numbers and fill
 * count on the other, none of them needs a lock.
 */
#include "engine/ads/DesktopAds.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/host/Settings.h"
#include "engine/log/Log.h"

namespace np {

namespace {

// A whole number from low to high, or nothing (and a line naming the setting).
std::optional<int> wholeSetting(const Settings& settings, const char* key, int low, int high, Log& log) {
    if (!settings.has(key)) return std::nullopt;
    const std::string& text = settings.text(key);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a number only at its front: "12ms" would otherwise pass as
    // 12.
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        log.write("settings.json: '" + std::string(key) + "': \"" + text + "\" is not a whole number from " +
                  std::to_string(low) + " to " + std::to_string(high) + "; the ad network keeps its default");
        return std::nullopt;
    }
    return value;
}

} // namespace

AdNetwork AdNetwork::fromSettings(const Settings& settings, Log& log) {
    AdNetwork n;
    if (auto ms = wholeSetting(settings, "adsLatencyMs", 0, 600000, log)) n.latency = *ms / 1000.0;
    if (auto fill = wholeSetting(settings, "adsFillPercent", 0, 100, log)) n.fillPercent = *fill;
    n.units = settings.list("adUnits");
    return n;
}

DesktopAds::DesktopAds(Log& log, AdNetwork network)
    : StandInAds(log), network_(std::move(network)), random_(network_.seed) {}

// Its jobs use the network's members: the SDK thread ends before they go.
DesktopAds::~DesktopAds() { stopSdkThread(); }

void DesktopAds::loadAsked(Kind, int id, const std::string& unit) {
    pending_.push_back({now() + network_.latency, id, unit});
}

void DesktopAds::tick(double now) {
    if (pending_.empty()) return;
    // Due in the order they were asked for; the slack keeps a 0.3 s wait from rounding a frame late.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const PendingLoad& p) { return p.due <= now + 1e-9; });
    for (auto it = pending_.begin(); it != due; ++it)
        postJob([this, id = it->id, unit = it->unit] {
            const std::string why = refusal(unit);
            if (why.empty()) deliver(id, Event::Loaded);
            else deliver(id, Event::FailedToLoad, why);
        });
    pending_.erase(pending_.begin(), due);
}

std::string DesktopAds::refusal(const std::string& unit) {
    if (!initialised()) return "the SDK has not been initialised with an application id";
    if (!network_.units.empty() && std::find(network_.units.begin(), network_.units.end(), unit) == network_.units.end())
        return "unknown ad unit '" + unit + "'";
    // Only filled loads count: with a limit of 2, two loads fill and each one after them is
    // refused.
    if (network_.fillsBeforeNoFill >= 0 && filled_ >= network_.fillsBeforeNoFill) return "no fill";
    // Drawn last, so a load refused above uses up no random number and does not shift the results
    // of later ones.
    if (random_.range(0, 100) >= network_.fillPercent) return "no fill";
    ++filled_;
    return {};
}

void DesktopAds::fullScreenShown(Kind kind, int id) {
    postEvent(id, Event::Opening);
    if (kind == Kind::Video) postEvent(id, Event::Started);
}

void DesktopAds::videoTimeUp() {
    // The reward goes first, while the video still counts as on screen; delivering Closed is what
    // takes it off.
    postEvent(kVideoId, Event::Rewarded, {}, AdReward{kRewardType, kRewardAmount});
    postEvent(kVideoId, Event::Closed);
}

} // namespace np
