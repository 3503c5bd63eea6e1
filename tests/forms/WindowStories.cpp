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
static_assert(static_cast<std::size_t>(K::CodeCaption) + 1 == kActionWords.size());

// The words of a part, a quoted text one word.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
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
    throw std::invalid_argument("no control " + name);
}

UserAction actionOf(const std::vector<std::string>& words) {
    const auto verb = std::find(kActionWords.begin(), kActionWords.end(), words.at(0));
    if (verb == kActionWords.end()) {
        throw std::invalid_argument("a story cannot do " + words.at(0));
    }
    UserAction action{static_cast<K>(verb - kActionWords.begin()), Control::lItem, 0, {}};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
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
        action.control = Control::Comchoice;
    }
    return action;
}

void expect(Expected& e, const std::vector<std::string>& words) {
    const std::string& what = words.at(0);
    const auto at = [&](std::size_t i) { return words.at(i); };
    if (what == "ran") {
        e.trace = Trace{};
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto run = kRuns.find(words[i]);
            e.trace->insert(
                e.trace->end(),
                run != kRuns.end() ? run->second.begin() : words.begin() + static_cast<long>(i),
                run != kRuns.end() ? run->second.end() : words.begin() + static_cast<long>(i) + 1);
        }
    } else if (what == "window") {
        e.windowCaption = at(1);
    } else if (what == "text") {
        e.texts.emplace_back(controlNamed(at(1)), at(2));
    } else if (what == "caption") {
        e.captions.emplace_back(controlNamed(at(1)), at(2));
    } else if (what == "selected") {
        e.selections.emplace_back(controlNamed(at(1)), std::stoi(at(2)));
    } else if (what == "entries") {
        e.counts.emplace_back(controlNamed(at(1)), std::stoi(at(2)));
    } else if (what == "shown" || what == "hidden") {
        for (std::size_t i = 1; i < words.size(); ++i) {
            (what == "shown" ? e.shown : e.hidden).push_back(controlNamed(words[i]));
        }
    } else if (what == "focus") {
        e.focus = controlNamed(at(1));
    } else if (what == "result-selection") {
        e.selectedResult = at(1);
    } else if (what == "ended") {
        e.ended = at(1) == "yes";
    } else if (what == "refused") {
        e.refusal = at(1);
    } else {
        throw std::invalid_argument("a story cannot expect " + what);
    }
}

StoryStep stepOf(std::string_view line) {
    const std::size_t arrow = line.find(" => ");
    StoryStep step{std::string(line), actionOf(wordsOf(line.substr(0, arrow))), {}};
    for (std::size_t from = arrow == std::string_view::npos ? line.size() : arrow + 4;
         from < line.size();) {
        const std::size_t end = std::min(line.find("; ", from), line.size());
        expect(step.expected, wordsOf(line.substr(from, end - from)));
        from = end + 2;
    }
    return step;
}

