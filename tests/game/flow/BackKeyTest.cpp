// The back key in every branch, and the rate-us dialog's buttons with isRatus.
#include <gtest/gtest.h>

#include "game/flow/AppController.h"
#include "game/flow/EscapeScript.h"
#include "game/flow/RateDialogs.h"
#include "tests/game/flow/FlowWorld.h"
#include "tests/support/GameRig.h"

#include <utility>

namespace np {
namespace {

// The text is a printf pattern, filled in by format(): its %s takes showExitDb as true or false.
// It has two RateUs buttons, RateBtn outside the dialog and RateNow inside it with isRateUsDialog.
// "Play" starts inactive, so a test that finds it active knows a button turned it on.
const char* kMenu = R"({"objects": [
  {"name": "Keys", "components": [{"type": "EscapeScript", "isMainMenu": true, "rateUsDialog": "RateDlg",
                                   "quitdialog": "QuitDlg", "showExitDb": %s}]},
  {"name": "Play", "active": false},
  {"name": "RateBtn", "components": [{"type": "RateUs", "dialog": "Panel", "GameId": "com.neonlane.neonpark"}]},
  {"name": "Panel"},
  {"name": "RateDlg", "active": false, "children": [
    {"name": "RateNow", "components": [{"type": "RateUs", "dialog": "RateDlg", "isRateUsDialog": true, "playBtn": "Play",
                                        "GameId": "com.neonlane.neonpark"}]},
    {"name": "Later", "components": [{"type": "closeDb", "db": "RateDlg"}]},
    {"name": "ToQuit", "components": [{"type": "crossRateUsDb", "mainDb": "QuitDlg", "RateUsdb": "RateDlg"}]},
    {"name": "More", "components": [{"type": "MoreGames"}]}]},
  {"name": "QuitDlg", "active": false}]})";

// GoToLevel is a position in the build list that BackWorld writes: 0 is Other, 1 is MainManu, 2 is
// Third.
const char* kOther = R"({"objects": [{"name": "Keys", "components": [{"type": "EscapeScript", "GoToLevel": %d,
                                                                       "BackAllowd": %s}]}]})";

