#include "tools/bom/Designation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "tools/bom/CellText.h"
#include "tools/bom/Columns.h"
#include "tools/bom/InputText.h"

namespace metalweight::bom {
namespace {

struct Notation {
    std::initializer_list<std::string_view> symbols;  // longer ones before their prefixes
    std::size_t dimensions;                           // how many a designation gives
    std::string_view example;
};

// In category order (Category − 1), for designations in plain form.
const std::array<Notation, kCategoryCount> kNotations = {{
    {{"φ", "D"}, 2, "φ57×3.5"},
    {{"I", "工"}, 3, "I20a、工20a 或 200×100×7"},
    {{"[", "槽"}, 3, "[14b、槽14b 或 140×60×8"},
    {{"∠", "L"}, 2, "∠63×6"},
    {{"∠", "L"}, 3, "∠63×40×5"},
    {{"-", "扁"}, 2, "-50×5"},
    {{"φ"}, 1, "φ20"},
    {{"□", "方"}, 1, "□20"},
    {{"六角"}, 1, "六角20"},
    {{"六角"}, 2, "六角30×5"},
    {{"δ=", "δ", "PL-", "PL", "t=", "t", "-"}, 1, "δ10"},
    {{"φ"}, 1, "φ2.8"},
}};

const Notation& notationOf(Category category) {
    return kNotations[static_cast<std::size_t>(category - 1)];
}

struct LookAlike {
    char32_t code;
    std::string_view plain;
};

// What input methods, CAD programs and other scripts type for the symbols of a
// designation, by code point. Full-width digits and AutoCAD's %%c are handled apart.
constexpr std::array<LookAlike, 25> kLookAlikes = {{
    {0x00D8, "φ"},  // Ø
    {0x00F8, "φ"},  // ø
    {0x03A6, "φ"},  // Φ
    {0x03D5, "φ"},  // ϕ
    {0x0424, "φ"},  // Cyrillic Ф
    {0x0425, "×"},  // Cyrillic Х
    {0x0444, "φ"},  // Cyrillic ф
    {0x0445, "×"},  // Cyrillic х
    {0x2013, "-"},  // en dash
    {0x2014, "-"},  // em dash
    {0x2205, "φ"},  // ∅
    {0x2212, "-"},  // minus sign
    {0x221F, "∠"},  // ∟
    {0x2300, "φ"},  // ⌀
    {0x2715, "×"},  // ✕
    {0x3000, " "},  // ideographic space
    {0xFF0A, "×"},  // ＊
    {0xFF0D, "-"},  // －
    {0xFF0E, "."},  // ．
    {0xFF1D, "="},  // ＝
    {0xFF29, "I"},  // Ｉ
    {0xFF2C, "∠"},  // Ｌ
    {0xFF38, "×"},  // Ｘ
    {0xFF3B, "["},  // ［
    {0xFF58, "×"},  // ｘ
}};
static_assert(std::is_sorted(kLookAlikes.begin(), kLookAlikes.end(),
                             [](const LookAlike& a, const LookAlike& b) {
                                 return a.code < b.code;
                             }));

// The plain form of a character that stands for one, or nothing.
std::string_view plainFormOf(char32_t code) {
    if (code < kLookAlikes.front().code) {  // "×" among them
        return {};
    }
    if (code >= 0xFF10 && code <= 0xFF19) {  // full-width digits
        return std::string_view("0123456789").substr(code - 0xFF10, 1);
    }
    const auto* found = std::lower_bound(
        kLookAlikes.begin(), kLookAlikes.end(), code,
        [](const LookAlike& entry, char32_t wanted) { return entry.code < wanted; });
    return found != kLookAlikes.end() && found->code == code ? found->plain : std::string_view();
}

// The position and length of the first separator in `text` ("×", "x", "X" or "*"), or npos.
std::pair<std::size_t, std::size_t> findSeparator(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == 'x' || c == 'X' || c == '*') {
            return {at, 1};
        }
        if (text.substr(at).starts_with("×")) {
            return {at, std::string_view("×").size()};
        }
    }
    return {std::string_view::npos, 0};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A model number: at most three digits, then at most one decimal ("12.6"); the height
// in mm is ten times it.
bool readModel(std::string_view text, Designation& designation) {
    std::size_t at = 0;
    int height = 0;
    while (at < text.size() && isDigit(text[at]) && at < 3) {
        height = height * 10 + (text[at] - '0');
        ++at;
    }
    if (at == 0) {
        return false;
    }
    height *= 10;
    if (at < text.size() && text[at] == '.') {
        if (at + 1 >= text.size() || !isDigit(text[at + 1])) {
            return false;
        }
        height += text[at + 1] - '0';
        at += 2;
    }
    designation.modelText = text.substr(0, at);
    const std::string_view letter = text.substr(at);
    if (letter.size() > 1 || (letter.size() == 1 && std::string_view("abcABC").find(letter[0]) ==
                                                        std::string_view::npos)) {
        return false;
    }
    designation.modelHeight = height;
    designation.typeLetter = letter;
    designation.byModel = true;
    return true;
}

// Reads a designation of `category`; with `symbolRequired`, only one that begins with
// one of the category's symbols.
Designation parse(Category category, std::string_view text, bool symbolRequired) {
    const Notation& notation = notationOf(category);
    Designation designation;
    std::string_view rest = trimBlanks(text);
    bool symbol = false;
    for (const std::string_view written : notation.symbols) {
        if (rest.starts_with(written)) {
            rest = trimBlanks(rest.substr(written.size()));
            symbol = true;
            break;
        }
    }
    const bool beam = category == kIBeam || category == kChannel;
    if ((symbol || !symbolRequired) && beam &&
        findSeparator(rest).first == std::string_view::npos && readModel(rest, designation)) {
        return designation;
    }
    auto& dims = designation.dimensions;
    bool wellFormed = symbol || !symbolRequired;
    for (;;) {
        const auto [at, length] = findSeparator(rest);
        const std::string_view dimension = trimBlanks(rest.substr(0, at));
        wellFormed = wellFormed && designation.count < dims.size() && isPlainDecimal(dimension);
        if (wellFormed) {
            dims[designation.count++] = dimension;
        }
        if (at == std::string_view::npos) {
            break;
        }
        rest = rest.substr(at + length);
    }
    // An equal-leg angle may name its leg twice: ∠63×63×6.
    if (wellFormed && category == kEqualAngle && designation.count == 3 &&
        readPlainDecimal(dims[0]) == readPlainDecimal(dims[1])) {
        dims = {dims[1], dims[2]};
        designation.count = 2;
    }
    if (!wellFormed || designation.count != notation.dimensions) {
        designation.count = 0;
        designation.error = "不是" + std::string(catalogueRow(category).name) + "的规格写法（如 " +
                            std::string(notation.example) + "）";
    }
    return designation;
}

}  // namespace

