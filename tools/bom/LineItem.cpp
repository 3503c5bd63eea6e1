/*
 * Turns one record of a cut list into a LineItem. Row first reads the cells against the ColumnMap.
 * readSection then works out the category, the choice and the three field texts, gets the unit
 * weight by running the calculator's recalculation on a fresh state, and scaleToDensity adjusts it
 * for the part's density. readItem derives length, width, quantity, weights, cost and the length
 * in tenths for cutting plans. LineItemReader::read first rejects stray cells beyond the header,
 * then reuses a section already read for the same deciding cells. Every bad cell comes back as a
 * RowError naming its column and text rather than being thrown.
 */
#include "tools/bom/LineItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/Choices.h"
#include "core/NumberText.h"
#include "core/Recalculation.h"
#include "presets/DimensionPresets.h"
#include "tools/bom/CellText.h"
#include "tools/bom/Designation.h"
#include "tools/bom/Grades.h"

namespace metalweight::bom {
namespace {

// The three dimension columns in field order, so index k here is field k of a Section.
constexpr std::array<Column, 3> kDimensionColumns = {Column::kDimension1, Column::kDimension2,
                                                     Column::kDimension3};
// The cells that decide a section. Two rows equal in all of them share one Section; length, width,
// quantity, price and note are read per row by readItem and stay out of the key.
constexpr std::array<Column, 8> kSectionColumns = {
    Column::kCategory,   Column::kMaterial,   Column::kType,       Column::kSize,
    Column::kDimension1, Column::kDimension2, Column::kDimension3, Column::kDensity};
// Past this many cached sections, each new section is read into the reader's section_ member and
// is not cached.
constexpr std::size_t kSectionsKept = 1024;

// A dimension cell without an "mm" after it and the blanks before that.
std::string_view withoutMillimetres(std::string_view cell) {
    // Only an all-lower or all-upper "mm" is taken off; the blanks before it are trimmed
    // afterwards, so "12 mm" gives "12".
    if (cell.ends_with("mm") || cell.ends_with("MM")) {
        cell.remove_suffix(2);
    }
    return trimBlanks(cell);
}

// Whether the k-th field (0-based) is one the category's formula uses.
bool fieldUsed(Category category, std::size_t k) {
    // An equal angle's field 0 is not counted as used, yet fromDimensionColumns still accepts and
    // stores a value there.
    if (category == kEqualAngle && k == 0) {
        return false;  // the model number
    }
    // valueCount is how many leading fields the formula reads; with a valueCount of 2, fields 0
    // and 1 are used and field 2 is not.
    return static_cast<int>(k) < catalogueRow(category).valueCount;
}

// The texts `text` gives for a range's elements, joined with "、" as a message lists them.
template <typename Range, typename Text>
std::string listOf(const Range& range, Text text) {
    std::string list;
    for (const auto& element : range) {
        list += list.empty() ? "" : "、";
        list += text(element);
    }
    return list;
}

// One record's cells read against the list's columns: the section they name, and the
// line item's length, width and quantity. A bad cell comes back as a RowError.
class Row {
  public:
    // Both the ColumnMap and the record are held by reference or view, so both must outlive the
    // Row.
    Row(const ColumnMap& columns, std::span<const std::string> record) : columns_(columns) {
        for (std::size_t i = 0; i < kColumnCount; ++i) {
            cells_[i] = columns.cell(record, static_cast<Column>(i));
        }
    }

    // The cells a section is worked out from, each ended by a byte UTF-8 text never holds.
    void sectionKey(std::string& key) const {
        // The key is rebuilt in the caller's string, which keeps its capacity from row to row.
        key.clear();
        for (const Column column : kSectionColumns) {
            key += cell(column);
            // The separator keeps cell boundaries distinct: "ab"+"c" and "a"+"bc" give different
            // keys.
            key += '\xFF';
        }
    }
    std::optional<RowError> readSection(Section& section) const;
    std::optional<RowError> readItem(LineItem& item) const;

