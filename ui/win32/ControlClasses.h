#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "ui/FormDescription.h"

namespace metalweight::win32 {

// Entries a drop-down list shows at a time.
inline constexpr int kVisibleEntries = 10;

// How a kind of control is made as a Windows standard control, and what a message
// calls it.
struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    std::string_view name;
};

ControlClass classOf(ControlKind kind);
bool isCombo(ControlKind kind);

// Where a control stands in the client area at `dpi`. A combo box's own height is its
// field's; its height when created or moved is that of the field and the dropped list
// together.
RECT placeAt(const ControlDescription& d, UINT dpi);

// The order the controls are made in. Windows stacks each new control beneath those made
// before it, and Tab and Shift+Tab follow the stacking: the controls that take the focus
// on top in tab order, the labels beneath them (the result box covers the lower part of
// its caption and takes every click there), the frame last.
std::vector<Control> stackingOrder();

}  // namespace metalweight::win32
