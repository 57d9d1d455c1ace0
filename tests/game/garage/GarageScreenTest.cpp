// The garage screen as the player meets it: the first visit, what shows for owned and
// locked vehicles, buying through the three dialogs, the arrows, choosing and going back.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "game/garage/CarsProperties.h"
#include "game/garage/SelectManager.h"
#include "game/promo/UtilityAds.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

// What the player sees of the vehicle on show.
enum class Shows { Other, Owned, Locked, TooFewCoins, UnlockOffered, ConfirmAsked };

// Turns a state into words for the failure messages; Other falls to the default, since it stands
// for no single state.
const char* describe(Shows s) {
    switch (s) {
    case Shows::Owned: return "owned";
    case Shows::Locked: return "locked";
    case Shows::TooFewCoins: return "too few coins";
    case Shows::UnlockOffered: return "unlock offered";
    case Shows::ConfirmAsked: return "confirmation asked";
    default: return "a mix of controls";
    }
}

// The test framework builds a new fixture for each test, so records and coins set in one test do
// not reach the next. A test that needs several visits restarts the rig itself.
struct Garage : ::testing::Test {
    test::GameRig rig{"VehicleSelection"};

    SelectManager& garage() { return rig.get<SelectManager>("GarageManager"); }
    // Goes straight to the handler by name, so it works even when the button is hidden or covered.
    // The frame that follows lets the screen settle before the checks read it.
    void press(const std::string& handler) {
        rig.call(garage(), handler);
        rig.frames(1);
    }
    // Past the screen's start and its first refresh.
    void open() { rig.frames(2); }

    // Reads the state from what is active on screen, not from the manager's fields. A state counts
    // only when its whole set of controls matches: Locked needs the lock and the buy button with
    // no dialog open, for example. A leftover button or a second dialog gives Other, so a
    // comparison with a named state fails.
    Shows shows() {
        bool select = rig.active("SelectButton"), lock = rig.active("LockMark"), buy = rig.active("BuyButton");
        bool noCash = rig.active("NoCashDialog"), unlock = rig.active("UnlockDialog"), confirm = rig.active("ConfirmDialog");
        int dialogs = noCash + unlock + confirm;
        if (select && !lock && !buy && dialogs == 0) return Shows::Owned;
        if (!select && lock && buy && dialogs == 0) return Shows::Locked;
        // Past this line exactly one dialog is open and the three controls are hidden, so the last
        // line only has to tell which dialog it is.
        if (select || lock || buy || dialogs != 1) return Shows::Other;
        return noCash ? Shows::TooFewCoins : unlock ? Shows::UnlockOffered : Shows::ConfirmAsked;
    }
    std::string coinsShown() { return rig.get<TextLabel>("CoinsLabel").text; }
};