std::string plainDesignation(std::string_view text) {
    std::string plain;
    std::size_t copied = 0;  // the text before this is in `plain`
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        std::string_view replacement;
        std::size_t length = 1;
        if (static_cast<unsigned char>(rest.front()) < 0x80) {
            if (rest.starts_with("%%c") || rest.starts_with("%%C")) {
                replacement = "φ";
                length = 3;
            }
        } else {
            const Utf8Character character = firstCharacter(rest);
            replacement = plainFormOf(character.code);
            length = character.length;
        }
        if (!replacement.empty()) {
            plain.append(text.substr(copied, at - copied)).append(replacement);
            copied = at + length;
        }
        at += length;
    }
    if (copied < text.size()) {
        plain.append(text.substr(copied));
    }
    return plain;
}

Designation parseDesignation(Category category, std::string_view text) {
    return parse(category, text, false);
}

std::optional<Category> categoryOfDesignation(std::string_view text) {
    // In catalogue order: where two categories share a symbol, the count of dimensions
    // tells them apart, and an equal-leg angle written ∠63×63×6 is found before the
    // unequal-leg one. A wire reads as a round bar.
    for (const CategoryInfo& row : kCatalogue) {
        if (row.key != kWire && parse(row.key, text, true).error.empty()) {
            return row.key;
        }
    }
    return std::nullopt;
}

}  // namespace metalweight::bom
