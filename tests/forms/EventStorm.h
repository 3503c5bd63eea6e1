#pragma once

#include <string>
#include <vector>

#include "tests/forms/UserActions.h"

namespace metalweight {

// A long run of random user actions on a window, with the invariants of the window and
// the state checked after every action, and now and then a fixed input typed whose
// result was worked out by hand.
struct StormPlan {
    unsigned seed = 1;
    int actions = 1000;
    int probeEvery = 100;
    std::vector<std::string> pieces;  // what random texts are made of
    // Texts pasted whole, entries picked with the mouse and text typed into the result
    // box, besides keys: what only a fast window takes by the thousand.
    bool everyKind = false;
};

// The first way the window or the state went wrong, with the action before it; empty
// when they never did.
std::string stormFault(StoryWindow& window, const StormPlan& plan);

}  // namespace metalweight
