/*
 * Maps each control kind to the Windows standard class, styles and message name it is created
 * with, works out a control's pixel rectangle at a given DPI, and fixes the order the controls are
 * created in. FormWindow uses all three together: it walks stackingOrder, makes each control from
 * classOf, and places it with placeAt.
 */
#include "ui/win32/ControlClasses.h"

namespace metalweight::win32 {

ControlClass classOf(ControlKind kind) {
    // WS_CLIPSIBLINGS keeps overlapping siblings, such as the result box and the caption it
    // covers, from painting over each other.
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
        case ControlKind::PushButton:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, "按钮"};
        case ControlKind::ListBox:
            return {L"LISTBOX",
                    kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE, "列表框"};
        case ControlKind::Frame:
            return {L"BUTTON", kChild | BS_GROUPBOX, 0, "框架"};
        case ControlKind::ValueCombo:
            return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                    0, "组合框"};
        case ControlKind::DropDownList:
            return {L"COMBOBOX", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, "组合框"};
        case ControlKind::TextBox:
            return {L"EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                    "文本框"};
        case ControlKind::Label:
            return {L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 0, "标签"};
    }
    // Reached only for a value outside the enumerated kinds.
    return {L"STATIC", kChild, 0, "控件"};
}

bool isCombo(ControlKind kind) {
    return kind == ControlKind::ValueCombo || kind == ControlKind::DropDownList;
}

RECT placeAt(const ControlDescription& d, UINT dpi) {
    const TwipsRect place = placeInClientArea(d.control);
    const int left = twipsToPixels(place.left, dpi);
    const int top = twipsToPixels(place.top, dpi);
    int height = twipsToPixels(place.height, dpi);
    if (isCombo(d.kind)) {
        // The created height covers the field and its dropped list, with each entry counted at the
        // field's height: a 21-pixel field gives 21 × 11 = 231 pixels.
        height *= kVisibleEntries + 1;
    }
    return {left, top, left + twipsToPixels(place.width, dpi), top + height};
}

std::vector<Control> stackingOrder() {
    const std::array<Control, 8> focusable = tabOrder();
    // The eight focusable controls go first, in tab order, so they sit on top.
    std::vector<Control> order(focusable.begin(), focusable.end());
    for (const ControlDescription& d : kFormControls) {
        if (d.kind == ControlKind::Label) {
            order.push_back(d.control);
        }
    }
    // Frame1 is pushed on its own because it is neither in the tab order nor a label; being made
    // last puts it beneath every other control.
    order.push_back(Control::Frame1);
    return order;
}

}  // namespace metalweight::win32
