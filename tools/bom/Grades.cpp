#include "tools/bom/Grades.h"

#include <algorithm>
#include <initializer_list>

#include "core/Choices.h"
#include "tools/bom/CellText.h"

namespace metalweight::bom {
namespace {

// What a drawing may write after a grade of the group.
enum class Suffix {
    kNone,
    kNumberSign,     // "20#": quality carbon steels by their carbon content
    kQualityLetter,  // "Q235B", "Q235-B": the quality grade A to E
    kTemper,         // "6061-T6", "5052H32", "1060-O": an aluminium alloy's temper
};

struct GradeGroup {
    int material;  // PipeMaterial
    Suffix suffix;
    std::initializer_list<std::string_view> grades;  // ASCII letters in either case
};

const GradeGroup kGradeGroups[] = {
    // GB/T 700 carbon structural steels, and GB/T 1591 high-strength low-alloy structural
    // steels (Q345 before its 2018 edition, Q355 after).
    {kCarbonSteel,
     Suffix::kQualityLetter,
     {"Q195", "Q215", "Q235", "Q255", "Q275", "Q295", "Q345", "Q355", "Q390", "Q420", "Q460",
      "Q500", "Q550", "Q620", "Q690"}},
    // GB/T 699 quality carbon structural steels.
    {kCarbonSteel,
     Suffix::kNumberSign,
     {"05F", "08", "08F", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"}},
    // GB/T 713 and GB/T 3531 pressure-vessel plates, GB/T 5310 boiler tubes, GB/T 3077
    // alloy structural steels, GB/T 1591's older 16Mn; and the old and foreign names of
    // carbon structural steel (A3 for Q235; JIS SS400, ASTM A36, EN S235JR to S355J2).
    {kCarbonSteel, Suffix::kNone, {"Q245R",   "Q345R",  "Q370R",    "Q420R", "20R",     "16MnR",
                                   "15CrMoR", "16MnDR", "09MnNiDR", "20G",   "15CrMoG", "12Cr1MoVG",
                                   "16Mn",    "15CrMo", "12Cr1MoV", "40Cr",  "35CrMo",  "42CrMo",
                                   "65Mn",    "A3",     "SS400",    "A36",   "S235JR",  "S275JR",
                                   "S355JR",  "S355J2"}},
    // GB/T 20878 austenitic stainless steels: new designations, old ones, unified numbers
    // (S30408 ...) and the AISI and JIS names drawings use.
    {kStainlessSteel,
     Suffix::kNone,
     {"304",           "304L",           "316",          "316L",          "321",
      "310S",          "06Cr19Ni10",     "022Cr19Ni10",  "0Cr18Ni9",      "00Cr19Ni10",
      "06Cr17Ni12Mo2", "022Cr17Ni12Mo2", "0Cr17Ni12Mo2", "00Cr17Ni14Mo2", "06Cr18Ni11Ti",
      "0Cr18Ni10Ti",   "1Cr18Ni9Ti",     "06Cr25Ni20",   "0Cr25Ni20",     "S30408",
      "S30403",        "S31608",         "S31603",       "S32168",        "S31008",
      "SUS304",        "SUS304L",        "SUS316",       "SUS316L",       "SUS321",
      "SUS310S"}},
    // GB/T 5231 copper: pure, oxygen-free and phosphorus-deoxidised.
    {kCopper, Suffix::kNone, {"T1", "T2", "T3", "TU0", "TU1", "TU2", "TP1", "TP2"}},
    // GB/T 5231 brass.
    {kBrass,
     Suffix::kNone,
     {"H59", "H62", "H63", "H65", "H68", "H70", "H80", "H85", "H90", "H96", "HPb59-1", "HPb63-3",
      "HSn62-1"}},
    // GB/T 1470 lead and lead-antimony alloys.
    {kLead, Suffix::kNone, {"Pb1", "Pb2", "Pb3", "Pb4", "PbSb0.5", "PbSb2", "PbSb4", "PbSb6"}},
    // GB/T 3190 aluminium and wrought aluminium alloys, with the older names LY12 (2A12),
    // LF2 (5A02), LF21 (3A21), LD2 (6A02), LC4 (7A04) and L2 (1060).
    {kAluminium, Suffix::kTemper, {"1050A", "1060", "1070", "1100", "1200", "2A12", "2024",
                                   "3003",  "3A21", "5052", "5083", "5A02", "5A03", "5A05",
                                   "5A06",  "6061", "6063", "6082", "6A02", "7075", "7A04",
                                   "LY12",  "LF2",  "LF21", "LD2",  "LC4",  "L2"}},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `rest`, what follows a grade, is a suffix the grade's group allows.
bool suffixAllowed(Suffix suffix, std::string_view rest) {
    if (rest.empty()) {
        return true;
    }
    switch (suffix) {
        case Suffix::kNone:
            return false;
        case Suffix::kNumberSign:
            return rest == "#" || rest == "＃";
        case Suffix::kQualityLetter:
            if (rest.front() == '-') {
                rest.remove_prefix(1);
            }
            return rest.size() == 1 &&
                   std::string_view("ABCDEabcde").find(rest[0]) != std::string_view::npos;
        case Suffix::kTemper:
            if (rest.front() == '-') {
                rest.remove_prefix(1);
            }
            if (rest == "O" || rest == "o") {
                return true;
            }
            return rest.size() >= 2 && rest.size() <= 5 &&
                   std::string_view("HTht").find(rest[0]) != std::string_view::npos &&
                   std::all_of(rest.begin() + 1, rest.end(), isDigit);
    }
    return false;
}

}  // namespace

std::optional<int> materialOfGrade(std::string_view text) {
    if (const std::optional<int> material = materialByName(text)) {
        return material;
    }
    for (const GradeGroup& group : kGradeGroups) {
        for (const std::string_view grade : group.grades) {
            if (text.size() >= grade.size() &&
                equalIgnoringAsciiCase(text.substr(0, grade.size()), grade) &&
                suffixAllowed(group.suffix, text.substr(grade.size()))) {
                return group.material;
            }
        }
    }
    return std::nullopt;
}

}  // namespace metalweight::bom
