#include "tools/bom/Grades.h"

#include <algorithm>
#include <initializer_list>

#include "core/Choices.h"
#include "core/Formulas.h"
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

struct GradeName {
    std::string_view name;  // ASCII letters in either case
    double density = 0.0;   // g/cm³; 0 for steel weighed as the window weighs it
};

struct GradeGroup {
    int material;  // PipeMaterial
    Suffix suffix;
    std::initializer_list<GradeName> grades;
};

// Densities of the grades that are not steel, in g/cm³, are the figures of the Chinese
// handbooks (五金手册, 有色金属材料手册) for each grade.
const GradeGroup kGradeGroups[] = {
    // GB/T 700 carbon structural steels, and GB/T 1591 high-strength low-alloy structural
    // steels (Q345 before its 2018 edition, Q355 after).
    {kCarbonSteel,
     Suffix::kQualityLetter,
     {{"Q195"},
      {"Q215"},
      {"Q235"},
      {"Q255"},
      {"Q275"},
      {"Q295"},
      {"Q345"},
      {"Q355"},
      {"Q390"},
      {"Q420"},
      {"Q460"},
      {"Q500"},
      {"Q550"},
      {"Q620"},
      {"Q690"}}},
    // GB/T 699 quality carbon structural steels.
    {kCarbonSteel,
     Suffix::kNumberSign,
     {{"05F"},
      {"08"},
      {"08F"},
      {"10"},
      {"15"},
      {"20"},
      {"25"},
      {"30"},
      {"35"},
      {"40"},
      {"45"},
      {"50"},
      {"55"},
      {"60"}}},
    // GB/T 713 and GB/T 3531 pressure-vessel plates, GB/T 5310 boiler tubes, GB/T 3077
    // alloy structural steels, GB/T 1591's older 16Mn; and the old and foreign names of
    // carbon structural steel (A3 for Q235; JIS SS400, ASTM A36, EN S235JR to S355J2).
    {kCarbonSteel,
     Suffix::kNone,
     {{"Q245R"},    {"Q345R"},    {"Q370R"},  {"Q420R"},   {"20R"},       {"16MnR"}, {"15CrMoR"},
      {"16MnDR"},   {"09MnNiDR"}, {"20G"},    {"15CrMoG"}, {"12Cr1MoVG"}, {"16Mn"},  {"15CrMo"},
      {"12Cr1MoV"}, {"40Cr"},     {"35CrMo"}, {"42CrMo"},  {"65Mn"},      {"A3"},    {"SS400"},
      {"A36"},      {"S235JR"},   {"S275JR"}, {"S355JR"},  {"S355J2"}}},
    // GB/T 20878 austenitic stainless steels: new designations, old ones, unified numbers
    // and the AISI and JIS names drawings use; 7.93 for the 18-8 grades, 7.98 for the
    // molybdenum grades and 310S.
    {kStainlessSteel,
     Suffix::kNone,
     {{"304", 7.93},          {"304L", 7.93},          {"321", 7.93},
      {"06Cr19Ni10", 7.93},   {"022Cr19Ni10", 7.93},   {"0Cr18Ni9", 7.93},
      {"00Cr19Ni10", 7.93},   {"06Cr18Ni11Ti", 7.93},  {"0Cr18Ni10Ti", 7.93},
      {"1Cr18Ni9Ti", 7.93},   {"S30408", 7.93},        {"S30403", 7.93},
      {"S32168", 7.93},       {"SUS304", 7.93},        {"SUS304L", 7.93},
      {"SUS321", 7.93},       {"316", 7.98},           {"316L", 7.98},
      {"310S", 7.98},         {"06Cr17Ni12Mo2", 7.98}, {"022Cr17Ni12Mo2", 7.98},
      {"0Cr17Ni12Mo2", 7.98}, {"00Cr17Ni14Mo2", 7.98}, {"06Cr25Ni20", 7.98},
      {"0Cr25Ni20", 7.98},    {"S31608", 7.98},        {"S31603", 7.98},
      {"S31008", 7.98},       {"SUS316", 7.98},        {"SUS316L", 7.98},
      {"SUS310S", 7.98}}},
    // GB/T 5231 copper: pure, oxygen-free and phosphorus-deoxidised.
    {kCopper,
     Suffix::kNone,
     {{"T1", 8.89},
      {"T2", 8.89},
      {"T3", 8.89},
      {"TU0", 8.89},
      {"TU1", 8.89},
      {"TU2", 8.89},
      {"TP1", 8.89},
      {"TP2", 8.89}}},
    // GB/T 5231 brass.
    {kBrass,
     Suffix::kNone,
     {{"H59", 8.4},
      {"H62", 8.43},
      {"H63", 8.43},
      {"H65", 8.47},
      {"H68", 8.5},
      {"H70", 8.53},
      {"H80", 8.66},
      {"H85", 8.75},
      {"H90", 8.8},
      {"H96", 8.85},
      {"HPb59-1", 8.5},
      {"HPb63-3", 8.5},
      {"HSn62-1", 8.45}}},
    // GB/T 1470 lead.
    {kLead, Suffix::kNone, {{"Pb1", 11.34}, {"Pb2", 11.34}, {"Pb3", 11.34}, {"Pb4", 11.34}}},
    // GB/T 3190 aluminium and wrought aluminium alloys, with the older names LY12 (2A12),
    // LF2 (5A02), LF21 (3A21), LD2 (6A02), LC4 (7A04) and L2 (1060).
    {kAluminium, Suffix::kTemper, {{"1050A", 2.71}, {"1060", 2.71}, {"1070", 2.71}, {"1100", 2.71},
                                   {"1200", 2.71},  {"2A12", 2.78}, {"2024", 2.78}, {"3003", 2.73},
                                   {"3A21", 2.73},  {"5052", 2.68}, {"5083", 2.66}, {"5A02", 2.68},
                                   {"5A03", 2.67},  {"5A05", 2.65}, {"5A06", 2.64}, {"6061", 2.7},
                                   {"6063", 2.69},  {"6082", 2.71}, {"6A02", 2.7},  {"7075", 2.81},
                                   {"7A04", 2.85},  {"LY12", 2.78}, {"LF2", 2.68},  {"LF21", 2.73},
                                   {"LD2", 2.7},    {"LC4", 2.85},  {"L2", 2.71}}},
};

