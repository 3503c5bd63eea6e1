#pragma once

#include <optional>
#include <string_view>

// The grade column: a pipe material as the window names it, or a grade as drawings write
// it ("Q235B", "20#", "304", "H62", "6061-T6"), each taken as the window's material.
namespace metalweight::bom {

// The window's material (PipeMaterial) that a grade or material name weighs as; nothing
// for a text that is neither.
std::optional<int> materialOfGrade(std::string_view text);

}  // namespace metalweight::bom
