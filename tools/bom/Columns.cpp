/*
 * Turns a record that may be a cut list's header into a ColumnMap. Each trimmed cell is first
 * matched whole against every column's names; failing that, it is split into a name and a trailing
 * unit, and the unit must be one the column accepts. Cells that match no column are passed over.
 * Only the first duplicate column or bad unit is kept, and it is reported only once the record
 * proves to be a header.
 */
#include "tools/bom/Columns.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "tools/bom/CellText.h"

namespace metalweight::bom {
namespace {

// Which units a column's header may give.
enum class Units { kNone, kMillimetres, kLengths, kPieces, kDensity, kPrice };

// One entry per Column. Its units decide, through allows, which Unit a header may attach to that
// column.
struct ColumnNames {
    std::initializer_list<std::string_view> names;  // the first is the one messages use
    Units units;
};

// In Column order. Names are matched whole, ASCII letters in either case.
const std::array<ColumnNames, kColumnCount> kColumnNames = {{
    {{"类别", "category"}, Units::kNone},
    {{"材质", "材料", "牌号", "material", "grade"}, Units::kNone},
    {{"型号", "type"}, Units::kNone},
    {{"规格", "规格型号", "型号规格", "截面", "size"}, Units::kMillimetres},
    {{"尺寸1", "d1"}, Units::kMillimetres},
    {{"尺寸2", "d2"}, Units::kMillimetres},
    {{"尺寸3", "d3"}, Units::kMillimetres},
    {{"长度", "长", "L", "length"}, Units::kLengths},
    {{"宽度", "宽", "width"}, Units::kLengths},
    {{"数量", "件数", "根数", "块数", "qty", "quantity"}, Units::kPieces},
    {{"备注", "note"}, Units::kNone},
    {{"密度", "density"}, Units::kDensity},
    {{"单价", "price"}, Units::kPrice},
}};

struct UnitName {
    std::string_view name;
    Unit unit;
};
// Matched whole and ignoring ASCII case, so "MM" and "PCS" count, but "m" never matches "mm". The
// array's size must equal the number of entries listed.
constexpr std::array<UnitName, 17> kUnitNames = {{
    {"mm", Unit::kMillimetre},
    {"毫米", Unit::kMillimetre},
    {"m", Unit::kMetre},
    {"米", Unit::kMetre},
    {"件", Unit::kPieces},
    {"根", Unit::kPieces},
    {"块", Unit::kPieces},
    {"个", Unit::kPieces},
    {"pcs", Unit::kPieces},
    {"g/cm³", Unit::kGramsPerCm3},
    {"g/cm3", Unit::kGramsPerCm3},
    {"g/cm^3", Unit::kGramsPerCm3},
    {"元/吨", Unit::kYuanPerTonne},
    {"元/t", Unit::kYuanPerTonne},
    {"元/kg", Unit::kYuanPerKg},
    {"元/千克", Unit::kYuanPerKg},
    {"元/公斤", Unit::kYuanPerKg},
}};

// What a message lists as the units a column takes.
std::string_view unitsAllowed(Units units) {
    switch (units) {
        case Units::kNone:
            return "这一列不写单位";
        case Units::kMillimetres:
            return "单位只能是 mm 或 毫米";
        case Units::kLengths:
            return "单位写 mm、毫米、m 或 米";
        case Units::kPieces:
            return "单位写 件、根、块、个 或 pcs";
        case Units::kDensity:
            return "单位只能是 g/cm³";
        case Units::kPrice:
            return "单位写 元/吨 或 元/kg";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// Columns without units accept none, so "类别(mm)" is an error rather than a plain 类别 column.
bool allows(Units units, Unit unit) {
    switch (units) {
        case Units::kNone:
            return false;
        case Units::kMillimetres:
            return unit == Unit::kMillimetre;
        case Units::kLengths:
            return unit == Unit::kMillimetre || unit == Unit::kMetre;
        case Units::kPieces:
            return unit == Unit::kPieces;
        case Units::kDensity:
            return unit == Unit::kGramsPerCm3;
        case Units::kPrice:
            return unit == Unit::kYuanPerTonne || unit == Unit::kYuanPerKg;
    }
    return false;
}

// A header split into the column's name and the unit written after it: "长度(mm)",
// "长度（毫米）", "长度/mm", "长度 mm". No unit when the header has none of these forms.
struct HeaderText {
    std::string_view name;
    std::optional<std::string_view> unit;
};

// rfind takes the last opening bracket, and at > 0 requires a name before it. Full- and half-width
// brackets may be mixed. Example: "长度(mm)" is 10 bytes; at is 6, and inside is substr(7, 10 − 1 −
// 6 − 1 = 2), which is "mm". "长度()" gives an empty unit, which no UnitName matches.
HeaderText splitHeader(std::string_view text) {
    for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"(", ")"},
                                      {"（", "）"},
                                      {"(", "）"},
                                      {"（", ")"}}) {
        const std::size_t at = text.rfind(open);
        if (text.ends_with(close) && at != std::string_view::npos && at > 0) {
            const std::string_view inside =
                text.substr(at + open.size(), text.size() - close.size() - at - open.size());
            return {trimBlanks(text.substr(0, at)), trimBlanks(inside)};
        }
    }
    // "单价/元/kg", "单价 元/吨", "width / m": the name ends at the first slash or blank.
    if (const std::size_t at = text.find_first_of("/ "); at != std::string_view::npos && at > 0) {
        std::string_view unit = trimBlanks(text.substr(at + 1));
        if (text[at] == ' ' && unit.starts_with('/')) {
            unit = trimBlanks(unit.substr(1));
        }
        return {trimBlanks(text.substr(0, at)), unit};
    }
    return {text, std::nullopt};
}

// Returns the first column, in Column order, that has a matching name. "l" matches "L" because
// case is ignored.
std::optional<std::size_t> columnNamed(std::string_view name) {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const auto& names = kColumnNames[i].names;
        if (std::any_of(names.begin(), names.end(), [&](std::string_view known) {
                return equalIgnoringAsciiCase(name, known);
            })) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<Unit> unitNamed(std::string_view name) {
    for (const UnitName& unit : kUnitNames) {
        if (equalIgnoringAsciiCase(name, unit.name)) {
            return unit.unit;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ColumnMap> ColumnMap::fromHeader(std::span<const std::string> header,
                                               std::string& error) {
    ColumnMap map;
    map.positions_.fill(-1);
    map.width_ = header.size();
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        // Columns the header lacks still get a name for messages: the first, Chinese one.
        map.headers_[i] = *kColumnNames[i].names.begin();
    }
    std::string firstError;  // said only when the record is a header
    for (std::size_t position = 0; position < header.size(); ++position) {
        const std::string_view text = trimBlanks(header[position]);
        HeaderText split{text, std::nullopt};
        // The whole name is tried first. The split is used only when it finds a unit; otherwise
        // its name is just the unchanged text, which has already failed.
        std::optional<std::size_t> column = columnNamed(text);
        if (!column) {
            split = splitHeader(text);
            column = split.unit ? columnNamed(split.name) : std::nullopt;
        }
        if (!column) {
            continue;  // a column passed through: 序号, 名称, 单重, ...
        }
        const std::size_t i = *column;
        const ColumnNames& names = kColumnNames[i];
        // The later cell's position overwrites the earlier one, but the message stays on the first
        // problem found.
        if (map.positions_[i] >= 0 && firstError.empty()) {
            firstError = "表头有两个 \"" + std::string(*names.names.begin()) + "\" 列";
        }
        if (split.unit) {
            const std::optional<Unit> unit = unitNamed(*split.unit);
            // A rejected unit leaves units_ at kNone, but firstError makes the header fail anyway.
            if (unit && allows(names.units, *unit)) {
                map.units_[i] = *unit;
            } else if (firstError.empty()) {
                firstError = "列 \"" + std::string(text) + "\": 不认识单位 \"" +
                             std::string(*split.unit) + "\"；" +
                             std::string(unitsAllowed(names.units));
            }
        }
        map.positions_[i] = static_cast<int>(position);
        map.headers_[i] = text;
    }
    // A title above the list, such as "钢材清单", matches no column and is not a header. Any error
    // gathered from it is dropped, so reading can go on to the next record.
    const bool isHeader =
        map.position(Column::kCategory) >= 0 ||
        (map.position(Column::kSize) >= 0 &&
         (map.position(Column::kLength) >= 0 || map.position(Column::kQuantity) >= 0));
    if (!isHeader) {
        return std::nullopt;
    }
    // The error is returned only for records that qualify as headers. Such a record still gives
    // nothing, so the caller stops rather than taking a later record as the header.
    if (!firstError.empty()) {
        error = std::move(firstError);
        return std::nullopt;
    }
    return map;
}

}  // namespace metalweight::bom
