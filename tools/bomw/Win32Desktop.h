#pragma once

#include "tools/bomw/Desktop.h"

namespace metalweight::bomw {

// Windows' own message boxes, file-open dialog, file associations and known folders.
class Win32Desktop final : public Desktop {
  public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    std::vector<std::filesystem::path> chooseLists() override;
    void tell(const std::string& text, bool problem) override;
    bool ask(const std::string& text) override;
    bool open(const std::filesystem::path& path) override;
    std::filesystem::path documents() override;

  private:
    bool comStarted_ = false;
};

}  // namespace metalweight::bomw