TEST_F(Garage, FirstVisitOnAFreshInstallShowsTheOwnedFirstVehicleAndAThousandCoins) {
    rig.frames(1);
    EXPECT_FALSE(rig.records().hasKey("coins")) << "the first refresh waits a frame";
    rig.frames(1);
    EXPECT_EQ(rig.records().getInt("coins"), 1000);
    EXPECT_EQ(coinsShown(), "1000");
    EXPECT_EQ(rig.records().getInt("SelectedCar"), 0);
    EXPECT_EQ(rig.records().getInt("u1"), 1);
    EXPECT_EQ(shows(), Shows::Owned) << describe(shows());
    EXPECT_FALSE(rig.active("ArrowLeft"));
    EXPECT_TRUE(rig.active("ArrowRight"));
    EXPECT_TRUE(rig.active("GarageCar0"));
    // Vehicle objects count from 0 while the ownership records count from 1: GarageCar0 goes with
    // u1, GarageCar1 with u2.
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(rig.active("GarageCar" + std::to_string(i))) << i;

    auto& car = rig.get<CarsProperties>("GarageCar0");
    EXPECT_EQ(rig.get<TextLabel>("CarNameLabel").text, car.CarName);
    EXPECT_EQ(rig.get<TextLabel>("PriceLabel").text, "$ " + std::to_string(car.Price));
    EXPECT_FLOAT_EQ(rig.get<Image>("TopSpeedBar").fillAmount(), car.TopSpeed / 100);
    EXPECT_FLOAT_EQ(rig.get<Image>("AccelerationBar").fillAmount(), car.Acceleration / 100);
    EXPECT_FLOAT_EQ(rig.get<Image>("ControlBar").fillAmount(), car.Control / 100);
    Vec3 spot = rig.object("Spawner").position();
    EXPECT_NEAR(glm::distance(rig.object("GarageCar0").position(), spot), 0, 1e-4);

    // A stat off the 0..100 scale fills its bar fully or not at all.
    car.TopSpeed = 130;
    car.Control = -5;
    // The stats were changed behind the screen's back, so the bars are refreshed by hand. 130
    // would give 1.3 and -5 would give -0.05; the bars must stop at 1 and 0.
    garage().updateStats();
    EXPECT_FLOAT_EQ(rig.get<Image>("TopSpeedBar").fillAmount(), 1);
    EXPECT_FLOAT_EQ(rig.get<Image>("ControlBar").fillAmount(), 0);
}

// The steps form one continuous visit: each starts from the dialog and balance the step before
// left, so their order matters.
TEST_F(Garage, BuyingWalksThroughTheDialogsAsTheStateTableSays) {
    open();
    struct Step {
        const char* handler;
        int coinsBefore; // -1: leave the balance
        Shows after;
    };
    // The second vehicle costs 1500. The 1000 coins of a fresh install lead to the dialog for too
    // few coins, and 1600 lead to the unlock offer. Both ways of backing out return to Locked
    // before the purchase is finally confirmed.
    const Step steps[] = {
        {"NextCar", -1, Shows::Locked},       {"Buy", -1, Shows::TooFewCoins},
        {"NoCashOk", -1, Shows::Locked},      {"Buy", 1600, Shows::UnlockOffered},
        {"Unlockedoks", -1, Shows::ConfirmAsked}, {"NoConfirm", -1, Shows::Locked},
        {"Buy", -1, Shows::UnlockOffered},    {"Unlockedoks", -1, Shows::ConfirmAsked},
        {"YesConfirm", -1, Shows::Owned},
    };
    int balance = rig.records().getInt("coins");
    for (const Step& s : steps) {
        // The assignment inside the call keeps the expected balance in step with the record.
        if (s.coinsBefore >= 0) rig.records().setInt("coins", balance = s.coinsBefore);
        // Checked ahead of the press, so even on the last step it proves that the earlier dialogs
        // did not already hand over the vehicle.
        EXPECT_EQ(rig.records().getInt("u2"), 0) << "nothing is bought before " << s.handler;
        press(s.handler);
        EXPECT_EQ(shows(), s.after) << s.handler << ": " << describe(shows());
        // Confirming is the one step that takes coins; its charge is checked after the loop.
        if (std::string(s.handler) != "YesConfirm") {
            EXPECT_EQ(rig.records().getInt("coins"), balance) << s.handler;
        }
    }
    EXPECT_EQ(rig.records().getInt("u2"), 1);
    EXPECT_EQ(rig.records().getInt("coins"), 1600 - rig.get<CarsProperties>("GarageCar1").Price);
    EXPECT_EQ(coinsShown(), std::to_string(rig.records().getInt("coins")));
}

