/*
 * Writes a report into a new file with a random ending beside its destination, and places that
 * file only once writing ends. open makes the file. Then replace or keepUnderNewName closes the
 * file and renames it over a chosen target, or links it to the first free numbered name. file_
 * stays non-null until close clears it, so the destructor deletes a file that was opened but never
 * placed.
 */
#include "tools/bom/ReportFile.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "tools/bom/SystemText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace metalweight::bom {

ReportFile::ReportFile(std::filesystem::path folder, const std::filesystem::path& name)
    : folder_(std::move(folder)), pattern_(folder_ / name) {}

ReportFile::~ReportFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

std::FILE* ReportFile::open() {
#ifdef _WIN32
    // _wmktemp_s fills the six X's in place, and the size it is given counts the terminating null.
    std::wstring pattern = pattern_.wstring() + L".XXXXXX";
    if (_wmktemp_s(pattern.data(), pattern.size() + 1) != 0) {
        return nullptr;
    }
    file_ = _wfopen(pattern.c_str(), L"wb");
#else
    std::string pattern = pattern_.string() + ".XXXXXX";
    // mkstemp both picks the name and creates the file, failing rather than opening one that
    // already exists; fdopen wraps the descriptor it returns.
    const int descriptor = mkstemp(pattern.data());
    file_ = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
#endif
    temporary_ = pattern;
    return file_;
}

bool ReportFile::close() {
    // file_ is cleared before the close result is known, so the destructor never closes it a
    // second time; a failed close deletes the unfinished file.
    if (std::fclose(std::exchange(file_, nullptr)) == 0) {
        return true;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    return false;
}

bool ReportFile::replace(const std::filesystem::path& target) {
    if (!close()) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target, error);
    if (error) {
        std::filesystem::remove(temporary_, error);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> ReportFile::keepUnderNewName(const std::string& stem) {
    if (!close()) {
        return std::nullopt;
    }
    // A name is taken only if no file has it at that moment: the system refuses to move
    // the report onto a name another file has.
    for (int number = 1; number < 10000; ++number) {
        const std::filesystem::path name = folder_ / pathOf(reportName(stem, number));
#ifdef _WIN32
        const bool moved = MoveFileExW(temporary_.c_str(), name.c_str(), 0) != 0;
        const bool taken = !moved && (GetLastError() == ERROR_ALREADY_EXISTS ||
                                      GetLastError() == ERROR_FILE_EXISTS);
#else
        // A hard link fails with EEXIST instead of overwriting, so an existing report is never
        // touched; once linked, the temporary name is removed and the file keeps only its new one.
        const bool moved = link(temporary_.c_str(), name.c_str()) == 0;
        const bool taken = !moved && errno == EEXIST;
        if (moved) {
            std::error_code ignored;
            std::filesystem::remove(temporary_, ignored);
        }
#endif
        if (moved) {
            return name;
        }
        // Any failure other than a taken name ends the search at once, instead of going on through
        // names up to number 9999.
        if (!taken) {
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    return std::nullopt;
}

std::string reportName(const std::string& stem, int number) {
    std::string name = stem + "-重量";
    // Number 1 gets no suffix: stem "plan" with number 3 gives "plan-重量 (3).xlsx".
    if (number > 1) {
        name.append(" (").append(std::to_string(number)).append(")");
    }
    return name.append(".xlsx");
}

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace metalweight::bom
