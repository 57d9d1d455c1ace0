#pragma once
// The whole game (WholeGame.h) as a GoogleTest test plays it: when the rig ends, the test
// fails on every fault its games met (an exception that escaped a hook, task or handler)
// that the test did not take with takeFaults(), each named. For a player a fault is one log
// line and the frame goes on; for a test it is a broken game.
#include <gtest/gtest.h>

#include "tests/support/WholeGame.h"

namespace np::test {

class GameRig : public WholeGame {
public:
    using WholeGame::WholeGame;
    ~GameRig() {
        stop(); // faults as the objects go count too
        for (const std::string& fault : takeFaults()) ADD_FAILURE() << "fault: " << fault;
    }
};

} // namespace np::test
