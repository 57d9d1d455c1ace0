// The level select screen: which buttons open from "ulevels" and how they look, choosing
// a level, pressing a locked one, and going back to the garage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Ui.h"
#include "game/levels/Level.h"
#include "game/levels/LevelCard.h"
#include "game/levels/LevelManager.h"
#include "game/promo/UtilityAds.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

constexpr int kLevels = 30;

struct LevelSelect : ::testing::Test {
    test::GameRig rig{"LevelSelection"};

    LevelManager& manager() { return rig.get<LevelManager>("LevelManager"); }
    std::string button(int i) { return "LevelButton" + std::to_string(i); }

    // Checks one button against a row of the outcome table.
    void expectOpen(const std::string& name, bool open, const std::string& lock) {
        SCOPED_TRACE(name);
        Object& b = rig.object(name);
        EXPECT_EQ(b.get<Level>()->Locked, !open);
        EXPECT_EQ(b.get<Button>()->interactable, open);
        EXPECT_EQ(b.get<AnimationPlayer>()->enabled(), open);
        if (open) {
            EXPECT_TRUE(b.get<AnimationPlayer>()->isPlaying());
        }
        if (!lock.empty()) {
            EXPECT_EQ(rig.active(lock), !open);
        }
    }
    Color tint(const std::string& name) { return rig.get<Image>(name).color; }
};

TEST_F(LevelSelect, AFreshInstallCreatesTheProgressRecordAndOpensOnlyTheFirstLevel) {
    EXPECT_FALSE(rig.records().hasKey("ulevels"));
    rig.frames(1);
    ASSERT_TRUE(rig.records().hasKey("ulevels"));
    EXPECT_EQ(rig.records().getInt("ulevels"), 0);
    for (int i = 0; i < kLevels; ++i) expectOpen(button(i), i == 0, "LevelLock" + std::to_string(i));
    EXPECT_FALSE(rig.active("LoadingOverlay"));
    EXPECT_FALSE(rig.active("WarningDialog"));
}

TEST_F(LevelSelect, ButtonsUpToTheProgressRecordOpenWhiteAndTheRestStayGrayBehindTheirMarks) {
    rig.records().setInt("ulevels", 3);
    rig.frames(2);
    for (int i = 0; i < kLevels; ++i) {
        bool open = i <= 3; // the level equal to the record is open too
        expectOpen(button(i), open, "LevelLock" + std::to_string(i));
        EXPECT_EQ(tint(button(i)), open ? Level::kWhite : Level::kGray) << i;
    }
}

