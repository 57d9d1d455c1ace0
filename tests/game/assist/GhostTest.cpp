// The best attempt of a level as its ghost: the file it lives in, what the game does with
// a damaged one, which attempt it keeps, and that the ghost changes nothing of the drive.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/records/AtomicFile.h"
#include "engine/records/RecordStore.h"
#include "game/assist/GhostCar.h"
#include "game/assist/GhostFile.h"
#include "game/gameplay/GameManager.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using test::GameRig;

Ghost sample(std::size_t poses) {
    Ghost g;
    g.level = 4, g.car = 2, g.time = 12.5f;
    g.attempt.reserve(poses);
    for (std::size_t i = 0; i < poses; ++i) g.attempt.add({Vec3(float(i), 0.01f, -float(i) / 2), 0.1f * float(i), -0.2f});
    return g;
}

TEST(GhostFile, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    const Ghost g = sample(3);
    const std::vector<std::byte> good = ghostfile::encode(g);
    Ghost back;
    ASSERT_EQ(ghostfile::decode(good, back), "");
    EXPECT_EQ(back.level, 4);
    EXPECT_EQ(back.car, 2);
    EXPECT_EQ(back.time, 12.5f);
    ASSERT_EQ(back.attempt.size(), 3u);
    EXPECT_EQ(back.attempt[2].position, g.attempt[2].position);
    EXPECT_EQ(back.attempt[2].yaw, g.attempt[2].yaw);

    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* why; // part of the answer
    };
    auto changed = [&](std::size_t at, unsigned char value) {
        auto b = good;
        b[at] = std::byte(value);
        return b;
    };
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"cut short", std::vector<std::byte>(good.begin(), good.end() - 9), "bytes where"},
        {"one byte more", [&] {
             auto b = good;
             b.push_back(std::byte{0});
             return b;
         }(),
         "bytes where"},
        {"another kind of file", changed(0, 'X'), "not a ghost"},
        {"a later version", changed(4, 2), "version 2"},
        {"a flipped bit in a pose", changed(30, std::uint8_t(good[30]) ^ 1), "check sum"},
        {"no poses", [] { return ghostfile::encode(Ghost{}); }(), "0 poses"},
    };
    for (const Case& c : cases) {
        Ghost out;
        out.level = -7;
        const std::string why = ghostfile::decode(c.bytes, out);
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(out.level, -7) << c.what << ": nothing taken from a bad file";
    }
}

class Ghosts : public ::testing::Test {
protected:
    // Level 9's solution, finished, on one data folder across runs.
    GameRig level{test::solution(9)};
    std::filesystem::path file() { return ghostfile::pathFor(level.data(), 9); }
    void finish() {
        level.frames(level.driveFrames());
        ASSERT_TRUE(level.active("ParkingImage"));
        level.get<GameManager>("GameController").OnComplete();
        level.frames(2);
    }
    GhostCar& ghost() { return level.get<GhostCar>("Ghost"); }
};

TEST_F(Ghosts, AFinishedLevelKeepsItsAttemptAndOnlyAFasterOneReplacesIt) {
    finish();
    Ghost kept;
    ASSERT_EQ(ghostfile::decode(*readWholeFile(file(), ghostfile::kLargest), kept), "");
    EXPECT_EQ(kept.level, 9);
    EXPECT_GT(kept.attempt.size(), 400u);
    // A record slower than this one: the next finish replaces it.
    kept.time += 100;
    ASSERT_EQ(writeFileAtomically(file(), ghostfile::encode(kept)), "");
    level.restart();
    finish();
    EXPECT_NE(ghost().car(), nullptr) << "the slower record drove as the ghost";
    Ghost now;
    ASSERT_EQ(ghostfile::decode(*readWholeFile(file(), ghostfile::kLargest), now), "");
    EXPECT_NEAR(now.time, kept.time - 100, 0.05f);
    // A faster one stays.
    now.time = 1.0f;
    ASSERT_EQ(writeFileAtomically(file(), ghostfile::encode(now)), "");
    level.restart();
    finish();
    Ghost still;
    ASSERT_EQ(ghostfile::decode(*readWholeFile(file(), ghostfile::kLargest), still), "");
    EXPECT_EQ(still.time, 1.0f);
}

TEST_F(Ghosts, ADamagedFileIsIgnoredWithOneLineAndReplacedByTheNextFinish) {
    finish();
    auto bytes = *readWholeFile(file(), ghostfile::kLargest);
    bytes.resize(bytes.size() / 2); // as a crash of another program might leave it
    { std::ofstream(file(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())); }
    level.restart();
    level.frames(5);
    EXPECT_EQ(ghost().car(), nullptr);
    EXPECT_EQ(ghost().best(), nullptr);
    int lines = 0;
    for (const std::string& line : level.log().captured()) lines += line.find("GhostCar: ignoring") != std::string::npos;
    EXPECT_EQ(lines, 1);
    finish();
    Ghost again;
    EXPECT_EQ(ghostfile::decode(*readWholeFile(file(), ghostfile::kLargest), again), "");
}

// The ghost drives beside the player without touching anything: level 9's solution ends
// in the same physics state with a ghost of it on the course as without.
TEST_F(Ghosts, ChangeNothingOfTheDrive) {
    level.frames(level.driveFrames());
    const std::uint64_t alone = level.physics().stateHash();
    level.get<GameManager>("GameController").OnComplete();
    level.frames(2);
    level.restart();
    level.frames(level.driveFrames());
    ASSERT_NE(ghost().car(), nullptr);
    EXPECT_EQ(level.physics().stateHash(), alone);
}

} // namespace
} // namespace np