std::vector<Story> storiesWritten() {
    std::vector<Story> stories;
    for (std::size_t from = 0; from < kStories.size();) {
        const std::size_t end = std::min(kStories.find('\n', from), kStories.size());
        const std::string_view line = kStories.substr(from, end - from);
        from = end + 1;
        if (line.starts_with("#")) {
            continue;
        }
        if (line.starts_with("story ")) {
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
    constexpr std::array<int, kCategoryCount> kFields = {2, 3, 3, 3, 3, 2, 1, 1, 1, 2, 1, 1};
    std::vector<Story> stories;
    for (int row = 0; row < kCategoryCount; ++row) {
        const int fields = kFields.at(static_cast<std::size_t>(row));
        const bool choice = row < 3;
        const auto seen = [](bool shown) { return shown ? "; shown" : "; hidden"; };
        std::string line =
            "category " + std::to_string(row) + " => ran lItem_Click " +
            (choice ? "$choice " : "") + "$emptied; selected lItem " + std::to_string(row) +
            "; caption Frame1 \"" + std::string(kCatalogue.at(static_cast<std::size_t>(row)).name) +
            "\"; caption lreturn \"" + (row == 10 ? "计算单重(kg/m^2):" : "计算单重(kg/m):") +
            "\"; shown comvalue1" + seen(choice) + " Comchoice Lbchoice" + seen(fields >= 2) +
            " Comvalue2 lName2" + seen(fields >= 3) + " Comvalue3 lName3";
        stories.push_back({"category " + std::to_string(row + 1),
                           {stepOf(row == 0 ? "category 11" : "category 0"), stepOf(line)}});
    }
    return stories;
}

std::string joined(const Trace& trace) {
    std::string text = "[";
    for (const std::string& handler : trace) {
        text.append(text.size() > 1 ? " " : "").append(handler);
    }
    return text + "]";
}

}  // namespace

std::vector<Story> windowStories() {
    std::vector<Story> stories = storiesWritten();
    stories.pop_back();  // the parity run, which has nothing to expect
    for (Story& story : categoryStories()) {
        stories.push_back(std::move(story));
    }
    return stories;
}

Story parityRun() {
    return storiesWritten().back();
}

std::vector<std::string> tellStory(const Story& story, StoryWindow& window) {
    std::vector<std::string> faults;
    for (const StoryStep& s : story.steps) {
        const Expected& e = s.expected;
        window.trace().clear();
        std::optional<std::string> refusal;
        try {
            window.perform(s.action);
        } catch (const WindowLayerError& error) {
            refusal = error.what();
        }
        const auto differs = [&](const std::string& what, const std::string& got,
                                 const std::string& wanted) {
            if (got != wanted) {
                faults.push_back(s.said + ": " + what + " is \"" + got + "\", not \"" + wanted +
                                 "\"");
            }
        };
        if (e.trace) {
            differs("the run", joined(window.trace()), joined(*e.trace));
        }
        differs("the refusal", refusal.value_or("(none)"), e.refusal.value_or("(none)"));
        if (e.windowCaption) {
            differs("the window's caption", window.layer().windowCaption(), *e.windowCaption);
        }
        for (const auto& [control, text] : e.texts) {
            differs(std::string(controlName(control)) + "'s text", window.layer().text(control),
                    text);
        }
        for (const auto& [control, caption] : e.captions) {
            differs(std::string(controlName(control)) + "'s caption", window.caption(control),
                    caption);
        }
        for (const auto& [control, position] : e.selections) {
            differs(std::string(controlName(control)) + "'s selection",
                    std::to_string(window.layer().selectedPosition(control)),
                    std::to_string(position));
        }
        for (const auto& [control, count] : e.counts) {
            differs(std::string(controlName(control)) + "'s entries",
                    std::to_string(window.count(control)), std::to_string(count));
        }
        for (const Control control : e.shown) {
            differs(std::string(controlName(control)) + " shown",
                    window.shown(control) ? "yes" : "no", "yes");
        }
        for (const Control control : e.hidden) {
            differs(std::string(controlName(control)) + " shown",
                    window.shown(control) ? "yes" : "no", "no");
        }
        if (e.focus) {
            differs("the focus", std::string(controlName(window.focus())),
                    std::string(controlName(*e.focus)));
        }
        if (e.selectedResult) {
            differs("the result's selection", window.selectedResult(), *e.selectedResult);
        }
        if (e.ended) {
            differs("ended", window.ended() ? "yes" : "no", *e.ended ? "yes" : "no");
        }
    }
    return faults;
}

std::vector<std::string> parityFaults(StoryWindow& window) {
    MemoryStoryWindow memory;
    std::vector<std::string> faults;
    const auto compare = [&](const std::string& at, const std::string& what, const std::string& got,
                             const std::string& reference) {
        if (got != reference) {
            faults.push_back(at + ": " + what + " is \"" + got + "\", in memory \"" + reference +
                             "\"");
        }
    };
    compare("start", "the run", joined(window.trace()), joined(memory.trace()));
    for (const StoryStep& s : parityRun().steps) {
        window.trace().clear();
        memory.trace().clear();
        window.perform(s.action);
        memory.perform(s.action);
        compare(s.said, "the run", joined(window.trace()), joined(memory.trace()));
        for (const Control control :
             {Control::comvalue1, Control::Comvalue2, Control::Comvalue3, Control::Tretunval}) {
            compare(s.said, std::string(controlName(control)) + "'s text",
                    window.layer().text(control), memory.layer().text(control));
        }
        compare(s.said, "the result's selection", window.selectedResult(), memory.selectedResult());
    }
    return faults;
}

}  // namespace metalweight
