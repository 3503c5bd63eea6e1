/*
 * Drives a window through a long seeded run of random user actions and reports the first broken
 * invariant. Storm draws each action from an mt19937 seeded by the plan, judging what the window
 * shows now, and checks the window against its handlers' state after every action. stormFault runs
 * the loop: next, perform on the window, done, then fault, in that order, because done must see
 * the action before fault decides whether the result box may differ from a recalculation. Every
 * probeEvery actions it also types one fixed input from kFixedWeights, rotating through them. The
 * only state Storm keeps between calls besides its generator is resultTyped_.
 */
#include "tests/forms/EventStorm.h"

#include <random>
#include <set>

#include "core/Catalogue.h"
#include "core/Choices.h"
#include "core/Recalculation.h"
#include "tests/FixedWeights.h"
#include "ui/FormDescription.h"

namespace metalweight {
namespace {

using K = UserAction::Kind;
// The three value fields in form order; field i is meant to be shown exactly when i is below the
// state's valueCount.
constexpr Control kValueFields[] = {Control::comvalue1, Control::Comvalue2, Control::Comvalue3};

// Holds references to the window and the plan, so it must not outlive either.
class Storm {
  public:
    // Seeding from plan.seed makes the same plan against the same window repeat the same run.
    Storm(StoryWindow& window, const StormPlan& plan)
        : window_(window), plan_(plan), random_(plan.seed) {}

    // A random action a user can do on the window as it is now.
    UserAction next() {
        const CalculatorState& state = window_.state();
        // The field is drawn first, among the shown value fields only, and the kind chosen below
        // may ignore it.
        const Control field = kValueFields[pick(state.valueCount)];
        // Without everyKind only cases 0 to 8 come up; 9 (paste), 10 (mouse pick) and the default
        // (typing into the result box, drawn as 11) need everyKind. Cases 3 and 4 both type, so
        // typing comes up twice as often as any other case.
        switch (pick(plan_.everyKind ? 12 : 9)) {
            case 0:
                // The position is zero-based, 0 to kCategoryCount - 1.
                return {K::SelectCategory, Control::lItem, pick(kCategoryCount), {}};
            case 1:
                return {K::NextByKey, Control::lItem, 0, {}};
            case 2:  // the choice list, where the category has one
                return {K::NextByKey, state.hasChoice ? Control::Comchoice : Control::lItem, 0, {}};
            case 3:
            case 4:
                return {K::Type, field, 0, randomText()};
            case 5:
                return {K::Erase, field, 0, {}};
            case 6:
                return {K::NextByKey, field, 0, {}};  // a closed list's next entry is picked
            case 7:
                // Tab and Shift+Tab come up equally often.
                return {pick(2) == 0 ? K::Tab : K::ShiftTab, Control::lItem, 0, {}};
            case 8:
                // The about box comes up in 1 of 20 draws of this case; the rest move the focus to
                // the result box.
                return {pick(20) == 0 ? K::About : K::FocusResult, Control::lItem, 0, {}};
            case 9:
                return {K::Paste, field, 0, randomText()};
            case 10:
                // A field with no entries has nothing to pick, so it is erased instead.
                return window_.count(field) == 0
                           ? UserAction{K::Erase, field, 0, {}}
                           : UserAction{K::Pick, field, pick(window_.count(field)), {}};
            default:
                return {K::Type, Control::Tretunval, 0, randomText()};
        }
    }

    // A text typed into the result box stays until something recalculates for sure.
    void done(const UserAction& action) {
        // Only typing into the result box sets the flag; Erase and NextByKey leave it as it is,
        // and typing an empty text, which randomText can yield when pieces hold "", does not clear
        // it.
        if (action.control == Control::Tretunval) {
            resultTyped_ = true;
        } else if (action.kind == K::SelectCategory || action.kind == K::Paste ||
                   action.kind == K::Pick || (action.kind == K::Type && !action.text.empty())) {
            resultTyped_ = false;
        }
    }

