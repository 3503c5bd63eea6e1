#pragma once

#include <optional>
#include <string_view>

// The grade column: a pipe material as the window names it, or a grade as drawings write
// it ("Q235B", "20#", "304", "H62", "6061-T6"), each taken as the window's material and,
// where it is not steel, with its own density.
namespace metalweight::bom {

struct Grade {
    int material;  // PipeMaterial: what a pipe in this grade weighs as in the window
    // g/cm³: what a section other than a pipe weighs at, scaled from the window's steel
    // figure; 0 for carbon and low-alloy steels, which weigh as the window weighs them.
    double density;
};

// The grade or material name `text` names; nothing for a text that is neither.
std::optional<Grade> gradeOf(std::string_view text);

// The density the window weighs a section at, in g/cm³: 7.85 for steel; for a pipe its
// material's density factor × 10, as the decimal it stands for (8.9 for copper), and
// 7.85 × the window's 1.5 % allowance (1.015 in single precision) for austenitic
// stainless steel.
double windowDensity(bool pipe, int material);

}  // namespace metalweight::bom
