/*
 * Gives scenarios the steps that play the part of the ad and push SDKs, and the steps that check
 * what the game made of it. A step that sends an event calls the scripted SDK, syncs with it and
 * then runs one frame, so the next step sees the game after the event. The expect steps read flags
 * or overlays and run no frame. Steps that take a word from a fixed list come with a check of that
 * word, and their bodies lean on it.
 */
#include "app/scenario/AdsSteps.h"

#include <functional>
#include <map>
#include <string>

#include "app/scenario/ScenarioPlayer.h"
#include "engine/ads/AdOverlays.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/push/StandInPush.h"
#include "game/promo/AppControllerAds.h"

namespace np {

namespace {

using Ad = ScriptedAds::Ad;
using Trigger = std::function<bool(ScriptedAds&)>;
using Part = AdOverlays::Part;

// The word check and the lookup of "expect overlay" both use this table, and "expect no-overlay"
// walks it; the words in the error text are written out by hand and have to be kept in step.
const std::map<std::string, Part> kParts = {
    {"banner", Part::Banner}, {"interstitial", Part::Interstitial}, {"video", Part::Video}};

// "" when the word is one of the list, or what is wrong.
std::string oneOf(const std::string& word, const std::map<std::string, Trigger>& triggers) {
    // For the banner, "open" gives "'open': expected one of failed, loaded", in the map's sorted
    // order.
    if (triggers.count(word)) return "";
    std::string list;
    for (const auto& [name, _] : triggers) list += (list.empty() ? "" : ", ") + name;
    return "'" + word + "': expected one of " + list;
}

// The frame that applies what the SDK's thread has delivered.
void applied(StepContext& s) { s.frames(1); }

// The lambdas keep copies of the name and the triggers, since they outlive this call; what is kept
// as a bare pointer, so it has to be a string literal or live as long as the steps.
void addSdkStep(ScenarioPlayer& p, const std::string& name, const char* what, std::map<std::string, Trigger> triggers) {
    p.addStep(
        name, "w",
        [name, what, triggers](StepContext& s) {
            ScriptedAds* ads = s.game().engine().scriptedAds();
            if (!ads) return s.fail(name + ": this run has the desktop ads SDK, not the scripted one");
            // at() throws on a word that is not in the map, so this counts on the check below
            // having passed it.
            if (!triggers.at(s.args[0].text)(*ads))
                return s.fail(name + " " + s.args[0].text + ": the game holds no " + what + " it asked to load");
            // The delivery has to be finished before the frame runs, or that frame could pass
            // without the event.
            ads->sync();
            applied(s);
        },
        [triggers](const std::vector<Word>& args) { return oneOf(args[0].text, triggers); });
}

// The flag is held by reference and read when the step runs; a copy would keep its value from
// registration. It has to outlive the player.
void addFlagStep(ScenarioPlayer& p, const std::string& name, const bool& flag, const std::string& yes, const std::string& no) {
    p.addStep(
        name, "w",
        [&flag, yes, no](StepContext& s) {
            const std::string want = s.args[0].text, got = flag ? yes : no;
            s.expect(got == want, want, got);
        },
        [yes, no](const std::vector<Word>& args) {
            return args[0].text == yes || args[0].text == no ? "" : "'" + args[0].text + "': expected " + yes + " or " + no;
        });
}

} // namespace

void addAdsSteps(ScenarioPlayer& p) {
    addSdkStep(p, "sdk banner", "banner",
               {{"loaded", [](ScriptedAds& a) { return a.loaded(Ad::Banner); }},
                {"failed", [](ScriptedAds& a) { return a.failed(Ad::Banner); }}});
    addSdkStep(p, "sdk interstitial", "interstitial",
               {{"loaded", [](ScriptedAds& a) { return a.loaded(Ad::Interstitial); }},
                {"failed", [](ScriptedAds& a) { return a.failed(Ad::Interstitial); }},
                {"opened", [](ScriptedAds& a) { return a.opened(Ad::Interstitial); }},
                {"closed", [](ScriptedAds& a) { return a.closed(Ad::Interstitial); }}});
    addSdkStep(p, "sdk video", "rewarded video",
               {{"loaded", [](ScriptedAds& a) { return a.loaded(Ad::Video); }},
                {"failed", [](ScriptedAds& a) { return a.failed(Ad::Video); }},
                {"reward", [](ScriptedAds& a) { return a.reward(); }}});

    p.addStep("push token", "", [](StepContext& s) {
        ScriptedPush* push = s.game().engine().scriptedPush();
        if (!push) return s.fail("push token: this run has the desktop push SDK, not the scripted one");
        push->token("scenario-token");
        push->sync();
        applied(s);
    });
    p.addStep("push message", "s", [](StepContext& s) {
        ScriptedPush* push = s.game().engine().scriptedPush();
        if (!push) return s.fail("push message: this run has the desktop push SDK, not the scripted one");
        push->message(s.args[0].text);
        push->sync();
        applied(s);
    });

    addFlagStep(p, "expect sdk-banner", AppControllerAds::isSdkBannerShowing, "showing", "hidden");
    addFlagStep(p, "expect sdk-interstitial", AppControllerAds::isSdkInterstitialPending, "pending", "idle");

    p.addStep(
        "expect overlay", "w",
        [](StepContext& s) {
            const std::string& want = s.args[0].text;
            const bool shown = s.game().engine().adOverlays().showing(kParts.at(want));
            s.expect(shown, "the " + want + " ad on screen", shown ? "it" : "none");
        },
        [](const std::vector<Word>& args) {
            return kParts.count(args[0].text) ? "" : "'" + args[0].text + "': expected banner, interstitial or video";
        });
    p.addStep("expect no-overlay", "", [](StepContext& s) {
        std::string shown;
        // Collects the names instead of stopping at the first, so a failure can report "banner,
        // video".
        for (const auto& [name, part] : kParts)
            if (s.game().engine().adOverlays().showing(part)) shown += (shown.empty() ? "" : ", ") + name;
        s.expect(shown.empty(), "no ad on screen", shown);
    });
}

} // namespace np
