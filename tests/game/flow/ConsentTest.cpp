// The consent gate across starts, its three buttons and check box, the start-up frame rate
// and aspect, and the ratio search's worked table.
#include <gtest/gtest.h>

#include "game/flow/AspectRatio.h"
#include "game/flow/Consent.h"
#include "tests/game/flow/FlowWorld.h"
#include "tests/support/ScriptedBridge.h"

namespace np {
namespace {

// The four buttons cover the combinations of isAcceptBtn and isLink: accept, both, link, and
// neither, which declines. Mark and the Accept button's interactable both start off, so the check
// box has one common state to flip.
const char* kConsent = R"({"objects": [
  {"name": "Gate", "components": [{"type": "PotraitKroScreneko", "isConsent": true, "consentObj": "Dialog",
                                   "consentNext": "Next"}, {"type": "SoundPoolInit"}]},
  {"name": "Next", "active": false},
  {"name": "Dialog", "active": false, "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Box", "components": [{"type": "toggleOnOff", "myToggle": "Mark", "accepted": "Accept"}],
     "children": [{"name": "Mark", "active": false}]},
    {"name": "Accept", "components": [{"type": "Button", "interactable": false}, {"type": "AcceptConsentBtn", "isAcceptBtn": true}]},
    {"name": "Both", "components": [{"type": "AcceptConsentBtn", "isAcceptBtn": true, "isLink": true}]},
    {"name": "Link", "components": [{"type": "AcceptConsentBtn", "isLink": true}]},
    {"name": "Decline", "components": [{"type": "AcceptConsentBtn"}]}]}]})";

struct ConsentWorld : test::FlowWorld {
    ConsentWorld() {
        // Consent comes first in the build list, so each start and restart opens on the gate.
        screens({{"Consent", kConsent}, {"MainManu", R"({"objects": []})"}, {"P-Splash", R"({"objects": []})"}});
        start();
    }
    // Calls the button's handler directly, without a pointer, so "Accept" works here although its
    // Button is not interactable. The frame after it lets a load the handler asked for take place.
    void click(const std::string& button) {
        get<AcceptConsentBtn>(button).ClickMeBtnEvent();
        frames(1);
    }
};

TEST(ConsentGate, FirstStartShowsTheDialogUntilAcceptedThenLaterStartsMoveOn) {
    ConsentWorld w;
    EXPECT_TRUE(w.active("Dialog"));
    EXPECT_FALSE(w.active("Next"));
    w.seconds(2);
    EXPECT_EQ(w.screen(), "Consent") << "no answer, no way on";
    w.click("Accept");
    EXPECT_EQ(w.screen(), "P-Splash");

    w.restart();
    EXPECT_EQ(w.records().getInt("Accepted"), 1) << "kept through a normal end although never flushed";
    EXPECT_FALSE(w.active("Dialog")) << "hidden though the box was never ticked in this run";
    EXPECT_TRUE(w.active("Next"));
    // With consent on record the gate moves on about one second after the start: still here at 0.9
    // s, gone at 1.1 s.
    w.seconds(0.9);
    EXPECT_EQ(w.screen(), "Consent");
    w.seconds(0.2);
    EXPECT_EQ(w.screen(), "P-Splash");
}

TEST(ConsentGate, EveryEnableWithConsentOnRecordSchedulesAnotherLoad) {
    ConsentWorld w;
    w.records().setInt("Accepted", 1);
    // The record was written after the start, when the gate had already chosen to show the dialog.
    // Switching the object off and on runs the enable step again, and this time it finds consent.
    w.object("Gate").setActive(false);
    w.object("Gate").setActive(true);
    EXPECT_TRUE(w.engine().scheduler().hasPendingCall(w.get<PotraitKroScreneko>("Gate"), "test"));
}

TEST(ConsentGate, DeclineQuitsAndTheNextStartAsksAgain) {
    ConsentWorld w;
    w.click("Decline");
    EXPECT_TRUE(w.host().quitRequested());
    EXPECT_EQ(w.records().getInt("Accepted"), 0);
    // getInt gives 0 for a missing key too, so hasKey is what shows that declining writes an
    // explicit 0. The gate still treats that 0 as no consent at the next start.
    EXPECT_TRUE(w.records().hasKey("Accepted"));
    w.restart();
    EXPECT_TRUE(w.active("Dialog"));
}

TEST(ConsentGate, TheLinkOpensThePrivacyPageAndChangesNothing) {
    ConsentWorld w;
    w.click("Link");
    EXPECT_EQ(w.host().lastLink(), "https://neonlane.example/consent.html");
    EXPECT_FALSE(w.records().hasKey("Accepted"));
    EXPECT_EQ(w.screen(), "Consent");
    EXPECT_FALSE(w.host().quitRequested());
}