// The arguments go through C varargs, so they must match the pattern's %s and %d in type and
// order, and a std::string cannot be passed. Text beyond 2047 characters is cut off, which would
// leave broken JSON if the menu text outgrew the buffer.
std::string format(const char* f, auto... args) {
    char buf[2048];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

struct BackWorld : test::FlowWorld {
    explicit BackWorld(bool showExitDb = false, int goTo = 1, bool allowed = true) {
        // The order matters twice: the run begins on the first entry, and goTo counts positions in
        // this list.
        screens({{"Other", format(kOther, goTo, allowed ? "true" : "false")},
                 {"MainManu", format(kMenu, showExitDb ? "true" : "false")},
                 {"Third", R"({"objects": []})"}});
        start();
    }
    // Loads the menu directly instead of pressing back, so no press has touched isRatus or the
    // dialogs before the test makes its own.
    void toMenu() {
        engine().screens().loadNow("MainManu");
        frames(1);
    }
};

TEST(BackKey, OutsideTheMenuItLoadsGoToLevelAtOnceAndSetsSixteenByNine) {
    BackWorld w(false, 2);
    EXPECT_NEAR(w.render().mainCameraAspect(), 16.0f / 9.0f, 1e-6);
    w.back();
    EXPECT_EQ(w.screen(), "Third");
}

TEST(BackKey, HeldOffByTheFlagsAndByBackAllowd) {
    // Each of the first three passes raises one flag with BackAllowd true. The nullptr pass raises
    // none and builds the world with BackAllowd false, so that setting alone must hold the key
    // off.
    bool* flags[] = {&AppController::isDialogue, &AppController::isGameOver, &AppController::isGamePaused, nullptr};
    for (bool* flag : flags) {
        BackWorld w(false, 1, flag != nullptr);
        if (flag) *flag = true;
        w.back();
        EXPECT_EQ(w.screen(), "Other");
    }
}

TEST(BackKey, AHeldKeyActsOnceOnRelease) {
    BackWorld w;
    w.input().back.press();
    for (int i = 0; i < 30; ++i) {
        w.engine().frame(Engine::kHeadlessFrame);
        // Clears the press edge after the frame that saw it, so the later passes see a key that is
        // merely held.
        w.input().beginFrame();
    }
    EXPECT_EQ(w.screen(), "Other");
    w.input().back.release();
    // No beginFrame() comes between the release and this frame, or the release edge would be gone
    // before the script could see it.
    w.engine().frame(Engine::kHeadlessFrame);
    EXPECT_EQ(w.screen(), "MainManu");
}

TEST(BackKey, BeforeRatingItTogglesTheRateUsDialog) {
    BackWorld w;
    w.toMenu();
    EXPECT_EQ(w.records().getInt("Rated"), 0);
    // With "Rated" at 0 each press flips both isRatus and the dialog: false to true here, back to
    // false on the second press. The quit dialog stays out of it.
    w.back();
    EXPECT_TRUE(w.active("RateDlg"));
    EXPECT_TRUE(EscapeScript::isRatus);
    w.back();
    EXPECT_FALSE(w.active("RateDlg"));
    EXPECT_FALSE(EscapeScript::isRatus);
    EXPECT_FALSE(w.active("QuitDlg"));
}

TEST(BackKey, AfterRatingItTogglesTheQuitDialogOrQuits) {
    {
        BackWorld w(true);
        w.toMenu();
        // Written after the menu is up and still obeyed by the next press, so the key reads the
        // record when pressed, not when the screen loads.
        w.records().setInt("Rated", 1);
        w.back();
        EXPECT_TRUE(w.active("QuitDlg"));
        w.back();
        EXPECT_FALSE(w.active("QuitDlg"));
        EXPECT_FALSE(w.host().quitRequested());
    }
    BackWorld w(false);
    w.toMenu();
    w.records().setInt("Rated", 1);
    w.back();
    EXPECT_TRUE(w.host().quitRequested());
    EXPECT_TRUE(EscapeScript::isRatus) << "flipped before quitting";
}

TEST(RateUsDialog, ClosingKeepsIsRatusSoTheOutsideButtonWaitsForAnotherBack) {
    BackWorld w;
    w.toMenu();
    w.back();
    // closeDb hides the dialog but leaves isRatus true, and while that is true RateBtn opens no
    // link and records nothing.
    w.get<closeDb>("Later").clicked();
    EXPECT_FALSE(w.active("RateDlg"));
    EXPECT_TRUE(EscapeScript::isRatus);
    w.get<RateUs>("RateBtn").Clicked();
    EXPECT_TRUE(w.host().links().empty());
    EXPECT_EQ(w.records().getInt("Rated"), 0);
    w.back(); // isRatus false again; "Rated" still 0, so the dialog opens once more
    EXPECT_TRUE(w.active("RateDlg"));
    // Flag and dialog are now opposite. The press flipped each from its own state: the dialog from
    // hidden to shown, isRatus from true to false.
    EXPECT_FALSE(EscapeScript::isRatus);
    w.get<RateUs>("RateBtn").Clicked();
    EXPECT_EQ(w.host().lastLink(), "market://details?id=com.neonlane.neonpark");
    EXPECT_EQ(w.records().getInt("Rated"), 1);
    EXPECT_FALSE(w.active("Panel"));
}

TEST(RateUsDialog, RatingFromTheDialogRecordsItAndClearsIsRatus) {
    BackWorld w(true);
    w.toMenu();
    w.back();
    w.get<RateUs>("RateNow").Clicked();
    EXPECT_EQ(w.host().lastLink(), "market://details?id=com.neonlane.neonpark");
    EXPECT_FALSE(EscapeScript::isRatus);
    // "Play" was inactive in the screen text, so RateNow itself brought it up through its playBtn.
    EXPECT_TRUE(w.active("Play"));
    EXPECT_FALSE(w.active("RateDlg"));
    w.restart(); // the rating was flushed: it outlives even an abnormal end
    w.toMenu();
    EXPECT_EQ(w.records().getInt("Rated"), 1);
    w.back();
    EXPECT_TRUE(w.active("QuitDlg"));
    // Rating had cleared isRatus, so this single press flips it from false to true while the
    // record sends the key to the quit dialog.
    EXPECT_TRUE(EscapeScript::isRatus);
}

TEST(RateUsDialog, TwoStepCrossAndMoreGames) {
    BackWorld w;
    w.toMenu();
    w.back();
    w.get<crossRateUsDb>("ToQuit").isClicked();
    EXPECT_TRUE(w.active("QuitDlg"));
    EXPECT_FALSE(w.active("RateDlg"));
    // "More" is a child of RateDlg, which the cross button has just hidden, so the dialog is shown
    // again first.
    w.object("RateDlg").setActive(true);
    AppController::isExitDialoge = true;
    w.get<MoreGames>("More").Clicked();
    EXPECT_TRUE(w.host().links().empty());
    AppController::isExitDialoge = false;
    w.get<MoreGames>("More").Clicked();
    // The term comes from publisherSearchTerm in the settings, with the spaces of "Neon Lane
    // Studio" turned into plus signs.
    EXPECT_EQ(w.host().lastLink(), "market://search?q=pub:Neon+Lane+Studio");
}

// On the real screens: the back key leads where the screen's own BACK button does.
TEST(BackKey, TheGarageAndTheLevelSelectGoBackWhereTheirBackButtonsGo) {
    for (auto [screen, button] : {std::pair{"VehicleSelection", "BackButton"}, {"LevelSelection", "LevelBackButton"}}) {
        test::GameRig byButton(screen);
        byButton.frames(2);
        // Screen rectangles come from the layout, so it is run before the button's centre is read.
        byButton.engine().ui().layout();
        const Vec2 at = byButton.object(button).get<UiElement>()->screenRect().centre();
        byButton.game().beginInput();
        byButton.input().pointerDown(0, at.x, at.y);
        byButton.input().pointerUp(0, at.x, at.y);
        byButton.game().frame(test::GameRig::kFrame);
        // The level select's button goes through the scene loader, so the change is given time to
        // finish.
        byButton.seconds(1);

        test::GameRig byKey(screen);
        byKey.frames(2);
        byKey.back();
        // Without this check the next one would also pass if neither the button nor the key had
        // left the screen.
        EXPECT_NE(byButton.screen(), screen) << button;
        EXPECT_EQ(byKey.screen(), byButton.screen()) << screen;
    }
}

} // namespace
} // namespace np