    // What is wrong with the window and the state now; empty when nothing is.
    std::string fault() {
        const CalculatorState& state = window_.state();
        WindowLayer& layer = window_.layer();
        // Checked first, since catalogueRow and kMaterials below are indexed by the category and
        // the choice.
        if (state.category < 1 || state.category > kCategoryCount) {
            return "category " + std::to_string(state.category);
        }
        const CategoryInfo& row = catalogueRow(state.category);
        // A pipe takes its material's density factor, choice 1 being kMaterials[0]; every other
        // category 0.785. The comparison is exact, so the handlers must store that very value.
        const double density =
            state.category == kPipe
                ? kMaterials[static_cast<std::size_t>(state.choice - 1)].densityFactor
                : 0.785;
        if (state.hasChoice != row.hasChoice || state.valueCount != row.valueCount ||
            state.densityFactor != density) {
            return "the state is not its category's";
        }
        // The list position is zero-based and the category one-based, so category 3 must be list
        // entry 2.
        if (window_.ended() || layer.selectedPosition(Control::lItem) + 1 != state.category ||
            window_.shown(Control::Comchoice) != state.hasChoice ||
            window_.shown(Control::Lbchoice) != state.hasChoice) {
            return "the window does not show the category";
        }
        for (int i = 0; i < 3; ++i) {
            const Control field = kValueFields[i];
            // A field beyond valueCount must be hidden, have no text and have no entries; one
            // within it must be shown.
            if (window_.shown(field) != (i < state.valueCount) ||
                (i >= state.valueCount &&
                 (!layer.text(field).empty() || window_.count(field) != 0))) {
                return std::string(controlName(field)) + " is shown, or holds what it should not";
            }
        }
        // Every control with a list must hold distinct entry texts: the set drops duplicates, so a
        // smaller set than the count means one is repeated.
        for (const Control control : kAllControls) {
            std::set<std::string> entries;
            const int count = hasList(control) ? window_.count(control) : 0;
            for (int i = 0; i < count; ++i) {
                entries.insert(layer.itemText(control, i));
            }
            if (static_cast<int>(entries.size()) != count) {
                return std::string(controlName(control)) + " holds an entry twice";
            }
        }
        // Recalculates on a copy from the texts now in the fields, so the handlers' state is left
        // alone; the result box must match unless the user typed into it since.
        CalculatorState fresh = state;
        const std::string result =
            recalculate(fresh, {layer.text(Control::comvalue1), layer.text(Control::Comvalue2),
                                layer.text(Control::Comvalue3)});
        if (!resultTyped_ && layer.text(Control::Tretunval) != result) {
            return "the result is \"" + layer.text(Control::Tretunval) + "\", not \"" + result +
                   "\"";
        }
        return {};
    }

    // Selects the fixed input's category and choice and types its texts as a user would.
    std::string probe(const FixedWeight& fixed) {
        // Fixed inputs number categories from 1, the list from 0.
        window_.perform({K::SelectCategory, Control::lItem, fixed.category - 1, {}});
        if (window_.state().hasChoice) {
            window_.perform({K::SelectChoice, Control::Comchoice, fixed.choice, {}});
        }
        for (int i = 0; i < window_.state().valueCount; ++i) {
            window_.perform({K::Type, kValueFields[i], 0, fixed.texts[i]});
        }
        // Typing the fixed texts recalculates, so anything typed into the result box before is
        // gone.
        resultTyped_ = false;
        const std::string result = window_.layer().text(Control::Tretunval);
        return result == fixed.result
                   ? std::string()
                   : std::string(catalogueRow(fixed.category).name) + ": the result is \"" +
                         result + "\", not \"" + fixed.result + "\"";
    }

  private:
    // Uniform over 0 to count - 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    std::string randomText() {
        std::string text;
        // Counts down from a draw of 0 to 4, so a text has 1 to 5 pieces; a draw of 2 joins 3
        // pieces.
        for (int i = pick(5); i >= 0; --i) {
            text +=
                plan_.pieces[static_cast<std::size_t>(pick(static_cast<int>(plan_.pieces.size())))];
        }
        return text;
    }

    StoryWindow& window_;
    const StormPlan& plan_;
    std::mt19937 random_;
    bool resultTyped_ = false;
};

}  // namespace

// The window is checked before any action, so a bad start is reported without an action prefix.
std::string stormFault(StoryWindow& window, const StormPlan& plan) {
    Storm storm(window, plan);
    std::string fault = storm.fault();
    // Stops at the first fault; an empty result means every action and probe passed.
    for (int action = 0; action < plan.actions && fault.empty(); ++action) {
        const UserAction next = storm.next();
        window.perform(next);
        storm.done(next);
        fault = storm.fault();
        // With probeEvery 1000, probes follow actions 999, 1999 and so on; action 1999 gives 1999
        // / 1000 = 1, so kFixedWeights[1], wrapping around by the array's size.
        if (fault.empty() && action % plan.probeEvery == plan.probeEvery - 1) {
            fault = storm.probe(kFixedWeights[static_cast<std::size_t>(action / plan.probeEvery) %
                                              std::size(kFixedWeights)]);
        }
        if (!fault.empty()) {
            // Names the action's index, its kind as a number, its control and its text before the
            // fault, so a run can be replayed to that point.
            fault = "after action " + std::to_string(action) + " (kind " +
                    std::to_string(static_cast<int>(next.kind)) + " on " +
                    std::string(controlName(next.control)) + ", \"" + next.text + "\"): " + fault;
        }
    }
    return fault;
}

}  // namespace metalweight