// An owned vehicle shows OWNED where a locked one shows its price: the price label keeps
// the text the refresh gives it ("$ 0" for the first car) and gives way to the badge, and
// is back while a buy dialog asks about the price shown.
TEST_F(Garage, OwnedVehiclesShowOwnedInPlaceOfTheirPrice) {
    open();
    struct Sight {
        const char* after;
        bool owned;
        const char* price;
    };
    const Sight sights[] = {{"", true, "$ 0"},          {"NextCar", false, "$ 1500"}, {"Buy", false, "$ 1500"},
                            {"Unlockedoks", false, "$ 1500"}, {"YesConfirm", true, "$ 1500"}, {"PreCar", true, "$ 0"}};
    // Enough for the 1500 vehicle, so Buy leads to the unlock offer and the later steps can reach
    // the purchase.
    rig.records().setInt("coins", 5000);
    for (const Sight& s : sights) {
        if (*s.after) press(s.after);
        EXPECT_EQ(rig.active("OwnedBadge"), s.owned) << s.after;
        EXPECT_EQ(rig.active("PriceLabel"), !s.owned) << s.after;
        EXPECT_EQ(rig.get<TextLabel>("PriceLabel").text, s.price) << s.after;
        EXPECT_FALSE(rig.active("OwnedBadge") && rig.active("LockMark")) << s.after;
    }
}

TEST_F(Garage, CoinsExactlyThePriceBuyTheVehicleAndLeaveNothing) {
    open();
    press("NextCar");
    // Takes the price from the vehicle itself, so the test stays exactly on the edge if the price
    // changes. A strict "more than the price" comparison in the purchase would fail here.
    rig.records().setInt("coins", rig.get<CarsProperties>("GarageCar1").Price);
    press("Buy");
    EXPECT_EQ(shows(), Shows::UnlockOffered) << describe(shows());
    press("Unlockedoks");
    press("YesConfirm");
    EXPECT_EQ(rig.records().getInt("coins"), 0);
    EXPECT_EQ(coinsShown(), "0");
    EXPECT_EQ(rig.records().getInt("u2"), 1);
    EXPECT_EQ(shows(), Shows::Owned) << describe(shows());
}

TEST_F(Garage, AfterAPurchaseAtEitherEndBothArrowsShowAndTheOuterOneThenHides) {
    struct End {
        int index;
        const char* outward; // the arrow pressed after the purchase
        const char* hides;
        const char* shows;
    };
    // Each end is bought in turn, then the arrow pointing off the row is pressed. It has nowhere
    // to go, so the press should only hide that arrow.
    for (End end : {End{0, "PreCar", "ArrowLeft", "ArrowRight"}, End{9, "NextCar", "ArrowRight", "ArrowLeft"}}) {
        SCOPED_TRACE(end.index);
        rig.restart("VehicleSelection");
        // Must be written before the first frames run. An existing u1, even one holding 0, stops
        // the start from writing the fresh-install records, so vehicle 0 stays locked and can be
        // bought.
        rig.records().setInt("u1", end.index == 0 ? 0 : 1); // vehicle 0 for sale, by a record already there
        rig.records().setInt("coins", 50000);
        open();
        for (int i = 0; i < end.index; ++i) press("NextCar");
        ASSERT_EQ(garage().CarNum, end.index);
        ASSERT_EQ(shows(), Shows::Locked) << describe(shows());
        press("Buy");
        press("Unlockedoks");
        press("YesConfirm");
        EXPECT_TRUE(rig.active("ArrowLeft"));
        EXPECT_TRUE(rig.active("ArrowRight"));

        // Counted just before the press, because the purchase steps may have made clicks of their
        // own.
        int clicks = rig.plays("click");
        press(end.outward);
        EXPECT_EQ(rig.plays("click"), clicks + 1);
        EXPECT_FALSE(rig.active(end.hides));
        EXPECT_TRUE(rig.active(end.shows));
        // The index must stay put: a step outward from 0 or 9 would leave the range of the ten
        // vehicles.
        EXPECT_EQ(garage().CarNum, end.index);
        EXPECT_TRUE(rig.active("GarageCar" + std::to_string(end.index)));
    }
}

