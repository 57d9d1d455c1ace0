/*
 * Registers steps that point the game at a local promotion feed, let its downloads finish and
 * check what the promotion shows. A scenario normally serves the feed first, which restarts the
 * game, then waits for the downloads, then checks. The checks read the static state of
 * CrossPromotion and its current instance, so they run no frames themselves.
 */
#include "app/scenario/PromoSteps.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenario/PromoServer.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/core/Object.h"
#include "engine/net/Downloads.h"
#include "game/promo/CrossPromotion.h"

namespace np {

namespace {

using CP = CrossPromotion;

// A negative index or one past the end gives "none": with two ids, 1 gives the second, while 2 and
// -1 give "none".
std::string gameAt(const std::vector<std::string>& ids, int32_t i) {
    return i >= 0 && std::size_t(i) < ids.size() ? ids[std::size_t(i)] : "none";
}

// With no CrossPromotion instance, or no such element, the answer is false, so "hidden" passes
// then as well.
bool onScreen(Object* (CrossPromotion::*element)() const) {
    Object* o = CP::cp ? (CP::cp->*element)() : nullptr;
    return o && o->activeInHierarchy();
}

std::string showingOrHidden(const std::vector<Word>& args) {
    const std::string& w = args[0].text;
    return w == "showing" || w == "hidden" ? "" : "'" + w + "': expected showing or hidden";
}

// Registers one showing or hidden check. The member pointer picks the element, so banner and
// interstitial share the same code, and it is resolved on the instance present when the step runs.
void addShownStep(ScenarioPlayer& p, const std::string& name, Object* (CrossPromotion::*element)() const) {
    p.addStep(
        name, "w",
        [element](StepContext& s) { s.expect(s.args[0].text == (onScreen(element) ? "showing" : "hidden"), s.args[0].text,
                                             onScreen(element) ? "showing" : "hidden"); },
        showingOrHidden);
}

} // namespace

void addPromoSteps(ScenarioPlayer& p) {
    // The server outlives every game the player starts: the player ends its game first.
    auto server = std::make_shared<std::unique_ptr<PromoServer>>();
    // The captured shared_ptr keeps the slot alive for as long as the step exists. A further use
    // builds the new server before the old one is released, and when the constructor throws, the
    // earlier server stays in place.
    p.addStep("serve-promo", "w", [server](StepContext& s) {
        GameOptions& options = s.player.options();
        try {
            *server = std::make_unique<PromoServer>(options.content / s.args[0].text);
        } catch (const std::runtime_error& e) {
            return s.fail(std::string("serve-promo: ") + e.what());
        }
        // The address goes into the options before the restart, so the game that starts next can
        // pick it up.
        options.promoUrl = (*server)->mainList();
        s.player.restartGame();
    });
    p.addStep("wait-downloads", "?i", [](StepContext& s) {
        Downloads& downloads = s.game().engine().downloads();
        // Without a count, 1000 rounds is a cap that ends the wait if every frame keeps starting
        // another download.
        const int rounds = s.args.empty() ? 1000 : s.integer(0);
        // With nothing in flight the loop ends at once and no frame runs.
        for (int i = 0; i < rounds && downloads.inFlight() > 0; ++i) {
            if (!downloads.waitForFinished(std::chrono::seconds(60)))
                return s.fail("wait-downloads: a download still runs after a minute");
            s.frames(1); // hands them over; what they lead to may start the next
        }
        // Downloads left over are a failure only without a count; a scenario that gives N may stop
        // midway on purpose.
        if (s.args.empty() && downloads.inFlight() > 0) s.fail("wait-downloads: the downloads never settled");
    });
    p.addStep("install", "w", [](StepContext& s) { s.game().host().installApp(s.args[0].text); });

    addShownStep(p, "expect banner", &CrossPromotion::bannerElement);
    addShownStep(p, "expect interstitial", &CrossPromotion::interstitialElement);
    p.addStep("expect banner-game", "w", [](StepContext& s) {
        // The flag is tested first, so an index left from an earlier banner is not reported while
        // none is up.
        const std::string got = CP::BannerShowed ? gameAt(CP::bannerPackages, CP::bannerShownID) : "none";
        s.expect(got == s.args[0].text, s.args[0].text, got);
    });
    p.addStep("expect interstitial-game", "w", [](StepContext& s) {
        const std::string got = CP::InterstitialShowed ? gameAt(CP::interstitialPackages, CP::linkNumber) : "none";
        s.expect(got == s.args[0].text, s.args[0].text, got);
    });
    // The words alternate label and number, so the counts are words 1 and 3, and the check below
    // holds words 0 and 2 to their fixed labels.
    p.addStep(
        "expect promo-lists", "wiwi",
        [](StepContext& s) {
            const std::string want = "banner " + s.args[1].text + " interstitial " + s.args[3].text;
            const std::string got =
                "banner " + std::to_string(CP::totalBannerLinks) + " interstitial " + std::to_string(CP::totalInterstitialLinks);
            s.expect(got == want, want, got);
        },
        [](const std::vector<Word>& args) {
            return args[0].text == "banner" && args[2].text == "interstitial" ? ""
                                                                             : "expected: banner N interstitial N";
        });
}

} // namespace np
