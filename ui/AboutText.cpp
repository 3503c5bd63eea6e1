#include "ui/AboutText.h"

#include <string_view>

#include "ui/Version.h"

namespace metalweight {

ProgramVersion programVersion() {
    return {kVersionMajor, kVersionMinor, kVersionRevision};
}

std::string aboutMessage(const ProgramVersion& version) {
    // The lines before the version, each ended by a single carriage return.
    constexpr std::string_view kLines =
        "有关常用金属材料理论单重计算程序。\r\r"
        "选择类别并给出显示变量，即可计算出对应单重。\r"
        "编制：metalweight 开发组。\r"
        "意见和建议请提交至本项目的问题跟踪系统。\r\r";
    return std::string(kLines) + "版本 " + std::to_string(version.major) + "." +
           std::to_string(version.minor) + "." + std::to_string(version.revision) + " (1999)";
}

}  // namespace metalweight
