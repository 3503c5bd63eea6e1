/*
 * Reads the window stories and replays each on a window under test alongside the in-memory
 * reference. storiesWritten splits kStories into lines: "#" lines are skipped, "story NAME" opens
 * a story, and every other non-empty line becomes a step of the latest story. A step is an action
 * in words, optionally followed by " => " and checks separated by "; ". categoryStories adds one
 * generated story per category. tellStory performs each step on both windows, checks what the step
 * says against the window under test, then compares its handler run, field texts and result
 * selection with the in-memory window.
 */
#include "tests/forms/WindowStories.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string_view>

#include "core/Catalogue.h"
#include "tests/forms/WindowStoriesText.h"

namespace metalweight {
namespace {

using K = UserAction::Kind;
using Trace = std::vector<std::string>;

// The runs of handlers the stories name (window-stories.txt says what each is).
const std::map<std::string, Trace, std::less<>> kRuns = {
    {"$emptied",
     {"comvalue1_Change", "Comvalue2_Change", "comvalue1_Change", "Comvalue3_Change",
      "comvalue1_Change"}},
    {"$choice",
     {"Comchoice_Click", "comvalue1_Change", "Comvalue2_Change", "comvalue1_Change",
      "Comvalue3_Change", "comvalue1_Change"}},
    {"$ibeam18",
     {"comvalue1_Click", "Comvalue2_Change", "comvalue1_Change", "Comvalue3_Change",
      "comvalue1_Change", "Comvalue2_Change", "comvalue1_Change"}},
};

// The words a story says the actions with, in the order of UserAction::Kind.
constexpr std::array<std::string_view, 23> kActionWords = {
    "start",     "category",  "choice",      "type",      "erase",        "paste",
    "pick",      "down",      "home",        "end",       "click-result", "tab",
    "shift-tab", "enter",     "esc-in-list", "esc",       "click",        "about",
    "alt-a",     "close-box", "code-select", "code-text", "code-caption"};
// actionOf turns a word's index in kActionWords into a Kind, so the two must stay the same length
// and order.
static_assert(static_cast<std::size_t>(K::CodeCaption) + 1 == kActionWords.size());

// The words of a part, a quoted text one word.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        // Words are split at single spaces, and a quoted span is one word without its quotes:
        // `type comvalue1 "1 2"` gives type, comvalue1 and 1 2.
        if (text[at] == ' ') {
            ++at;
        } else if (text[at] == '"') {
            const std::size_t end = text.find('"', at + 1);
            words.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            words.emplace_back(text.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

Control controlNamed(const std::string& name) {
    if (const auto control = controlByName(name)) {
        return *control;
    }
    // An unknown control name stops the story's parsing.
    throw std::invalid_argument("no control " + name);
}

UserAction actionOf(const std::vector<std::string>& words) {
    const auto verb = std::find(kActionWords.begin(), kActionWords.end(), words.at(0));
    if (verb == kActionWords.end()) {
        throw std::invalid_argument("a story cannot do " + words.at(0));
    }
    // The action starts as lItem, position 0 and no text, so words the step leaves out keep these.
    UserAction action{static_cast<K>(verb - kActionWords.begin()), Control::lItem, 0, {}};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Only the word right after the verb can name the control; a later word is a position for
        // the kinds that take one, parsed by stoi, which throws on a non-number, or else the text,
        // the last word winning. "type comvalue1 89" types 89 into comvalue1.
        if (const auto control = controlByName(word); control && i == 1) {
            action.control = *control;
        } else if (action.kind == K::SelectCategory || action.kind == K::SelectChoice ||
                   action.kind == K::Pick || action.kind == K::CodeSelect) {
            action.position = std::stoi(word);
        } else {
            action.text = word;
        }
    }
    if (action.kind == K::SelectChoice) {
        // A choice is always made in Comchoice, whatever word followed the verb.
        action.control = Control::Comchoice;
    }
    return action;
}

std::string joined(const Trace& trace) {
    std::string text = "[";
    for (const std::string& handler : trace) {
        // A space goes before every name but the first: a run of two handlers becomes "[a b]", an
        // empty run "[]".
        text.append(text.size() > 1 ? " " : "").append(handler);
    }
    return text + "]";
}

// A part of what a step leaves, as "what [CONTROL...] [VALUE]": a check of each control.
void expect(std::vector<Check>& checks, const std::vector<std::string>& words) {
    const std::string& what = words.at(0);
    if (what == "ran") {
        Trace ran;
        for (std::size_t i = 1; i < words.size(); ++i) {
            // A word naming a run in kRuns adds its whole run and any other word is a handler
            // name, so "ran lItem_Click $emptied" expects lItem_Click followed by the five
            // handlers of $emptied.
            const auto run = kRuns.find(words[i]);
            ran.insert(
                ran.end(),
                run != kRuns.end() ? run->second.begin() : words.begin() + static_cast<long>(i),
                run != kRuns.end() ? run->second.end() : words.begin() + static_cast<long>(i) + 1);
        }
        checks.push_back({what, Control::lItem, joined(ran)});
    } else if (what == "shown" || what == "hidden") {
        for (std::size_t i = 1; i < words.size(); ++i) {
            // Each control after the word gets its own check; hidden is stored as shown with the
            // value "no".
            checks.push_back({"shown", controlNamed(words[i]), what == "shown" ? "yes" : "no"});
        }
    } else if (words.size() == 3) {
        checks.push_back({what, controlNamed(words[1]), words[2]});
    } else {
        // Two words: the second is the value, and the control too when it names one, otherwise
        // lItem; "focus Comvalue2" therefore expects the focus name Comvalue2.
        checks.push_back({what, controlByName(words.at(1)).value_or(Control::lItem), words.at(1)});
    }
}

// What `check` reads in the window now; `refusal` is what refused the step's call.
std::string observed(StoryWindow& window, const Check& check, const std::string& refusal) {
    const std::string& what = check.what;
    const Control control = check.control;
    const auto yes = [](bool value) { return std::string(value ? "yes" : "no"); };
    if (what == "ran") {
        return joined(window.trace());
    }
    if (what == "refused") {
        // The refusal's text, or "(none)" when the step's call was not refused.
        return refusal;
    }
    if (what == "window") {
        return window.layer().windowCaption();
    }
    if (what == "text") {
        return window.layer().text(control);
    }
    if (what == "caption") {
        return window.caption(control);
    }
    if (what == "selected") {
        return std::to_string(window.layer().selectedPosition(control));
    }
    if (what == "entries") {
        return std::to_string(window.count(control));
    }
    if (what == "shown") {
        return yes(window.shown(control));
    }
    if (what == "focus") {
        return std::string(controlName(window.focus()));
    }
    if (what == "result-selection") {
        return window.selectedResult();
    }
    if (what == "ended") {
        return yes(window.ended());
    }
    // A check word that is not known fails the story instead of passing silently.
    throw std::invalid_argument("a story cannot expect " + what);
}

StoryStep stepOf(std::string_view line) {
    // Without " => " the whole line is the action and the loop below starts past its end, so the
    // step has no checks but the refusal one.
    const std::size_t arrow = line.find(" => ");
    StoryStep step{std::string(line), actionOf(wordsOf(line.substr(0, arrow))), {}};
    for (std::size_t from = arrow == std::string_view::npos ? line.size() : arrow + 4;
         from < line.size();) {
        const std::size_t end = std::min(line.find("; ", from), line.size());
        expect(step.checks, wordsOf(line.substr(from, end - from)));
        // Skips the "; " separator; after the last part this passes the line's end and ends the
        // loop.
        from = end + 2;
    }
    // A call refused where the story says none is, is wrong too.
    if (std::none_of(step.checks.begin(), step.checks.end(),
                     [](const Check& check) { return check.what == "refused"; })) {
        step.checks.push_back({"refused", Control::lItem, "(none)"});
    }
    return step;
}

std::vector<Story> storiesWritten() {
    std::vector<Story> stories;
    for (std::size_t from = 0; from < kStories.size();) {
        // A last line without a newline ends at the text's end, since find returns npos and min
        // clamps it.
        const std::size_t end = std::min(kStories.find('\n', from), kStories.size());
        const std::string_view line = kStories.substr(from, end - from);
        from = end + 1;
        if (line.starts_with("#")) {
            continue;
        }
        if (line.starts_with("story ")) {
            // Drops the six characters of "story " to leave the story's name.
            stories.push_back({std::string(line.substr(6)), {}});
        } else if (!line.empty()) {
            stories.back().steps.push_back(stepOf(line));
        }
    }
    return stories;
}

// Every category: its name, its choices, its fields and its unit, whichever was shown
// before.
std::vector<Story> categoryStories() {
    // The number of value fields of each category, in list order; only the first three rows have a
    // choice list.
    constexpr std::array<int, kCategoryCount> kFields = {2, 3, 3, 3, 3, 2, 1, 1, 1, 2, 1, 1};
    std::vector<Story> stories;
    for (int row = 0; row < kCategoryCount; ++row) {
        const int fields = kFields.at(static_cast<std::size_t>(row));
        const bool choice = row < 3;
        const auto seen = [](bool shown) { return shown ? "; shown" : "; hidden"; };
        // For row 6 this reads: category 6 => ran lItem_Click $emptied; selected lItem 6; the
        // frame and unit captions; shown comvalue1; hidden Comchoice Lbchoice; hidden Comvalue2
        // lName2; hidden Comvalue3 lName3. Row 10 alone has the unit per square metre.
        std::string line =
            "category " + std::to_string(row) + " => ran lItem_Click " +
            (choice ? "$choice " : "") + "$emptied; selected lItem " + std::to_string(row) +
            "; caption Frame1 \"" + std::string(kCatalogue.at(static_cast<std::size_t>(row)).name) +
            "\"; caption lreturn \"" + (row == 10 ? "计算单重(kg/m^2):" : "计算单重(kg/m):") +
            "\"; shown comvalue1" + seen(choice) + " Comchoice Lbchoice" + seen(fields >= 2) +
            " Comvalue2 lName2" + seen(fields >= 3) + " Comvalue3 lName3";
        // Each story first selects another category, 11 before row 0 and 0 before the rest, so the
        // category under test is reached from one that differs from it; stories are named from 1.
        stories.push_back({"category " + std::to_string(row + 1),
                           {stepOf(row == 0 ? "category 11" : "category 0"), stepOf(line)}});
    }
    return stories;
}

}  // namespace

// The written stories come first, then the generated category stories.
std::vector<Story> windowStories() {
    std::vector<Story> stories = storiesWritten();
    for (Story& story : categoryStories()) {
        stories.push_back(std::move(story));
    }
    return stories;
}

std::vector<std::string> tellStory(const Story& story, StoryWindow& window) {
    // Each story gets a fresh in-memory window, started as the program starts.
    MemoryStoryWindow memory;
    std::vector<std::string> faults;
    const auto compare = [&](const std::string& at, const std::string& what, const std::string& got,
                             const std::string& wanted, const char* whose) {
        if (got != wanted) {
            faults.push_back(at + ": " + what + " is \"" + got + "\", " + whose + " \"" + wanted +
                             "\"");
        }
    };
    for (const StoryStep& step : story.steps) {
        // The start's run is the step's own.
        if (step.action.kind != K::Nothing) {
            window.trace().clear();
            memory.trace().clear();
        }
        std::string refusal = "(none)";
        // A refused call ends the step on the window under test, and its message is what a
        // "refused" check reads.
        try {
            window.perform(step.action);
        } catch (const WindowLayerError& error) {
            refusal = error.what();
        }
        try {
            // The in-memory window may be refused too; what it still did is compared below just
            // the same.
            memory.perform(step.action);
        } catch (const WindowLayerError&) {
        }
        for (const Check& check : step.checks) {
            compare(step.said, check.what + " " + std::string(controlName(check.control)),
                    observed(window, check, refusal), check.value, "not");
        }
        compare(step.said, "the run", joined(window.trace()), joined(memory.trace()), "in memory");
        // Both windows must agree on having ended; once either has, its fields are no longer read
        // for this step.
        if (window.ended() || memory.ended()) {
            compare(step.said, "ended", window.ended() ? "yes" : "no",
                    memory.ended() ? "yes" : "no", "in memory");
            continue;  // a window that has ended shows nothing more
        }
        // The three value fields and the result box must hold the same texts in both windows.
        for (const Control control :
             {Control::comvalue1, Control::Comvalue2, Control::Comvalue3, Control::Tretunval}) {
            compare(step.said, std::string(controlName(control)) + "'s text",
                    window.layer().text(control), memory.layer().text(control), "in memory");
        }
        compare(step.said, "the result's selection", window.selectedResult(),
                memory.selectedResult(), "in memory");
    }
    return faults;
}

}  // namespace metalweight