  private:
    [[nodiscard]] std::string_view cell(Column column) const {
        return cells_[static_cast<std::size_t>(column)];
    }
    // The error's line is left 0 and its position is the column's place in the record.
    [[nodiscard]] RowError errorAt(Column column, std::string message) const {
        return {columns_.header(column), std::string(cell(column)), std::move(message), 0,
                columns_.position(column)};
    }
    std::optional<RowError> readChoice(Section& section, std::optional<int>& typeColumn) const;
    // The window's unit weight scaled to the part's own density: the density column's,
    // or a grade's that is not steel (pipes weigh in their material instead).
    std::optional<RowError> scaleToDensity(Section& section) const;
    std::optional<RowError> fromDesignation(Section& section, std::string_view plain,
                                            std::optional<int> typeColumn) const;
    std::optional<RowError> fromDimensionColumns(Section& section) const;
    // A length or width in m: a positive plain decimal in the column's unit, or `value`
    // kept when the cell is empty; false when it is neither.
    bool readMetres(Column column, double& value) const;
    [[nodiscard]] std::string_view unitText(Column column) const {
        return columns_.unit(column) == Unit::kMillimetre ? "mm" : "m";
    }

    const ColumnMap& columns_;
    std::array<std::string_view, kColumnCount> cells_;
};

std::optional<RowError> Row::readSection(Section& section) const {
    const std::string_view name = cell(Column::kCategory);
    // The designation is made plain first, because the category may have to be read from it.
    const std::string plain = plainDesignation(cell(Column::kSize));
    std::optional<Category> category;
    if (!name.empty()) {
        category = categoryByName(name);
        if (!category) {
            return errorAt(
                Column::kCategory,
                "不是已知的类别；类别是 " + listOf(kCatalogue, [](const CategoryInfo& row) {
                    return row.name;
                }) + "，或 pipe、i-beam、channel 等英文名");
        }
    } else if (plain.empty()) {
        // When the list has a category column the blank category is reported there; otherwise the
        // blank size is reported, since only the size could have named the category.
        return columns_.position(Column::kCategory) >= 0
                   ? errorAt(Column::kCategory, "类别不能为空")
                   : errorAt(Column::kSize, "规格不能为空：清单没有类别列，类别由规格看出");
    } else {
        category = categoryOfDesignation(plain);
        if (!category) {
            return errorAt(Column::kSize,
                           "看不出是哪类型材：规格要以 φ、I、[、∠、-、□、六角、δ 等符号开头，"
                           "或者写上类别");
        }
    }
    section.category = *category;
    std::optional<int> typeColumn;
    if (auto error = readChoice(section, typeColumn)) {
        return error;
    }
    // A non-empty size cell wins, and fromDesignation then requires the dimension columns to be
    // empty.
    const bool bySize = !plain.empty();
    if (auto error =
            bySize ? fromDesignation(section, plain, typeColumn) : fromDimensionColumns(section)) {
        return error;
    }
    CalculatorState state;
    // A category without a choice list has choice 0, yet selectCategory is given 1 for it.
    selectCategory(state, section.category, section.choice == 0 ? 1 : section.choice);
    // An empty result text means the window would show no weight for these fields.
    section.unitWeightText =
        recalculate(state, {section.fields[0], section.fields[1], section.fields[2]});
    if (section.unitWeightText.empty()) {
        // Why the window leaves the result empty: a used dimension that is not positive
        // or not finite (the recalculation has read them into the state), or no section.
        const std::array<double, 3> read = {state.dimension1, state.dimension2, state.dimension3};
        for (std::size_t k = 0; k < 3; ++k) {
            // `!(x > 0.0)` also catches NaN. A positive but infinite reading gets "尺寸太大"; zero,
            // negative and NaN readings get "尺寸必须大于 0".
            if (fieldUsed(section.category, k) && (!(read[k] > 0.0) || !std::isfinite(read[k]))) {
                // Dimensions taken from a size cell are blamed on that cell, not on the empty
                // dimension columns.
                const Column column = bySize ? Column::kSize : kDimensionColumns[k];
                return errorAt(column, read[k] > 0.0 ? "尺寸太大" : "尺寸必须大于 0");
            }
        }
        if (bySize) {
            return errorAt(Column::kSize, "这组尺寸没有截面，窗口不给出单重");
        }
        // No single cell is at fault here: the error lists every used dimension column and its
        // text, joined with "、", and keeps position -1.
        RowError error{"", "", "这组尺寸没有截面，窗口不给出单重"};
        for (std::size_t k = 0; k < 3; ++k) {
            if (fieldUsed(section.category, k)) {
                error.column += error.column.empty() ? "" : "、";
                error.column += columns_.header(kDimensionColumns[k]);
                error.text += error.text.empty() ? "" : "、";
                error.text += section.fields[k];
            }
        }
        return error;
    }
    // The unrounded weight comes from the state, while the text stays the window's own rounding.
    section.unitWeight = state.unitWeight;
    return scaleToDensity(section);
}

std::optional<RowError> Row::scaleToDensity(Section& section) const {
    // A density cell overrides the grade's density that readChoice set; it must lie between 0.5
    // and 25 g/cm³.
    if (const std::string_view text = cell(Column::kDensity); !text.empty()) {
        const std::optional<double> density = readPlainDecimal(text);
        if (!density || *density < 0.5 || *density > 25.0) {
            return errorAt(Column::kDensity,
                           "密度要写成 0.5 到 25 之间、只用 \".\" 作小数点的数，单位 g/cm³");
        }
        section.density = *density;
    }
    const double window = windowDensity(section.category == kPipe, section.choice);
    // A density of 0 means neither a density cell nor a grade gave one; a density exactly equal to
    // the window's also leaves the figure unscaled. Both cases store 0.
    if (section.density == 0.0 || section.density == window) {
        section.density = 0.0;  // the window's own figure
        return std::nullopt;
    }
    // Weight scales linearly with density: with a window density of 7.85 and a part density of
    // 2.7, a 10 kg/m section becomes about 3.44 kg/m.
    section.unitWeight = section.unitWeight * section.density / window;
    if (!std::isfinite(section.unitWeight)) {
        return errorAt(Column::kDensity, "重量超出了数的范围");
    }
    // The text is rewritten from the scaled weight so that it matches the number.
    section.unitWeightText = formatWeight(section.unitWeight);
    return std::nullopt;
}

std::optional<RowError> Row::readChoice(Section& section, std::optional<int>& typeColumn) const {
    const std::string_view material = cell(Column::kMaterial);
    const std::string_view type = cell(Column::kType);
    const Category category = section.category;
    // An empty material is carbon steel with density 0, so it never scales the weight.
    const std::optional<Grade> grade =
        material.empty() ? Grade{kCarbonSteel, 0.0} : gradeOf(material);
    if (!grade) {
        return errorAt(Column::kMaterial,
                       "不是已知的材质或牌号；材质是 " +
                           listOf(kMaterials, [](const Material& entry) { return entry.name; }) +
                           "，或 Q235B、20#、304、T2、H62、Pb1、6061 这样的牌号");
    }
    if (category == kPipe) {
        // A pipe's choice is its material and its density stays unset, so only a density cell
        // scales a pipe.
        section.choice = grade->material;  // a pipe weighs in the window's material
    } else {
        section.density = grade->density;
    }
    if (category == kIBeam || category == kChannel) {
        // I-beams and channels start with no letter. A type cell's letter replaces that and is
        // also returned, so fromDesignation can check it against a letter written in the size.
        section.choice = kNoLetter;
        if (!type.empty()) {
            typeColumn = modelTypeByLetter(type);
            if (!typeColumn) {
                return errorAt(Column::kType, "型号是空、a、b 或 c");
            }
            section.choice = *typeColumn;
        }
    } else if (!type.empty()) {
        return errorAt(Column::kType, "只有工字钢和槽钢有型号");
    }
    return std::nullopt;
}

std::optional<RowError> Row::fromDesignation(Section& section, std::string_view plain,
                                             std::optional<int> typeColumn) const {
    // A size and dimension columns are exclusive: any filled dimension column is an error.
    for (const Column column : kDimensionColumns) {
        if (!cell(column).empty()) {
            return errorAt(column, "已有规格，尺寸列要空着");
        }
    }
    const Category category = section.category;
    const Designation designation = parseDesignation(category, plain);
    if (!designation.error.empty()) {
        // When the text parses as another category's designation, the error names both categories,
        // not the parser's generic message.
        const std::optional<Category> named = categoryOfDesignation(plain);
        if (named && *named != category) {
            return errorAt(Column::kSize, "是" + std::string(catalogueRow(*named).name) +
                                              "的规格，和 \"" + columns_.header(Column::kCategory) +
                                              "\" 列的 \"" + std::string(cell(Column::kCategory)) +
                                              "\" 不同");
        }
        return errorAt(Column::kSize, designation.error);
    }
    if (!designation.byModel) {
        // An equal angle's measured dimensions start at field 1, because field 0 is its model
        // number.
        const std::size_t first = category == kEqualAngle ? 1 : 0;
        for (std::size_t k = 0; k < designation.count; ++k) {
            section.fields[first + k] = designation.dimensions[k];
        }
        return std::nullopt;
    }
    // A letter in the designation becomes the choice, after checking that it agrees with any type
    // column.
    if (!designation.typeLetter.empty()) {
        const int letter = *modelTypeByLetter(designation.typeLetter);
        if (typeColumn && *typeColumn != letter) {
            return errorAt(Column::kSize, "规格的型号字母和 \"" + columns_.header(Column::kType) +
                                              "\" 列的 \"" + std::string(cell(Column::kType)) +
                                              "\" 不同");
        }
        section.choice = letter;
    }
    // The model is found by exact equality between the parsed height and the preset table's first
    // list; the fields come from the three lists at that same index.
    const PresetRow* row = dimensionPresets(category, section.choice).row;
    for (std::size_t i = 0; i < row->list1.size(); ++i) {
        if (row->list1[i] == designation.modelHeight) {
            // What picking that height in the window puts into the three fields.
            section.fields = {presetText(row->list1[i]), presetText(row->list2[i]),
                              presetText(row->list3[i])};
            return std::nullopt;
        }
    }
    // The choice is 1-based into kModelTypes. An empty type name is written as "no model letter"
    // in the message.
    const std::string_view typeName = kModelTypes[section.choice - 1];
    return errorAt(Column::kSize,
                   std::string(catalogueRow(category).name) +
                       (typeName.empty() ? "（无型号字母）" : " " + std::string(typeName) + " 型") +
                       "没有 " + std::string(designation.modelText) + " 号；有 " +
                       // Model numbers as a drawing writes them: "10、12、12.6".
                       listOf(row->list1, [](double height) { return presetText(height / 10); }));
}

std::optional<RowError> Row::fromDimensionColumns(Section& section) const {
    const Category category = section.category;
    const int count = catalogueRow(category).valueCount;
    // Each column loses its "mm"; it is then checked for being used, allowed and numeric, and kept
    // as text.
    for (std::size_t k = 0; k < 3; ++k) {
        const Column column = kDimensionColumns[k];
        const std::string_view text = withoutMillimetres(cell(column));
        const bool modelNumber = category == kEqualAngle && k == 0;
        if (text.empty()) {
            if (fieldUsed(category, k)) {
                return errorAt(column,
                               columns_.position(Column::kSize) < 0 && columns_.position(column) < 0
                                   ? "没有这一列，也没有规格"
                                   : "尺寸不能为空（或填写规格）");
            }
            continue;
        }
        if (!fieldUsed(category, k) && !modelNumber) {
            return errorAt(column, std::string(catalogueRow(category).name) + "只有 " +
                                       std::to_string(count) + " 个尺寸");
        }
        if (!isPlainDecimal(text)) {
            return errorAt(column, "尺寸要写成只用 \".\" 作小数点的数，单位 mm");
        }
        // Only the text is stored. Zero and negative values pass here and are caught after
        // recalculation in readSection.
        section.fields[k] = text;
    }
    return std::nullopt;
}

// Precondition: item.section is set. Empty cells leave the defaults of 1 m length, 1 m plate width
// and quantity 1.
std::optional<RowError> Row::readItem(LineItem& item) const {
    item.length = 1.0;
    if (!readMetres(Column::kLength, item.length)) {
        return errorAt(Column::kLength, "长度要写成大于 0、只用 \".\" 作小数点的数，单位 " +
                                            std::string(unitText(Column::kLength)));
    }
    item.width.reset();
    if (item.section->category == kPlate) {
        item.width = 1.0;
        if (!readMetres(Column::kWidth, *item.width)) {
            return errorAt(Column::kWidth, "宽度要写成大于 0、只用 \".\" 作小数点的数，单位 " +
                                               std::string(unitText(Column::kWidth)));
        }
    } else if (!cell(Column::kWidth).empty()) {
        return errorAt(Column::kWidth, "只有钢板有宽度");
    }
    item.quantity = 1;
    if (const std::string_view quantity = cell(Column::kQuantity); !quantity.empty()) {
        const char* end = quantity.data() + quantity.size();
        // Out of range is checked first, so a huge number is reported as too large. A trailing
        // character leaves stop short of end, and "0" fails the `< 1` test.
        const auto [stop, status] = std::from_chars(quantity.data(), end, item.quantity);
        if (status == std::errc::result_out_of_range) {
            return errorAt(Column::kQuantity, "数量太大");
        }
        if (status != std::errc() || stop != end || quantity.front() == '-' || item.quantity < 1) {
            return errorAt(Column::kQuantity, "数量要写成不小于 1 的整数");
        }
    }
    item.pieceWeight = item.section->unitWeight * item.length;
    if (item.width) {
        item.pieceWeight = item.pieceWeight * *item.width;
    }
    item.totalWeight = item.pieceWeight * static_cast<double>(item.quantity);
    if (!std::isfinite(item.totalWeight)) {
        // The overflow is blamed on the quantity column when the list has one, otherwise on the
        // length.
        return errorAt(
            columns_.position(Column::kQuantity) >= 0 ? Column::kQuantity : Column::kLength,
            "重量超出了数的范围");
    }
    // note and grade are views into the record and are valid only while it lives.
    item.note = cell(Column::kNote);
    item.grade = cell(Column::kMaterial);
    item.lengthTenths = 0;
    // The tenths are taken from the cell text, not from the double, so they are exact. Any unit
    // other than mm counts as metres here.
    if (const std::string_view length = cell(Column::kLength); !length.empty()) {
        // A length too long to count in tenths is longer than any bar.
        item.lengthTenths =
            tenthsOfMillimetre(length, columns_.unit(Column::kLength) != Unit::kMillimetre)
                .value_or(std::numeric_limits<std::int64_t>::max());
    }
    item.cost.reset();
    item.pricePerTonne.reset();
    if (const std::string_view text = cell(Column::kPrice); !text.empty()) {
        // The price unit is yuan per kg, or per tonne otherwise. For example, 240 kg at 4500 元/吨
        // and 240 kg at 4.5 元/kg both cost 1080 元.
        const bool perKg = columns_.unit(Column::kPrice) == Unit::kYuanPerKg;
        const std::optional<double> price = readPlainDecimal(text);
        if (!price || !std::isfinite(*price)) {
            return errorAt(Column::kPrice,
                           std::string("单价要写成不小于 0、只用 \".\" 作小数点的数，单位 ") +
                               (perKg ? "元/kg" : "元/吨"));
        }
        item.cost = perKg ? item.totalWeight * *price : item.totalWeight / 1000.0 * *price;
        item.pricePerTonne = perKg ? *price * 1000.0 : *price;
        if (!std::isfinite(*item.cost)) {
            return errorAt(Column::kPrice, "金额超出了数的范围");
        }
    }
    return std::nullopt;
}

// An empty cell returns true and keeps the caller's default.
bool Row::readMetres(Column column, double& value) const {
    const std::string_view text = cell(column);
    if (text.empty()) {
        return true;
    }
    const std::optional<double> read = readPlainDecimal(text);
    if (!read || !(*read > 0.0) || !std::isfinite(*read)) {
        return false;
    }
    value = columns_.unit(column) == Unit::kMillimetre ? *read / 1000.0 : *read;
    // The final test catches a tiny millimetre value that becomes 0 after dividing by 1000.
    return value > 0.0;
}

}  // namespace

std::optional<std::int64_t> tenthsOfMillimetre(std::string_view text, bool metres) {
    if (!isPlainDecimal(text)) {
        return std::nullopt;
    }
    // The digits moved past the point: one place for millimetres, four for metres; any
    // digit still after it that is not 0 rounds the length up.
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::size_t shift = metres ? 4 : 1;
    std::int64_t tenths = 0;
    bool beyond = false;
    // For example, "1.23" in metres reads as 123, then is padded two places to 12300 tenths (1230
    // mm). "12.34" in mm keeps 123; the dropped 4 sets `beyond`, giving 124 tenths.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) {
            continue;
        }
        const int digit = text[i] - '0';
        const std::size_t place = i < point ? 0 : i - point;  // after the point: 1, 2, ...
        if (place > shift) {
            beyond = beyond || digit != 0;
            continue;
        }
        // Stopping above 10^14 before each ×10 keeps the int64 from overflowing.
        if (tenths > 100'000'000'000'000) {
            return std::nullopt;
        }
        tenths = tenths * 10 + digit;
    }
    // The loop starts at the number of digits written after the point and pads with zeros up to
    // `shift` places; text with no point gets `shift` zeros.
    for (std::size_t place = text.size() - std::min(point + 1, text.size()); place < shift;
         ++place) {
        if (tenths > 100'000'000'000'000) {
            return std::nullopt;
        }
        tenths *= 10;
    }
    return tenths + (beyond ? 1 : 0);
}

