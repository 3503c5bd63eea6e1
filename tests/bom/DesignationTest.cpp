/*
 * Checks the designation parser on normalized text. Each case first goes through plainDesignation,
 * which folds look-alike symbols, full-width digits and spaces, and the result goes to
 * parseDesignation with the category the row claims. A good designation gives its dimensions as
 * text in field order. I-beams and channels written by model number give a height and a type
 * letter instead. A refusal sets error and leaves count at zero, and categoryOfDesignation works
 * on the same plain text to name a category from the symbol and the number of dimensions.
 */
#include "tools/bom/Designation.h"

#include <gtest/gtest.h>

namespace metalweight::bom {
namespace {

// One parse that must succeed with dimensions; dimensions holds the fields exactly as written, so
// ".5" and "20." come back unchanged rather than as numbers.
struct DimensionsCase {
    Category category;
    std::string_view text;
    std::vector<std::string_view> dimensions;
};

class DesignationDimensionsTest : public ::testing::TestWithParam<DimensionsCase> {};

TEST_P(DesignationDimensionsTest, GivesTheDimensionsInFieldOrder) {
    const std::string plain = plainDesignation(GetParam().text);
    // Parsing is always fed the output of plainDesignation, never the raw text; the look-alike
    // cases below pass only because that step runs first.
    const Designation designation = parseDesignation(GetParam().category, plain);
    // An empty error string is how the parser reports success.
    EXPECT_EQ(designation.error, "");
    // byModel false means the dimensions, not modelHeight, carry the result.
    EXPECT_FALSE(designation.byModel);
    // Only the first count entries are compared, so slots past count are not checked; "L63×63×6"
    // must come back as two entries, 63 and 6, with the repeated leg folded away.
    EXPECT_EQ(std::vector(designation.dimensions.begin(),
                          designation.dimensions.begin() + designation.count),
              GetParam().dimensions);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, DesignationDimensionsTest,
    ::testing::Values(
        DimensionsCase{kPipe, "φ57×3.5", {"57", "3.5"}},
        DimensionsCase{kPipe, " Φ 57 x 3.5 ", {"57", "3.5"}},
        DimensionsCase{kPipe, "∅57X3.5", {"57", "3.5"}},
        DimensionsCase{kPipe, "57*3.5", {"57", "3.5"}},
        DimensionsCase{kIBeam, "200×100×7", {"200", "100", "7"}},
        DimensionsCase{kChannel, "[140x60x8", {"140", "60", "8"}},
        DimensionsCase{kEqualAngle, "∠63×6", {"63", "6"}},
        DimensionsCase{kEqualAngle, "L63×63×6", {"63", "6"}},
        DimensionsCase{kUnequalAngle, "∠63×40×5", {"63", "40", "5"}},
        DimensionsCase{kFlatBar, "-50×5", {"50", "5"}},
        DimensionsCase{kFlatBar, "扁50×5", {"50", "5"}}, DimensionsCase{kRoundBar, "φ.5", {".5"}},
        DimensionsCase{kSquareBar, "□20", {"20"}}, DimensionsCase{kSquareBar, "方20.", {"20."}},
        DimensionsCase{kHexagonBar, "六角30", {"30"}},
        DimensionsCase{kHollowHexagonBar, "六角30×5", {"30", "5"}},
        DimensionsCase{kPlate, "δ10", {"10"}}, DimensionsCase{kWire, "φ2.8", {"2.8"}}));

// What Chinese input methods and CAD programs type for the same designations.
INSTANTIATE_TEST_SUITE_P(
    LookAlikes, DesignationDimensionsTest,
    ::testing::Values(
        DimensionsCase{kFlatBar, "—50×5", {"50", "5"}},   // em dash
        DimensionsCase{kFlatBar, "－50×5", {"50", "5"}},  // full-width hyphen
        DimensionsCase{kFlatBar, "–50✕5", {"50", "5"}},   // en dash, multiplication x
        DimensionsCase{kFlatBar, "−50×5", {"50", "5"}},   // minus sign
        DimensionsCase{kRoundBar, "Ø20", {"20"}}, DimensionsCase{kRoundBar, "ø20", {"20"}},
        DimensionsCase{kRoundBar, "ф20", {"20"}}, DimensionsCase{kRoundBar, "⌀20", {"20"}},
        DimensionsCase{kRoundBar, "ϕ20", {"20"}}, DimensionsCase{kRoundBar, "%%c20", {"20"}},
        DimensionsCase{kPipe, "φ57＊3.5", {"57", "3.5"}},
        DimensionsCase{kPipe, "Ф57Х3.5", {"57", "3.5"}},  // Cyrillic
        DimensionsCase{kPipe, "%%C57ｘ3．5", {"57", "3.5"}},
        DimensionsCase{kPipe, "φ５７×３.５", {"57", "3.5"}},
        DimensionsCase{kPipe, "φ57\u3000×\u30003.5", {"57", "3.5"}},  // ideographic spaces
        DimensionsCase{kPipe, "D57×3.5", {"57", "3.5"}},
        DimensionsCase{kEqualAngle, "∠50Ｘ5", {"50", "5"}},
        DimensionsCase{kEqualAngle, "∠50х5", {"50", "5"}},
        DimensionsCase{kEqualAngle, "∟50×5", {"50", "5"}},
        DimensionsCase{kEqualAngle, "Ｌ50×5", {"50", "5"}},
        DimensionsCase{kChannel, "［140×60×8", {"140", "60", "8"}},
        DimensionsCase{kPlate, "-10", {"10"}}, DimensionsCase{kPlate, "PL10", {"10"}},
        DimensionsCase{kPlate, "PL-10", {"10"}}, DimensionsCase{kPlate, "t10", {"10"}},
        DimensionsCase{kPlate, "t=10", {"10"}}, DimensionsCase{kPlate, "δ=10", {"10"}},
        DimensionsCase{kPlate, "δ＝1２", {"12"}}));

// height is the model number times ten: "I12.6" gives 126, "槽6.3" gives 63 and "[40c" gives 400;
// letter is the suffix with its case kept, or empty when none is written.
struct ModelCase {
    Category category;
    std::string_view text;
    int height;
    std::string_view letter;
};

class DesignationModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DesignationModelTest, GivesTheHeightAndTypeLetter) {
    const std::string plain = plainDesignation(GetParam().text);
    const Designation designation = parseDesignation(GetParam().category, plain);
    EXPECT_EQ(designation.error, "");
    // For a model-number designation byModel is set and the dimensions are not checked.
    EXPECT_TRUE(designation.byModel);
    EXPECT_EQ(designation.modelHeight, GetParam().height);
    EXPECT_EQ(designation.typeLetter, GetParam().letter);
}

// The full-width Ｉ and ［ cases reach the same results as their plain forms only after
// plainDesignation folds them.
INSTANTIATE_TEST_SUITE_P(
    ModelNumbers, DesignationModelTest,
    ::testing::Values(ModelCase{kIBeam, "I20a", 200, "a"}, ModelCase{kIBeam, "工20a", 200, "a"},
                      ModelCase{kIBeam, "I12.6", 126, ""}, ModelCase{kIBeam, "20B", 200, "B"},
                      ModelCase{kChannel, "[14b", 140, "b"}, ModelCase{kChannel, "槽6.3", 63, ""},
                      ModelCase{kChannel, "[40c", 400, "c"}, ModelCase{kIBeam, "Ｉ20a", 200, "a"},
                      ModelCase{kChannel, "［14b", 140, "b"}));

// Each text here is refused for the category it is paired with, though several are valid for
// another category or in another form.
TEST(DesignationTest, RejectsWhatIsNoDesignationOfTheCategory) {
    const std::pair<Category, std::string_view> cases[] = {
        {kPipe, "∠57×3.5"},         // another category's symbol
        {kPipe, "φ57"},             // one dimension short
        {kRoundBar, "φ20×5"},       // one too many
        {kEqualAngle, "∠63×40×5"},  // legs that differ
        {kIBeam, "200×100×7×9"},    // more than any designation gives
        {kEqualAngle, "∠63×63×6×6"},
        {kPlate, "δ"},        // nothing after the symbol
        {kPlate, "δ1,5"},     // decimal comma
        {kPlate, "δ1e3"},     // exponent
        {kPlate, "δ-5"},      // sign
        {kPipe, "φ57××3.5"},  // empty dimension
        {kIBeam, "I20d"},     // no such type letter
        {kIBeam, "I12.65"},   // model numbers have one decimal
        {kChannel, "I20a"},   // an I-beam symbol on a channel
        // Look-alikes make nothing else looser.
        {kPlate, "PL10×200"},  // a plate's width is a cell of its own
        {kPlate, "δ1。5"},     // the ideographic full stop is no decimal point
        {kPlate, "δ=-10"},
        {kRoundBar, "D20"},  // D is a pipe's
        {kPipe, "φ5 7×3.5"},
        {kFlatBar, "--50×5"},
    };
    for (const auto& [category, text] : cases) {
        const std::string plain = plainDesignation(text);
        const Designation designation = parseDesignation(category, plain);
        // The text is streamed into the message so a failing case names itself.
        EXPECT_NE(designation.error, "") << text;
        // count is zero for every refusal, whichever field caused it, so no partial dimensions
        // leak to the caller.
        EXPECT_EQ(designation.count, 0U) << text;
    }
}

// A designation without a category names one by its symbol and count of dimensions.
TEST(DesignationTest, NamesItsCategory) {
    // nullopt is expected when there is no symbol, or the symbol does not fit the count:
    // "φ57×3.5×2" has a pipe symbol but three dimensions, and "D20" has one dimension where D is
    // read only as a pipe.
    const std::pair<std::string_view, std::optional<Category>> cases[] = {
        {"I20a", kIBeam},
        {"工12.6", kIBeam},
        {"[14b", kChannel},
        {"槽6.3", kChannel},
        {"∠63×6", kEqualAngle},
        {"L63×63×6", kEqualAngle},  // both legs written
        {"∠63×40×5", kUnequalAngle},
        {"φ57×3.5", kPipe},
        {"D57×3.5", kPipe},
        {"Ø20", kRoundBar},  // a wire is written as a round bar
        {"-50×5", kFlatBar},
        {"扁50×5", kFlatBar},
        {"—10", kPlate},
        {"PL10", kPlate},
        {"δ10", kPlate},
        {"t=10", kPlate},
        {"□20", kSquareBar},
        {"方20", kSquareBar},
        {"六角30", kHexagonBar},
        {"六角30×5", kHollowHexagonBar},
        // No symbol, or none that fits the dimensions.
        {"200×100×7", std::nullopt},
        {"57×3.5", std::nullopt},
        {"φ57×3.5×2", std::nullopt},
        {"D20", std::nullopt},
        {"I20d", std::nullopt},
        {"∠63", std::nullopt},
        {"", std::nullopt},
    };
    // categoryOfDesignation is given plain text, as parseDesignation is, so look-alikes such as
    // "—10" resolve to the same category as "-10".
    for (const auto& [text, category] : cases) {
        EXPECT_EQ(categoryOfDesignation(plainDesignation(text)), category) << text;
    }
}

}  // namespace
}  // namespace metalweight::bom
