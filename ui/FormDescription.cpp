/*
 * Answers questions about the form's controls from the constant table: a control's row, the
 * keyboard order, its place in the client area, pixel lengths and what a control holds. The
 * table's order is checked at compile time, so a row is found by indexing with the Control's
 * value, with no search.
 */
#include "ui/FormDescription.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace metalweight {
namespace {

// Compares each row's control with kAllControls at the same index; a row moved in the table fails
// the build.
constexpr bool tableFollowsControls() {
    for (std::size_t i = 0; i < std::size(kFormControls); ++i) {
        if (kFormControls.at(i).control != kAllControls[i]) {
            return false;
        }
    }
    return true;
}
static_assert(tableFollowsControls(), "the form's table lists the controls in creation order");

}  // namespace

const ControlDescription& describe(Control control) {
    // The table is in creation order, which is also the order of the Control values.
    return kFormControls[static_cast<std::size_t>(control)];
}

std::array<Control, 8> tabOrder() {
    // A copy is sorted, leaving the table in creation order. The tab indexes are all distinct, so
    // the unstable sort gives one order: Comchoice, comvalue1, Comvalue2, Tretunval, lItem,
    // Comvalue3, Command1, Command2.
    std::array<ControlDescription, std::size(kFormControls)> byIndex = kFormControls;
    std::sort(byIndex.begin(), byIndex.end(),
              [](const auto& a, const auto& b) { return a.tabIndex < b.tabIndex; });
    std::array<Control, 8> order{};
    std::size_t next = 0;
    for (const ControlDescription& d : byIndex) {
        // Eight rows are neither label nor frame, exactly filling the array; a ninth would make
        // at() throw.
        if (d.kind != ControlKind::Label && d.kind != ControlKind::Frame) {
            order.at(next++) = d.control;
        }
    }
    return order;
}

TwipsRect placeInClientArea(Control control) {
    const ControlDescription& d = describe(control);
    TwipsRect place = d.place;
    // Only one level is added, since a parent is a control of the window: comvalue1 at (240, 585)
    // in Frame1 at (2400, 120) lands at (2640, 705).
    if (d.parent) {
        place.left += describe(*d.parent).place.left;
        place.top += describe(*d.parent).place.top;
    }
    return place;
}

int twipsToPixels(int twips, double dpi) {
    // For 1215 twips: 81 pixels at 96 dpi; at 144 dpi the length is 121.5, which lround takes to
    // 122.
    return static_cast<int>(std::lround(twips * dpi / 96.0 / kTwipsPerPixelAt96Dpi));
}

bool hasList(Control control) {
    const ControlKind kind = describe(control).kind;
    return kind == ControlKind::ListBox || kind == ControlKind::ValueCombo ||
           kind == ControlKind::DropDownList;
}

bool hasText(Control control) {
    const ControlKind kind = describe(control).kind;
    return kind == ControlKind::ValueCombo || kind == ControlKind::TextBox;
}

bool hasCaption(Control control) {
    const ControlKind kind = describe(control).kind;
    return kind == ControlKind::Label || kind == ControlKind::Frame ||
           kind == ControlKind::PushButton;
}

std::optional<Control> captionOf(Control field) {
    constexpr std::pair<Control, Control> kCaptionOfField[] = {
        {Control::lItem, Control::Label5},     {Control::Comchoice, Control::Lbchoice},
        {Control::comvalue1, Control::lName1}, {Control::Comvalue2, Control::lName2},
        {Control::Comvalue3, Control::lName3}, {Control::Tretunval, Control::lreturn},
    };
    // A linear search of six pairs; any other control, the labels themselves included, gives
    // nullopt.
    for (const auto& [named, caption] : kCaptionOfField) {
        if (named == field) {
            return caption;
        }
    }
    return std::nullopt;
}

}  // namespace metalweight