// The window's materials as densities: what a pipe weighs at (PipeMaterial − 1), the
// factors of its material list × 10; and what a section other than a pipe named by the
// window's material weighs at, 0 for carbon steel and 7.93 (as 304) for austenitic
// stainless steel, which the window weighs as steel but for pipes.
constexpr double kWindowPipeDensities[] = {
    7.85, 7.85 * static_cast<double>(kStainlessAllowance), 8.9, 8.5, 11.34, 2.8};
constexpr double kMaterialNameDensities[] = {0.0, 7.93, 8.9, 8.5, 11.34, 2.8};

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

std::optional<Grade> gradeOf(std::string_view text) {
    if (const std::optional<int> material = materialByName(text)) {
        return Grade{*material, kMaterialNameDensities[*material - 1]};
    }
    for (const GradeGroup& group : kGradeGroups) {
        for (const GradeName& grade : group.grades) {
            if (text.size() >= grade.name.size() &&
                equalIgnoringAsciiCase(text.substr(0, grade.name.size()), grade.name) &&
                suffixAllowed(group.suffix, text.substr(grade.name.size()))) {
                return Grade{group.material, grade.density};
            }
        }
    }
    return std::nullopt;
}

double windowDensity(bool pipe, int material) {
    return pipe ? kWindowPipeDensities[material - 1] : kWindowPipeDensities[0];
}

}  // namespace metalweight::bom