TEST_F(Garage, TheUnlockOkClicksTwiceAtTheSameMoment) {
    rig.records().setInt("coins", 50000);
    open();
    press("NextCar");
    press("Buy");
    int before = rig.plays("click");
    press("Unlockedoks");
    const auto& played = rig.engine().context().audio->played();
    ASSERT_EQ(rig.plays("click"), before + 2);
    // Stops the test before the unsigned subtractions below could wrap on a list that is too
    // short.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 1].clip, "click");
    EXPECT_EQ(played[played.size() - 2].time, played[played.size() - 1].time);
}

// The record starts at 7 and the vehicle on show ends at index 4, so a stale value left in place
// would be noticed. Index 4 is owned through u5, and u1 is set as well so that the start takes the
// records as given.
TEST_F(Garage, SelectLeavesTheIndexOnShowWhateverTheRecordHeldAndOpensLevelSelect) {
    rig.records().setInt("SelectedCar", 7);
    rig.records().setInt("u1", 1);
    rig.records().setInt("u5", 1);
    open();
    for (int i = 0; i < 4; ++i) press("NextCar");
    ASSERT_EQ(shows(), Shows::Owned) << describe(shows());
    press("OnSelectCar");
    EXPECT_EQ(rig.records().getInt("SelectedCar"), 4);
    EXPECT_EQ(rig.screen(), "LevelSelection");
}

// The purchase looks up the vehicle at confirm time, not when Buy was pressed. Covering the arrows
// is therefore what keeps the player from paying for a vehicle other than the one asked about.
TEST_F(Garage, OpenDialogsCoverTheArrowsSinceConfirmChargesTheVehicleOnShow) {
    rig.records().setInt("coins", 50000);
    open();
    press("NextCar");
    press("Buy");
    Ui& ui = rig.engine().ui();
    // Positions and hit tests are read directly here, so the layout has to be brought up to date
    // first, and again after each change of dialog.
    ui.layout();
    for (const char* dialog : {"UnlockDialog", "ConfirmDialog"}) {
        for (const char* arrow : {"ArrowLeft", "ArrowRight"}) {
            Vec2 at = rig.get<UiElement>(arrow).screenRect().centre();
            // The arrows may stay active under the dialog; what counts is that a tap at an arrow's
            // centre does not land on it.
            EXPECT_NE(ui.hitTest(at).target, &rig.get<Button>(arrow)) << arrow << " under " << dialog;
        }
        // Moves from the unlock offer to the confirmation for the second pass. After that pass it
        // is called once more with the confirmation already open.
        press("Unlockedoks");
        ui.layout();
    }
    // Browsing anyway (a call, not a press) buys and charges the vehicle shown at confirm time.
    press("NextCar");
    // Buy was pressed on index 1, but NextCar has moved to index 2, so u3 is set and GarageCar2's
    // price is taken while u2 stays 0.
    press("YesConfirm");
    EXPECT_EQ(rig.records().getInt("u2"), 0);
    EXPECT_EQ(rig.records().getInt("u3"), 1);
    EXPECT_EQ(rig.records().getInt("coins"), 50000 - rig.get<CarsProperties>("GarageCar2").Price);
}

TEST_F(Garage, BothBackControlsReturnToTheMainMenuOnlyOneThroughAnAdPlacement) {
    struct Back {
        const char* handler;
        int clicks, placements;
    };
    for (Back b : {Back{"OnBackButton", 1, 0}, Back{"backItGoes", 0, 1}}) {
        // The previous pass ended on the main menu, so each control needs a new visit to the
        // garage.
        rig.restart("VehicleSelection");
        open();
        // The placement count is static and carries over from earlier passes and tests, so only
        // the difference across the press means anything.
        int clicks = rig.plays("click"), placements = UtilityAds::placements;
        press(b.handler);
        EXPECT_EQ(rig.screen(), "MainManu") << b.handler;
        EXPECT_EQ(rig.plays("click") - clicks, b.clicks) << b.handler;
        EXPECT_EQ(UtilityAds::placements - placements, b.placements) << b.handler;
    }
}

} // namespace
} // namespace np
