// Every screen and dialog of the game laid out for 16:9, 20:9, 4:3 and 9:16 phones, with
// their safe areas: the controls a player can reach lie whole on the safe screen and on
// their panels, none overlaps another, and no text runs out of its box (LayoutCheck.h).
#include <gtest/gtest.h>

#include "tests/app/ScreenTour.h"
#include "tests/support/LayoutCheck.h"

namespace np {
namespace {

const std::vector<test::Visit>& tour() {
    static const std::vector<test::Visit> visits = test::screenTour();
    return visits;
}

class ScreenLayout : public testing::TestWithParam<std::size_t> {};

TEST_P(ScreenLayout, FitsEveryShape) {
    static const Font font = Font::dejaVu();
    const test::Visit& visit = tour()[GetParam()];
    for (const test::TourShape& shape : test::kTourShapes) {
        auto rig = test::openVisit(visit, shape, false);
        test::LayoutCheck check(rig->engine().ui(), font);
        for (const std::string& fault : check.faults()) ADD_FAILURE() << visit.name << " at " << shape.name << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenLayout, testing::Range(std::size_t(0), tour().size()), test::visitTestName);

} // namespace
} // namespace np
