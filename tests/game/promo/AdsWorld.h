#pragma once
// The ads bridge in a game of a test's own: a splash screen that makes it, a shop screen with
// a coin label and its ShowRewardedVideo, a plain screen with neither, and the push hook on
// the first screen; the scripted SDK stand-ins. fire() hands an SDK event to the SDK's
// thread, waits until it has been delivered there and runs the frame that applies it.
#include <functional>
#include <string>

#include "engine/ads/ScriptedAds.h"
#include "engine/push/StandInPush.h"
#include "engine/ui/UiElements.h"
#include "game/promo/AdsBridge.h"
#include "game/promo/ShowRewardedVideo.h"
#include "tests/game/flow/FlowWorld.h"

namespace np::test {

inline std::string shopScreen(const std::string& labelText = "0") {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "CoinText", "components": [{"type": "UiElement"}, {"type": "TextLabel", "text": ")" + labelText + R"("}]},
      {"name": "Watch", "components": [{"type": "UiElement"}, {"type": "ShowRewardedVideo", "txt": "CoinText"}]}]}]})";
}

class AdsWorld : public FlowWorld {
public:
    using Ad = ScriptedAds::Ad;

    // bridgeFields: extra fields of the AdsBridge, as screen-file text (", \"inter_ID\": \"x\"").
    explicit AdsWorld(const std::string& settings = kSettings, const std::string& bridgeFields = "") {
        write("settings.json", settings);
        screens({{"Splash", R"({"objects": [{"name": "PushMessages", "components": [{"type": "PushMessageHook"}]},
                                            {"name": "AdsBridge", "components": [{"type": "AdsBridge")" +
                                bridgeFields + R"(}]}]})"},
                 {"Shop", shopScreen()},
                 {"Plain", R"({"objects": []})"}});
    }
    static constexpr const char* kSettings = R"({"adsApplicationId": "np-app", "adsBannerUnit": "np-banner",
        "adsInterstitialUnit": "np-inter", "adsRewardedUnit": "np-rewarded"})";

    // The splash screen's first frame: the bridge has started.
    AdsWorld& go() {
        start();
        frame();
        return *this;
    }
    ScriptedAds& ads() { return *engine().scriptedAds(); }
    ScriptedPush& push() { return *engine().scriptedPush(); }
    AdsBridge& bridge() { return *AdsBridge::instance; }
    // Loads the screen (at the end of a frame) and runs its first frame.
    void show(const std::string& screen) {
        engine().screens().loadNow(screen);
        frames(2);
    }

    // The event is delivered on the SDK thread before the frame, and applied in it.
    void fire(const std::function<bool(ScriptedAds&)>& trigger) {
        EXPECT_TRUE(trigger(ads())) << "the trigger found no ad";
        ads().sync();
        frame();
    }
    void firePush(const std::function<void(ScriptedPush&)>& trigger) {
        trigger(push());
        push().sync();
        frame();
    }
    int coins() { return records().getInt("coins"); }
    std::string label() { return get<TextLabel>("CoinText").text; }
    AdViews::FullScreen onScreen() { return engine().ads().views().fullScreen; }
    // The calls the game made to the SDK that contain `what`.
    int calls(const std::string& what) {
        int n = 0;
        for (const std::string& c : engine().ads().calls()) n += c.find(what) != std::string::npos;
        return n;
    }
    int lines(const std::string& text) {
        int n = 0;
        for (const std::string& l : log().captured()) n += l == text;
        return n;
    }
};

} // namespace np::test
