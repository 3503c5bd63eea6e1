#include "tests/forms/WindowStories.h"

#include <array>

#include "core/Catalogue.h"

namespace metalweight {
namespace {

using K = UserAction::Kind;
using Trace = std::vector<std::string>;

Trace operator+(Trace first, const Trace& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The value fields emptied by the handlers, each change recalculating through
// comvalue1's handler.
const Trace kFieldsEmptied = {"comvalue1_Change", "Comvalue2_Change", "comvalue1_Change",
                              "Comvalue3_Change", "comvalue1_Change"};
// A choice selected: its handler empties the fields.
const Trace kChoiceRun = Trace{"Comchoice_Click"} + kFieldsEmptied;
// A category selected: its handler selects the first choice where the category has
// choices, then empties the fields.
Trace categoryRun(bool hasChoice) {
    return Trace{"lItem_Click"} + (hasChoice ? kChoiceRun : Trace{}) + kFieldsEmptied;
}
// I-beam 18 picked in comvalue1: its handler fills the paired fields, each change
// recalculating.
const Trace kIBeamPresetRun = {"comvalue1_Click",  "Comvalue2_Change", "comvalue1_Change",
                               "Comvalue3_Change", "comvalue1_Change", "Comvalue2_Change",
                               "comvalue1_Change"};

StoryStep step(UserAction action, Expected expected = {}) {
    return {std::move(action), std::move(expected)};
}

// Every category: its name, its choices, its fields and its unit, whichever was shown
// before.
std::vector<Story> categoryStories() {
    constexpr std::array<int, kCategoryCount> kFields = {2, 3, 3, 3, 3, 2, 1, 1, 1, 2, 1, 1};
    std::vector<Story> stories;
    for (int row = 0; row < kCategoryCount; ++row) {
        const int fields = kFields.at(static_cast<std::size_t>(row));
        const bool hasChoice = row < 3;
        Expected shows;
        shows.trace = categoryRun(hasChoice);
        shows.captions = {
            {Control::Frame1, std::string(kCatalogue.at(static_cast<std::size_t>(row)).name)},
            {Control::lreturn, row == 10 ? "计算单重(kg/m^2):" : "计算单重(kg/m):"}};
        shows.selections = {{Control::lItem, row}};
        for (const auto& [control, visible] :
             {std::pair{Control::Comchoice, hasChoice}, std::pair{Control::Lbchoice, hasChoice},
              std::pair{Control::comvalue1, true}, std::pair{Control::Comvalue2, fields >= 2},
              std::pair{Control::lName2, fields >= 2}, std::pair{Control::Comvalue3, fields >= 3},
              std::pair{Control::lName3, fields >= 3}}) {
            (visible ? shows.shown : shows.hidden).push_back(control);
        }
        stories.push_back(
            {"category " + std::to_string(row + 1),
             {step(selectCategory(row == 0 ? 11 : 0)), step(selectCategory(row), shows)}});
    }
    return stories;
}

}  // namespace

std::vector<Story> windowStories() {
    std::vector<Story> stories = {
        {"starts on an empty carbon-steel pipe",
         {step(act(K::Nothing), {.windowCaption = "金属材料单重计算",
                                 .texts = {{Control::comvalue1, ""},
                                           {Control::Comvalue2, ""},
                                           {Control::Comvalue3, ""},
                                           {Control::Tretunval, ""}},
                                 .captions = {{Control::Frame1, "管道"},
                                              {Control::Lbchoice, "管道材质:"},
                                              {Control::lName1, "外径(mm):"},
                                              {Control::lreturn, "计算单重(kg/m):"},
                                              {Control::Label5, "计算类别:"},
                                              {Control::Command1, "关闭"},
                                              {Control::Command2, "关于(&A)"}},
                                 .selections = {{Control::lItem, 0}, {Control::Comchoice, 0}},
                                 .counts = {{Control::lItem, kCategoryCount},
                                            {Control::Comchoice, 6},
                                            {Control::comvalue1, 15}},
                                 .shown = {Control::comvalue1, Control::Comvalue2},
                                 .hidden = {Control::Comvalue3, Control::lName3},
                                 .focus = Control::Comchoice})},
         true},
        {"every keystroke recalculates",
         {step(type(Control::Comvalue2, "4"),
               {.trace = Trace{"Comvalue2_Change", "comvalue1_Change"},
                .texts = {{Control::Tretunval, ""}}}),
          step(type(Control::comvalue1, "8"),
               {.trace = Trace{"comvalue1_Change"}, .texts = {{Control::Tretunval, "0.3946"}}}),
          step(type(Control::comvalue1, "9"), {.texts = {{Control::Tretunval, "8.3849"}}}),
          step(type(Control::comvalue1, "x"),
               {.texts = {{Control::comvalue1, "89x"}, {Control::Tretunval, "8.3849"}}}),
          step(act(K::Erase, Control::Comvalue2),
               {.trace = Trace{"Comvalue2_Change", "comvalue1_Change"},
                .texts = {{Control::Comvalue2, ""}, {Control::Tretunval, ""}}})}},
        {"categories by keyboard: Down, Home and End",
         {step(selectCategory(10), {.hidden = {Control::Comchoice}}),
          step(act(K::NextByKey),
               {.trace = categoryRun(false),
                .captions = {{Control::Frame1, "钢丝"}, {Control::lreturn, "计算单重(kg/m):"}}}),
          step(act(K::Home), {.trace = categoryRun(true),
                              .captions = {{Control::Frame1, "管道"}},
                              .shown = {Control::Comchoice}}),
          step(act(K::End), {.trace = categoryRun(false),
                             .captions = {{Control::Frame1, "钢丝"}},
                             .selections = {{Control::lItem, kCategoryCount - 1}}})}},
        {"the same category clicked again runs its handler",
         {step(type(Control::comvalue1, "89")),
          step(selectCategory(0),
               {.trace = categoryRun(true), .texts = {{Control::comvalue1, ""}}})}},
        {"a preset picked by mouse fills the paired fields",
         {step(selectCategory(1), {.captions = {{Control::Frame1, "工字钢"}}}),
          step(pick(Control::comvalue1, 5), {.trace = kIBeamPresetRun,
                                             .texts = {{Control::comvalue1, "180"},
                                                       {Control::Comvalue2, "94"},
                                                       {Control::Comvalue3, "6.5"},
                                                       {Control::Tretunval, "24.0966"}}})}},
        {"a preset picked by keyboard fills the paired fields",
         {step(selectCategory(1)), step(act(K::NextByKey, Control::comvalue1)),
          step(act(K::NextByKey, Control::comvalue1)), step(act(K::NextByKey, Control::comvalue1)),
          step(act(K::NextByKey, Control::comvalue1)), step(act(K::NextByKey, Control::comvalue1)),
          step(act(K::NextByKey, Control::comvalue1),
               {.trace = kIBeamPresetRun,
                .texts = {{Control::comvalue1, "180"},
                          {Control::Comvalue2, "94"},
                          {Control::Comvalue3, "6.5"},
                          {Control::Tretunval, "24.0966"}}})}},
        {"choices by mouse and keyboard, the same one again",
         {step(type(Control::comvalue1, "20")),
          step(selectChoice(4), {.trace = kChoiceRun,
                                 .texts = {{Control::comvalue1, ""}},
                                 .captions = {{Control::lName1, "内径(mm):"}}}),
          step(act(K::NextByKey, Control::Comchoice),
               {.trace = kChoiceRun, .selections = {{Control::Comchoice, 5}}}),
          step(selectChoice(5), {.trace = kChoiceRun}),
          step(act(K::Home, Control::Comchoice),
               {.trace = kChoiceRun, .selections = {{Control::Comchoice, 0}}}),
          step(act(K::End, Control::Comchoice), {.selections = {{Control::Comchoice, 5}}}),
          step(selectChoice(2)),
          step(pick(Control::comvalue1, 14),
               {.texts = {{Control::comvalue1, "100"}, {Control::Comvalue2, "3.5"}}})}},
        {"tab order both ways, two fields",
         {step(act(K::Tab), {.focus = Control::comvalue1}),
          step(act(K::Tab), {.focus = Control::Comvalue2}),
          step(act(K::Tab), {.trace = Trace{"Tretunval_GotFocus"}, .focus = Control::Tretunval}),
          step(act(K::Tab), {.focus = Control::lItem}),
          step(act(K::Tab), {.focus = Control::Command1}),
          step(act(K::Tab), {.focus = Control::Command2}),
          step(act(K::Tab), {.focus = Control::Comchoice}),
          step(act(K::ShiftTab), {.focus = Control::Command2}),
          step(act(K::ShiftTab), {.focus = Control::Command1}),
          step(act(K::ShiftTab), {.focus = Control::lItem}),
          step(act(K::ShiftTab),
               {.trace = Trace{"Tretunval_GotFocus"}, .focus = Control::Tretunval}),
          step(act(K::ShiftTab), {.focus = Control::Comvalue2}),
          step(act(K::ShiftTab), {.focus = Control::comvalue1}),
          step(act(K::ShiftTab), {.focus = Control::Comchoice})},
         true},
        {"tab order both ways, three fields",
         {step(selectCategory(1), {.focus = Control::lItem}),
          step(act(K::Tab), {.focus = Control::Comvalue3}),
          step(act(K::Tab), {.focus = Control::Command1}),
          step(act(K::Tab), {.focus = Control::Command2}),
          step(act(K::Tab), {.focus = Control::Comchoice}),
          step(act(K::Tab), {.focus = Control::comvalue1}),
          step(act(K::Tab), {.focus = Control::Comvalue2}),
          step(act(K::Tab), {.focus = Control::Tretunval}),
          step(act(K::Tab), {.focus = Control::lItem}),
          step(act(K::ShiftTab), {.focus = Control::Tretunval}),
          step(act(K::ShiftTab), {.focus = Control::Comvalue2}),
          step(act(K::ShiftTab), {.focus = Control::comvalue1}),
          step(act(K::ShiftTab), {.focus = Control::Comchoice}),
          step(act(K::ShiftTab), {.focus = Control::Command2}),
          step(act(K::ShiftTab), {.focus = Control::Command1}),
          step(act(K::ShiftTab), {.focus = Control::Comvalue3}),
          step(act(K::ShiftTab), {.focus = Control::lItem})},
         true},
        {"the focus moved into the result selects it",
         {step(type(Control::comvalue1, "89")), step(type(Control::Comvalue2, "4")),
          step(act(K::Tab), {.trace = Trace{"Tretunval_GotFocus"},
                             .focus = Control::Tretunval,
                             .selectedResult = "8.3849"}),
          step(act(K::FocusResult),
               {.trace = Trace{"Tretunval_GotFocus"}, .selectedResult = "8.3849"})},
         true},
        {"Esc closes an open list and keeps every input, then ends the program",
         {step(selectCategory(1)), step(pick(Control::comvalue1, 5)),
          step(act(K::EscapeInOpenList, Control::Comvalue2),
               {.trace = Trace{},
                .texts = {{Control::comvalue1, "180"},
                          {Control::Comvalue2, "94"},
                          {Control::Comvalue3, "6.5"},
                          {Control::Tretunval, "24.0966"}},
                .ended = false}),
          step(act(K::EscapeInOpenList, Control::Comchoice),
               {.trace = Trace{},
                .texts = {{Control::Comvalue2, "94"}, {Control::Tretunval, "24.0966"}},
                .selections = {{Control::Comchoice, 0}},
                .ended = false}),
          step(act(K::Escape), {.trace = Trace{"Command1_Click"}, .ended = true})}},
        {"Enter in a field presses nothing",
         {step(selectCategory(1)), step(type(Control::comvalue1, "180")),
          step(act(K::Enter, Control::comvalue1),
               {.trace = Trace{}, .counts = {{Control::comvalue1, 6}}, .ended = false})}},
        {"Alt+A shows the About box and changes nothing",
         {step(type(Control::comvalue1, "89")), step(type(Control::Comvalue2, "4")),
          step(act(K::AltA), {.trace = Trace{"Command2_Click"},
                              .texts = {{Control::comvalue1, "89"}, {Control::Tretunval, "8.3849"}},
                              .ended = false})}},
        {"关闭 ends the program",
         {step(act(K::Press, Control::Command1),
               {.trace = Trace{"Command1_Click"}, .ended = true})}},
        {"the close box ends the program without a handler",
         {step(act(K::CloseBox), {.trace = Trace{}, .ended = true})}},
        {"the handlers' calls keep the window's rules",
         {step(act(K::CodeSelect, Control::lItem, kCategoryCount),
               {.trace = Trace{}, .refusal = "no entry 12 in lItem"}),
          step(act(K::CodeSelect, Control::Comchoice, -2),
               {.trace = Trace{}, .refusal = "no entry -2 in Comchoice"}),
          step(act(K::CodeSelect, Control::comvalue1, 15),
               {.trace = Trace{}, .refusal = "no entry 15 in comvalue1"}),
          step(act(K::CodeSelect, Control::lItem, 0), {.trace = categoryRun(true)}),
          step(act(K::CodeSelect, Control::Comchoice, 0), {.trace = kChoiceRun}),
          step(act(K::CodeSelect, Control::comvalue1, 3),
               {.trace = Trace{}, .selections = {{Control::comvalue1, 3}}}),
          step(act(K::CodeText, Control::comvalue1, 0, "89"), {.trace = Trace{"comvalue1_Change"}}),
          step(act(K::CodeText, Control::comvalue1, 0, "89"), {.trace = Trace{"comvalue1_Change"}}),
          step(act(K::CodeText, Control::Comvalue2, 0, "4"),
               {.trace = Trace{"Comvalue2_Change", "comvalue1_Change"},
                .texts = {{Control::Tretunval, "8.3849"}}}),
          step(act(K::CodeText, Control::Tretunval, 0, "x"),
               {.trace = Trace{}, .texts = {{Control::Tretunval, "x"}}}),
          step(act(K::CodeText, Control::lName1, 0, "x"), {.refusal = "lName1 has no text"}),
          step(act(K::CodeCaption, Control::comvalue1, 0, "x"),
               {.refusal = "comvalue1 has no caption"}),
          step(act(K::CodeCaption, Control::lName1, 0, "长度(mm):"),
               {.trace = Trace{}, .captions = {{Control::lName1, "长度(mm):"}}})}},
    };
    for (Story& story : categoryStories()) {
        stories.push_back(std::move(story));
    }
    return stories;
}

namespace {

std::string joined(const Trace& trace) {
    std::string text = "[";
    for (const std::string& handler : trace) {
        text.append(text.size() > 1 ? " " : "").append(handler);
    }
    return text + "]";
}

}  // namespace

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
        const std::string at = describeAction(s.action) + ": ";
        const auto differs = [&](const std::string& what, const std::string& got,
                                 const std::string& wanted) {
            if (got != wanted) {
                faults.push_back(at + what + " is \"" + got + "\", not \"" + wanted + "\"");
            }
        };
        if (e.trace && window.trace() != *e.trace) {
            faults.push_back(at + "ran " + joined(window.trace()) + ", not " + joined(*e.trace));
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
    if (window.trace() != memory.trace()) {
        faults.push_back("start: ran " + joined(window.trace()) + ", in memory " +
                         joined(memory.trace()));
    }
    for (const UserAction& action : parityActions()) {
        window.trace().clear();
        memory.trace().clear();
        window.perform(action);
        memory.perform(action);
        const std::string at = describeAction(action) + ": ";
        if (window.trace() != memory.trace()) {
            faults.push_back(at + "ran " + joined(window.trace()) + ", in memory " +
                             joined(memory.trace()));
        }
        for (const Control control :
             {Control::comvalue1, Control::Comvalue2, Control::Comvalue3, Control::Tretunval}) {
            if (window.layer().text(control) != memory.layer().text(control)) {
                faults.push_back(at + std::string(controlName(control)) + "'s text is \"" +
                                 window.layer().text(control) + "\", in memory \"" +
                                 memory.layer().text(control) + "\"");
            }
        }
        if (window.selectedResult() != memory.selectedResult()) {
            faults.push_back(at + "the result's selection is \"" + window.selectedResult() +
                             "\", in memory \"" + memory.selectedResult() + "\"");
        }
    }
    return faults;
}

}  // namespace metalweight
