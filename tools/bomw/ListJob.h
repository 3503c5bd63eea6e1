#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/bomw/Desktop.h"

namespace metalweight::bomw {

// Weighs the list at `list` (a workbook, or a CSV or tab-separated text) and writes its
// report as a new workbook beside it, or in the Documents folder when the list's folder
// cannot be written, then opens it. Bad rows are shown and the user decides whether the
// report leaves them out or nothing is written. Returns the run's exit status.
int weighList(const std::filesystem::path& list, Desktop& desktop);

// The windowed program: each list named in `arguments` (the program's own name first),
// or those picked in the file dialog when none is named. Returns the worst status.
int runWindowed(const std::vector<std::string>& arguments, Desktop& desktop);

// The question asked when a list has bad rows: `messages` are the bad rows as the console
// program reports them, of which the first kShownBadRows are shown.
std::string badRowsQuestion(const std::string& listName, const std::vector<std::string>& messages);
inline constexpr std::size_t kShownBadRows = 20;

}  // namespace metalweight::bomw
