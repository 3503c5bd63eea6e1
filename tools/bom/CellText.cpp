/*
 * Reads a list's cell text into the program's choices. A category or material matches either its
 * own name exactly or an ASCII key in any case, and a model letter matches in any case. The key
 * arrays are indexed in step with kCatalogue and kMaterials, so their orders must agree. Numbers
 * are accepted only as plain digits with at most one point.
 */
#include "tools/bom/CellText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "core/Choices.h"

namespace metalweight::bom {
namespace {

// Keys in category order (Category − 1).
constexpr std::array<std::string_view, kCategoryCount> kCategoryKeys = {
    "pipe",  "i-beam", "channel", "equal-angle",    "unequal-angle", "flat",
    "round", "square", "hexagon", "hollow-hexagon", "plate",         "wire",
};

// Keys in material order (PipeMaterial − 1).
constexpr std::array<std::string_view, std::size(kMaterials)> kMaterialKeys = {
    "carbon-steel", "stainless-steel", "copper", "brass", "lead", "aluminium",
};

}  // namespace

// The four-iterator std::equal also requires equal lengths. Only A to Z are lowered, by adding 32;
// every other byte, UTF-8 included, must match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

// For example, "LIST.XLSX" ends with ".xlsx", and a suffix longer than the text never matches.
bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           equalIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

std::optional<Category> categoryByName(std::string_view name) {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // "I-Beam" matches the key "i-beam"; the result is the catalogue entry's own key, not the
        // index.
        if (name == kCatalogue[i].name || equalIgnoringAsciiCase(name, kCategoryKeys[i])) {
            return kCatalogue[i].key;
        }
    }
    return std::nullopt;
}

std::optional<int> materialByName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kMaterials); ++i) {
        if (name == kMaterials[i].name || equalIgnoringAsciiCase(name, kMaterialKeys[i])) {
            // The result is 1-based: "Copper", the third key, gives 3.
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

std::optional<int> modelTypeByLetter(std::string_view letter) {
    for (std::size_t i = 0; i < std::size(kModelTypes); ++i) {
        if (equalIgnoringAsciiCase(letter, kModelTypes[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

// There can be no sign, comma, exponent or blank. "6.5", ".5" and "5." pass, while "6,5", "." and
// "" fail.
bool isPlainDecimal(std::string_view text) {
    const auto digits =
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == text.size();
}

std::optional<double> readPlainDecimal(std::string_view text) {
    if (!isPlainDecimal(text)) {
        return std::nullopt;
    }
    double value = 0.0;
    // from_chars reads independently of the locale, so the point is always the decimal separator,
    // whatever the system's settings.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace metalweight::bom
