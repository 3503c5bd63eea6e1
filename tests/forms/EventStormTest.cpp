// A long random run of user actions through the handlers over the in-memory window, every
// kind of action and text, with the invariants of the window and the state checked after
// every action.
#include <gtest/gtest.h>

#include "tests/forms/EventStorm.h"

namespace metalweight {
namespace {

TEST(EventStorm, HundredThousandRandomActionsKeepInvariants) {
    MemoryStoryWindow window;
    StormPlan plan;
    plan.seed = 20261207U;
    plan.actions = 100000;
    plan.probeEvery = 1000;
    // Digits, signs, points, exponents, units, blanks, letters, Chinese text and control
    // characters.
    plan.pieces = {"0",  "1",    "2",    "5",     "9",  "12.5",   ".",      "-",   "+",
                   "e",  "E",    "E400", "e-3",   " ",  "\t",     "mm",     "x",   "钢",
                   "，", "\x01", "\x7f", "1e400", "-0", "+.5E-3", "0.0001", "630", ""};
    plan.everyKind = true;
    EXPECT_EQ(stormFault(window, plan), "");
}

}  // namespace
}  // namespace metalweight
