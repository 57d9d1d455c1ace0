// The player hears, over any screen, when progress stops being saved and when it is saved
// again: the record store on a disk that fills up and is then freed, a running engine on top.
#include <gtest/gtest.h>

#include "engine/records/RecordStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SaveNotice.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FaultyDisk.h"

namespace np {
namespace {

class SaveNoticeTest : public testing::Test {
protected:
    void SetUp() override {
        f.screens({{"S", R"({"objects": []})"}});
        f.engine.reset();
        f.engine = std::make_unique<Engine>(EngineSetup{f.log, f.content, f.dir.path() / "data"});
        store = &f.engine->records();
    }
    const std::string& shown() { return f.engine->ui().notice().text(); }
    void seconds(float s) { f.frames(int(s * 60.0f + 0.5f)); }
    void save(int32_t coins) {
        store->setInt("coins", coins);
        store->flush();
    }

    test::FaultyDisk disk; // before the store, which opens its file through it
    test::EngineFixture f;
    RecordStore* store = nullptr; // the engine's
};

TEST_F(SaveNoticeTest, SaysOnceThatProgressCannotBeSavedAndAgainWhenItIs) {
    save(100);
    seconds(1);
    EXPECT_EQ(shown(), "");

    disk.failWrites(SQLITE_FULL);
    save(150);
    EXPECT_EQ(shown(), "Progress cannot be saved: disk full");
    seconds(SaveNotice::kFailingSeconds - 1);
    save(160); // fails again: the notice neither comes back nor stays longer
    EXPECT_EQ(shown(), "Progress cannot be saved: disk full");
    seconds(1.1f);
    EXPECT_EQ(shown(), "");
    save(170);
    EXPECT_EQ(shown(), "");

    disk.heal();
    save(180);
    EXPECT_EQ(shown(), "Progress is being saved again");
    seconds(SaveNotice::kWorkingAgainSeconds + 0.1f);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(store->getInt("coins"), 180);
}

} // namespace
} // namespace np