// Relative luminance of an sRGB colour, and the contrast of two, as the web's accessibility
// guidelines reckon them.
double luminance(Vec3 c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Vec3 a, Vec3 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Vec3 over(Vec3 under, Color c) { return glm::mix(under, Vec3(c), c.a); }

// The colours a label's middle is drawn in, its text and what lies under it, from the
// colours and tints of everything the UI draws there, in its order (a button's image as
// its state shows it).
std::pair<Vec3, Vec3> textAndGround(Ui& ui, const Object& label) {
    ui.layout();
    const Vec2 at = label.get<UiElement>()->screenRect().centre();
    Vec3 ground(0.0f), text(0.0f);
    bool past = false;
    for (const Object* o : ui.drawOrder()) {
        if (o == &label) {
            text = over(ground, label.get<TextLabel>()->color);
            past = true;
            continue;
        }
        const Image* img = o->get<Image>();
        const UiElement* e = o->get<UiElement>();
        if (!img || !e || !img->isActiveAndEnabled() || !e->screenRect().contains(at)) continue;
        const Color c = drawnColour(*img, o->get<Button>());
        ground = over(ground, c);
        if (past) text = over(text, c);
    }
    return {text, ground};
}

// Every level number reads against its button, open (white) or locked (gray, as the
// lock state tints it): a contrast of 4.5 to 1 at least.
TEST_F(LevelSelect, EveryLevelNumberIsLegibleOnItsButtonOpenOrLocked) {
    rig.records().setInt("ulevels", 3);
    rig.frames(2);
    for (int i = 0; i < kLevels; ++i) {
        const auto [text, ground] = textAndGround(rig.engine().ui(), rig.object("LevelNumber" + std::to_string(i)));
        EXPECT_GE(contrast(text, ground), 4.5) << "level " << i + 1 << (i <= 3 ? ", open" : ", locked");
    }
}

TEST_F(LevelSelect, ATintFollowsWhetherALockMarkExistsNotWhetherItShows) {
    rig.records().setInt("ulevels", 1);
    const TypeRegistry& types = *rig.engine().context().types;
    struct Case {
        const char* name;
        int id;
        bool withMark;
        bool open;
        Color tint;
    };
    const Case cases[] = {
        {"OpenNoMark", 0, false, true, Level::kWhite},
        {"OpenWithMark", 1, true, true, Level::kWhite},
        {"LockedNoMark", 5, false, false, Level::kWhite},
        {"LockedWithMark", 5, true, false, Level::kGray},
    };
    Object& canvas = rig.object("LevelCanvas");
    for (const Case& c : cases) {
        Object& b = rig.world().create(c.name, &canvas);
        rig.world().addComponent(b, types.of<UiElement>());
        rig.world().addComponent(b, types.of<Image>());
        auto& ui = static_cast<Button&>(rig.world().addComponent(b, types.of<Button>()));
        ui.interactable = false;
        auto& anim = static_cast<AnimationPlayer&>(rig.world().addComponent(b, types.of<AnimationPlayer>()));
        anim.clip.name = "ButtonPulse";
        auto& level = static_cast<Level&>(rig.world().addComponent(b, types.of<Level>()));
        level.LeveLId = c.id;
        if (c.withMark) level.xLock = ObjectRef(rig.world().create(std::string(c.name) + "Mark", &b));
        rig.world().announce(b);
    }
    rig.frames(2);
    for (const Case& c : cases) {
        expectOpen(c.name, c.open, c.withMark ? std::string(c.name) + "Mark" : "");
        EXPECT_EQ(tint(c.name), c.tint) << c.name;
    }
}

TEST_F(LevelSelect, AnOpenLevelLoadsGamePlayFiveAndAHalfSecondsLaterWithTheLevelPressedLast) {
    rig.records().setInt("ulevels", 5);
    rig.frames(1);
    rig.call(manager(), "LevelToLoad", 2);
    EXPECT_TRUE(rig.active("LoadingOverlay"));
    EXPECT_EQ(rig.plays("click"), 1);
    EXPECT_EQ(rig.records().getInt("Level"), 2);
    rig.seconds(1);
    rig.call(manager(), "LevelToLoad", 4);
    EXPECT_EQ(rig.records().getInt("Level"), 4);
    rig.seconds(4.4); // 5.4 s after the first press
    EXPECT_EQ(rig.screen(), "LevelSelection");
    EXPECT_TRUE(rig.active("LoadingOverlay"));
    rig.seconds(0.2);
    EXPECT_EQ(rig.screen(), "GamePlay");
    EXPECT_EQ(rig.records().getInt("Level"), 4);
}

// The card over the wait: the level, day or night as the gameplay screen will choose, a tip
// of its own, and a bar full as the gameplay screen loads.
TEST_F(LevelSelect, TheLoadingCardShowsTheLevelItsSkyATipAndTheWaitFilling) {
    rig.records().setInt("ulevels", 5);
    rig.frames(1);
    const LevelCard& card = rig.get<LevelCard>("LoadingOverlay");
    ASSERT_FALSE(card.tips.empty());
    auto text = [&](const char* name) { return rig.get<TextLabel>(name).text; };
    struct Shown {
        int level;
        const char* title;
        const char* sky;
    };
    rig.call(manager(), "LevelToLoad", 2);
    rig.frames(1);
    for (const Shown& s : {Shown{2, "LEVEL 3", "DAY"}, Shown{4, "LEVEL 5", "NIGHT"}}) {
        if (s.level != 2) {
            rig.call(manager(), "LevelToLoad", s.level); // pressed again: the card follows the last press
            rig.frames(1);
        }
        EXPECT_EQ(text("LoadingLevel"), s.title);
        EXPECT_EQ(text("LoadingSky"), s.sky);
        EXPECT_EQ(rig.get<Image>("LoadingSkyBadge").color, s.level > 3 ? card.nightColor : card.dayColor);
        EXPECT_EQ(text("LoadingTip"), card.tips[size_t(s.level) % card.tips.size()]);
        rig.seconds(1);
    }
    // 2 s and three frames after the first press, whose wait decides.
    EXPECT_NEAR(rig.get<Image>("LoadingBar").fillAmount(), (2.0 + 3.0 / 60) / LevelManager::kLoadDelay, 0.01);
    float last = 0;
    while (rig.screen() == "LevelSelection") {
        last = rig.get<Image>("LoadingBar").fillAmount();
        rig.frame();
    }
    EXPECT_GT(last, 0.99f) << "full as the gameplay screen comes";
}

TEST_F(LevelSelect, ALockedPressSoundsNegativeAndTheFirstWaitToEndHidesTheWarning) {
    rig.frames(1);
    rig.call(manager(), "Warning");
    EXPECT_TRUE(rig.active("WarningDialog"));
    EXPECT_EQ(rig.plays("click_negative"), 1);
    rig.seconds(1);
    rig.call(manager(), "Warning");
    EXPECT_EQ(rig.plays("click_negative"), 2);
    rig.seconds(0.45);
    EXPECT_TRUE(rig.active("WarningDialog"));
    rig.seconds(0.1); // the first press's 1.5 s are up
    EXPECT_FALSE(rig.active("WarningDialog"));
    rig.seconds(1.5);
    EXPECT_FALSE(rig.active("WarningDialog"));
    EXPECT_EQ(rig.plays("click"), 0);
    EXPECT_EQ(rig.screen(), "LevelSelection");
}

TEST_F(LevelSelect, BackGoesToTheGarageThroughAnAdPlacement) {
    rig.frames(1);
    int placements = UtilityAds::placements;
    rig.call(manager(), "goToVehicleSelection");
    EXPECT_EQ(UtilityAds::placements, placements + 1);
    EXPECT_EQ(rig.plays("click"), 1);
    rig.frames(3);
    EXPECT_EQ(rig.screen(), "VehicleSelection");
}

} // namespace
} // namespace np
