// Whole levels played on the real gameplay screen: the same drive gives the same game, and
// the car is heard as it drives, crashes and finishes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/PhysicsSteps.h"
#include "app/scenario/ScenarioPlayer.h"

#include "engine/audio/AudioOut.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "game/gameplay/GameManager.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using test::GameRig;

GameManager& manager(GameRig& level) { return level.get<GameManager>("GameController"); }

test::RigSetup level9(uint32_t seed = 1) {
    test::RigSetup s = test::solution(9);
    s.seed = seed;
    return s;
}

// Two runs of level 9's solution in one process, each on its own fresh data folder:
// the physics state after every second and the records the finish writes are identical.
TEST(LevelPlay, SameSeedAndDriveGiveTheSameLevel) {
    GameRig a(level9(7));
    GameRig b(level9(7));
    const int seconds = a.driveFrames() / Engine::kHeadlessFramesPerSecond + 2;
    std::vector<std::uint64_t> hashes;
    for (int s = 0; s < seconds; ++s) {
        a.frames(60);
        b.frames(60);
        ASSERT_EQ(a.physics().stateHash(), b.physics().stateHash()) << "after " << s + 1 << " s";
        hashes.push_back(a.physics().stateHash());
    }
    // The car really moved: a hash that never changed would prove nothing.
    EXPECT_NE(hashes[1], hashes[5]);
    ASSERT_TRUE(a.active("ParkingImage"));
    ASSERT_TRUE(b.active("ParkingImage"));

    manager(a).OnComplete();
    manager(b).OnComplete();
    a.frames(10);
    b.frames(10);
    EXPECT_EQ(a.physics().stateHash(), b.physics().stateHash());
    for (const char* key : {keys::coins, keys::ulevels, keys::Level}) {
        EXPECT_EQ(a.game().records().getInt(key), b.game().records().getInt(key)) << key;
    }
    EXPECT_GT(a.game().records().getInt(keys::coins), 500); // the reward was paid
}

// The simulation, pinned: level 9's solution ends in this physics state, bit for bit, so a
// change that moves any body by a bit is seen here at once. When the change is meant,
// re-record the solutions and put the new hash here (README, "The pinned simulation").
constexpr std::uint64_t kLevel9SolutionHash = 0x36376e6286652cc2;
// The hash is recorded on x86-64, where CI runs. Other CPUs round some operations apart
// (arm64 fuses multiply-adds, in our code and in the physics library): there, the test
// checks only that the rig and the scenario player end in one state.
#if defined(__x86_64__)
constexpr bool kPinnedOnThisCpu = true;
#else
constexpr bool kPinnedOnThisCpu = false;
#endif

// The physics state after the scenario player has played level 9's solution up to its
// first check.
std::uint64_t stateAfterPlayingTheSolutionFile() {
    test::TempDir dir;
    std::ifstream in(test::solutionFile(9));
    std::string text, line;
    while (std::getline(in, line) && line.rfind("expect", 0) != 0) text += line + "\n";
    std::uint64_t hash = 0;
    Log log;
    log.toStderr(false);
    std::ostringstream out;
    ScenarioPlayer player(dir.write("drive.scn", text + "note-state\n"), test::gameOptions({}, dir.path() / "data"), log,
                          out);
    addCoreSteps(player);
    addPhysicsSteps(player);
    player.addStep("note-state", "", [&](StepContext& s) { hash = s.game().engine().context().physics->stateHash(); });
    player.load();
    EXPECT_EQ(player.play(), 0) << out.str();
    return hash;
}

TEST(LevelPlay, Level9SolutionEndsInThePinnedPhysicsState) {
    GameRig level(level9());
    level.frames(level.driveFrames());
    ASSERT_TRUE(level.active("ParkingImage")) << "the solution no longer parks the car: re-record it first";
    const std::uint64_t hash = level.physics().stateHash();
    if (kPinnedOnThisCpu) {
        EXPECT_EQ(hash, kLevel9SolutionHash) << "the simulation changed: level 9's solution now ends in state 0x"
                                             << std::hex << hash;
    }
    // The rig drives what the scenario says, as the scenario player plays it.
    EXPECT_EQ(stateAfterPlayingTheSolutionFile(), hash);
}

// The hum idles while the car waits, rises as it drives off and drops back to idle when
// the car is frozen by the pause.
TEST(LevelPlay, EngineHumFollowsThePedalAndTheSpeed) {
    GameRig level(level9());
    level.frames(25); // the wait before the first leg
    Object& car = level.car()->object();
    EngineSound& hum = *car.get<EngineSound>();
    AudioSource& source = *car.get<AudioSource>();
    EXPECT_LT(hum.level(), 0.05f);
    EXPECT_TRUE(source.isPlaying());

    level.frames(15);
    const float pulling = hum.level(); // pedal down, hardly rolling yet
    level.frames(90);
    const float rolling = hum.level();
    EXPECT_GT(pulling, 0.1f);
    EXPECT_GT(rolling, pulling);
    EXPECT_NEAR(source.pitch, hum.minPitch + (hum.maxPitch - hum.minPitch) * rolling, 1e-4f);
    EXPECT_NEAR(source.gain(), hum.minVolume + (hum.maxVolume - hum.minVolume) * rolling, 1e-4f);

    manager(level).OnPause();
    level.frames(3);
    EXPECT_EQ(hum.level(), 0.0f);
    EXPECT_NEAR(source.pitch, hum.minPitch, 1e-4f);
}

// Parking touches the bay's markers and may brush its head wall: none of that is an
// obstacle, so the drive in is never heard as a crash.
TEST(LevelPlay, ParkingIsNoCrash) {
    GameRig level(level9());
    level.frames(level.driveFrames() + 30);
    ASSERT_TRUE(level.active("ParkingImage"));
    EXPECT_EQ(level.plays("crash"), 0);
    EXPECT_EQ(level.plays("chime"), 1); // the indicator's own sound, once as it lights
}

// Both complete dialogs cheer, once, as they open: the plain one and, from level 15 on,
// the one that asks for a rating.
TEST(LevelPlay, FinishingALevelIsApplauded) {
    for (auto [level, dialog] : {std::pair{9, "LvlCmpltDialogue"}, {14, "LvlCmpltDialogueRateus"}}) {
        SCOPED_TRACE(dialog);
        GameRig run(test::onLevel(level));
        run.frames(30);
        EXPECT_EQ(run.plays("applause"), 0);
        manager(run).OnComplete();
        run.frames(2);
        EXPECT_TRUE(run.active(dialog));
        EXPECT_EQ(run.plays("applause"), 1);
    }
}

} // namespace
} // namespace np
