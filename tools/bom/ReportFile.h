#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace metalweight::bom {

// A report written to a new file of its own beside where it is to go, which becomes the
// report only once it is complete: a report cut short never takes the place of a file,
// and a file of that name is never left half-written.
class ReportFile {
  public:
    // The new file is made in `folder`, named after `name` with a random ending.
    ReportFile(std::filesystem::path folder, const std::filesystem::path& name);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // The new file, open for writing; null with errno set when it cannot be made.
    std::FILE* open();

    // Closes the new file and puts it in the place of `target`, replacing what is there.
    bool replace(const std::filesystem::path& target);

    // Closes the new file and gives it the first of the names "STEM-重量.xlsx",
    // "STEM-重量 (2).xlsx", ... that no file in the folder has; never replaces a file.
    // Nothing when the file could not be closed or named.
    std::optional<std::filesystem::path> keepUnderNewName(const std::string& stem);

  private:
    bool close();

    std::filesystem::path folder_;
    std::filesystem::path pattern_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

// The name of the report made for a list: "STEM-重量.xlsx" for the first (`number` 1),
// "STEM-重量 (2).xlsx" for the second, and so on.
std::string reportName(const std::string& stem, int number);

// A path's text in UTF-8, whatever the system's own encoding of paths.
std::string utf8Of(const std::filesystem::path& path);

}  // namespace metalweight::bom