std::optional<std::string_view> choiceText(Category category, int choice) {
    if (choice == 0) {
        return std::nullopt;
    }
    // Choices are 1-based into the category's choice entries.
    return choiceEntries(category)[static_cast<std::size_t>(choice - 1)];
}

bool LineItemReader::read(std::span<const std::string> record, LineItem& item, RowError& error) {
    // A non-blank cell beyond the header's width is named by its 1-based column number, with its
    // 0-based position.
    for (std::size_t i = columns_.width(); i < record.size(); ++i) {
        if (!trimBlanks(record[i]).empty()) {
            error = {"第 " + std::to_string(i + 1) + " 列", record[i], "表头没有这一列", 0,
                     static_cast<int>(i)};
            return false;
        }
    }
    const Row row(columns_, record);
    row.sectionKey(key_);
    if (const auto known = sections_.find(key_); known != sections_.end()) {
        // Pointers into the map stay valid as it grows, because unordered_map never moves its
        // elements.
        item.section = &known->second;
    } else {
        // The section is reset so that no field set by an earlier uncached row carries over.
        section_ = Section();
        // A section that fails is not cached, so each repeat of the bad row reports again.
        if (auto failed = row.readSection(section_)) {
            error = std::move(*failed);
            return false;
        }
        item.section = &section_;
        if (sections_.size() < kSectionsKept) {
            // The cached entry is a copy of section_, and the item points at the copy.
            item.section = &sections_.emplace(key_, section_).first->second;
        }
    }
    // Item cells are read for every row, cached section or not.
    if (auto failed = row.readItem(item)) {
        error = std::move(*failed);
        return false;
    }
    return true;
}

}  // namespace metalweight::bom
