// Files written whole or not at all: a writer killed at any moment of a write leaves the old
// file or the new one, never a mix or a stump.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/records/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace np {
namespace {

std::vector<std::byte> filled(std::size_t n, unsigned char value) { return std::vector<std::byte>(n, std::byte{value}); }

TEST(AtomicFile, WritesReadsAndReplacesWholeFiles) {
    test::TempDir dir;
    const auto path = dir.path() / "deep" / "folder" / "thing.bin";
    EXPECT_FALSE(readWholeFile(path, 100).has_value());
    ASSERT_EQ(writeFileAtomically(path, filled(10, 1)), "");
    ASSERT_EQ(writeFileAtomically(path, filled(4, 2)), "");
    EXPECT_EQ(readWholeFile(path, 100), filled(4, 2));
    EXPECT_FALSE(readWholeFile(path, 3).has_value()) << "over the limit";
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    // A folder that cannot be written: the old file stays, the answer says why.
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_NE(writeFileAtomically(path, filled(6, 3)), "");
        EXPECT_EQ(readWholeFile(path, 100), filled(4, 2));
    }
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
}

// A child rewrites the file over and over, 4 MB of 0xAA and 4 MB of 0xBB in turn, telling
// us after each write; we kill it a few writes in, at a different moment of the next write
// each round: every time the file reads as one of the two, whole.
TEST(AtomicFile, AWriterKilledMidWriteLeavesTheOldFileOrTheNew) {
    test::TempDir dir;
    const auto path = dir.path() / "ghost.bin";
    const std::size_t size = 4 << 20;
    const auto a = filled(size, 0xAA), b = filled(size, 0xBB);
    ASSERT_EQ(writeFileAtomically(path, a), "");
    for (int round = 0; round < 12; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            for (int i = 0;; ++i) {
                writeFileAtomically(path, i % 2 ? a : b);
                const char one = 1;
                if (::write(done[1], &one, 1) != 1) ::_exit(1);
            }
        }
        ::close(done[1]);
        for (int k = 0; k < 1 + round % 3; ++k) {
            char one = 0;
            ASSERT_EQ(::read(done[0], &one, 1), 1) << "the writer stopped";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(700 * (round % 5)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(done[0]);
        const auto now = readWholeFile(path, 2 * size);
        ASSERT_TRUE(now.has_value()) << "round " << round;
        ASSERT_TRUE(*now == a || *now == b) << "round " << round << ": torn, " << now->size() << " bytes";
    }
}

} // namespace
} // namespace np
