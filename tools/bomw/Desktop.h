#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace metalweight::bomw {

// What the windowed cut-list program asks of the desktop it runs on: its message boxes,
// the file dialog, the program that opens workbooks and the user's Documents folder.
// Every text is UTF-8.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // The lists the user picks in a file-open dialog; none when it is cancelled.
    virtual std::vector<std::filesystem::path> chooseLists() = 0;
    // Shows `text` until the user closes it; `problem` when something went wrong.
    virtual void tell(const std::string& text, bool problem) = 0;
    // Asks a question answered yes or no; true for yes.
    virtual bool ask(const std::string& text) = 0;
    // Opens the workbook at `path` with the program the system has for workbooks; false
    // when it has none.
    virtual bool open(const std::filesystem::path& path) = 0;
    // The user's Documents folder; empty when the system does not say.
    virtual std::filesystem::path documents() = 0;
};

}  // namespace metalweight::bomw