// With both flags set the button acts as accept: it changes the screen and opens no link, so
// isAcceptBtn takes precedence.
TEST(ConsentGate, AcceptWinsOverLink) {
    ConsentWorld w;
    w.click("Both");
    EXPECT_EQ(w.screen(), "P-Splash");
    EXPECT_TRUE(w.host().links().empty());
}

TEST(ConsentGate, TheCheckBoxFlipsTheMarkAndTheAcceptButtonTogether) {
    ConsentWorld w;
    auto& box = w.get<toggleOnOff>("Box");
    auto& accept = w.get<Button>("Accept");
    // Three clicks from the unticked start give on, off, on, so the box must toggle and not just
    // switch on.
    for (bool on : {true, false, true}) {
        box.ToggleClicked();
        EXPECT_EQ(w.active("Mark"), on);
        EXPECT_EQ(accept.interactable, on);
    }
}

TEST(ConsentGate, StartUpSetsTheFrameRateTheAspectAndTriesTheSoundPlugin) {
    ConsentWorld w;
    w.frames(1);
    w.host().setScreenSize(2340, 1080);
    w.render().setTargetFrameRate(30);
    // The size and the 30 frames per second are set first, so that the enable step has to replace
    // both: 60 for the rate, and 13:6 worked out from 2340x1080.
    w.object("Gate").setActive(false);
    w.object("Gate").setActive(true);
    EXPECT_EQ(w.render().targetFrameRate(), 60);
    EXPECT_NEAR(w.render().mainCameraAspect(), 13.0f / 6.0f, 1e-6);
    EXPECT_TRUE(w.log().contains("no native activity here: skipped com.neonlane.neonpark.SoundPoolPlugin.initSound"));
    // The skipped call leaves activity false; with a bridge, as in the next test, it turns true.
    EXPECT_FALSE(SoundPoolInit::activity);
}

TEST(ConsentGate, OnAPhoneTheSoundPluginGetsTheActivityOnce) {
    ConsentWorld w;
    test::ScriptedBridge phone;
    w.host().setBridge(&phone);
    // Several frames run, yet a single call is expected, so the plugin is not started again on
    // each frame.
    w.frames(3);
    EXPECT_EQ(phone.calls, (std::vector<std::pair<std::string, std::string>>{
                               {"com.neonlane.neonpark.SoundPoolPlugin", "initSound"}}));
    EXPECT_TRUE(SoundPoolInit::activity);
    EXPECT_TRUE(w.get<SoundPoolInit>("Gate").playerActivityContext);
}

struct Ratio {
    int w, h;
    float x, y;
};

TEST(AspectRatioSearch, WorkedTable) {
    // The search accepts a near match, not just the exact fraction. 2340x1080 is exactly 13:6, but
    // 1334x750 reduces to 667:375 and the search settles earlier on 217:122, because 122 * 1334 /
    // 750 = 216.99733 is close to a whole number. A zero or negative size gives 0:1.
    const Ratio table[] = {{1920, 1080, 16, 9}, {1280, 720, 16, 9}, {1080, 1920, 9, 16},  {2160, 1080, 2, 1},
                           {2340, 1080, 13, 6}, {2400, 1080, 20, 9}, {1024, 768, 4, 3},   {1334, 750, 217, 122},
                           {1000, 1000, 1, 1},  {0, 1080, 0, 1},     {1920, 0, 0, 1},     {-1920, 1080, 0, 1}};
    for (const Ratio& r : table) {
        Vec2 got = AspectRatio::GetAspectRatio(r.w, r.h);
        EXPECT_EQ(got, Vec2(r.x, r.y)) << r.w << "x" << r.h;
        EXPECT_EQ(AspectRatio::GetAspectRatio(Vec2(float(r.w), float(r.h))), got) << r.w << "x" << r.h;
    }
    // NaN takes the same 0:1 result as the unusable sizes in the table.
    EXPECT_EQ(AspectRatio::GetAspectRatio(Vec2(NAN, 1.0f)), Vec2(0, 1));
}

TEST(AspectRatioSearch, DebugFormsWriteTheLine) {
    Log log;
    log.toStderr(false);
    log.capture(true);
    AspectRatio::GetAspectRatio(1920, 1080, true, log);
    AspectRatio::GetAspectRatio(Vec2(1334, 750), true, log);
    // With debug false nothing is written, which is why two lines are expected from three calls.
    AspectRatio::GetAspectRatio(1280, 720, false, log);
    ASSERT_EQ(log.captured().size(), 2u);
    EXPECT_EQ(log.captured()[0], "Aspect ratio is 16:9 (Resolution: 1920x1080)");
    // The line shows the width term before rounding, 216.99733, while the returned ratio for the
    // same size holds 217.
    EXPECT_EQ(log.captured()[1], "Aspect ratio is 216.99733:122 (Resolution: 1334x750)");
}

} // namespace
} // namespace np
