/*
 * Reads the rows of one worksheet of an .xlsx archive as a stream, without holding the sheet
 * whole. The constructor follows the package's relationship files from the root to the workbook
 * part, and from there to the worksheets and shared strings. It then picks the sheet, reads every
 * shared string into memory, and opens the sheet's XML. next pulls tokens until a row ends and
 * hands back that row's cells as text. Errors carry the file, sheet and place through fail and
 * where. Helper functions tell workbooks apart by name or first bytes, and word messages for old
 * or encrypted ones.
 */
#include "tools/bom/Workbook.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "tools/bom/CellText.h"
#include "tools/bom/InputText.h"
#include "tools/bom/Output.h"

namespace metalweight::bom {
namespace {

constexpr long long kLastRow = 1048576;  // XFD1048576, the last cell of a sheet
// Column XFD is the 16384th.
constexpr int kColumns = 16384;

using Visit = std::function<void(XmlReader&, XmlReader::Token)>;

// Every token of a part, or nothing when the workbook has no such part.
bool visitPart(const ZipArchive& archive, const std::string& where, const std::string& path,
               const Visit& visit) {
    // A missing part is reported by returning false, so each caller chooses between a default and
    // an error.
    const ZipEntry* entry = archive.find(path);
    if (entry == nullptr) {
        return false;
    }
    const std::unique_ptr<ZipEntryReader> reader = archive.open(*entry);
    XmlReader xml(*reader, where + ": " + path);
    // The callback gets each token in document order, up to the end of the part.
    for (XmlReader::Token token; (token = xml.next()) != XmlReader::Token::kDocumentEnd;) {
        visit(xml, token);
    }
    return true;
}

// A relationship's target as a path in the archive: from the root when it begins with
// "/", else from the folder of the part it belongs to.
std::string resolve(std::string_view part, std::string_view target) {
    if (target.starts_with('/')) {
        return std::string(target.substr(1));
    }
    // A relative target hangs off the part's folder: for part "xl/workbook.xml",
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    const std::size_t slash = part.rfind('/');
    std::string path(slash == std::string_view::npos ? "" : part.substr(0, slash + 1));
    // Each "../" drops the folder's last level: from "xl/worksheets/", "../media/a.png" gives
    // "xl/media/a.png". Climbing above the root leaves an empty folder, not an error.
    while (target.starts_with("../")) {
        target.remove_prefix(3);
        // Searching from size() - 2 skips the folder's own trailing slash, so the slash found is
        // the one before it.
        const std::size_t up = path.empty() ? std::string::npos : path.rfind('/', path.size() - 2);
        path.erase(up == std::string::npos ? 0 : up + 1);
    }
    return path + std::string(target);
}

struct Relationship {
    std::string id;
    std::string type;  // the last part of its type: "worksheet", "sharedStrings"
    std::string target;
};

std::vector<Relationship> relationships(const ZipArchive& archive, const std::string& where,
                                        const std::string& part) {
    const std::size_t slash = part.rfind('/');
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels", and those of the
    // root (part "") are in "_rels/.rels". A part with no relationship file gives an empty list.
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    std::vector<Relationship> found;
    visitPart(archive, where, folder + "_rels/" + file + ".rels",
              [&](XmlReader& xml, XmlReader::Token token) {
                  if (token == XmlReader::Token::kStart && xml.name() == "Relationship") {
                      const std::string_view type = xml.attribute("Type").value_or("");
                      found.push_back({std::string(xml.attribute("Id").value_or("")),
                                       std::string(type.substr(type.rfind('/') + 1)),
                                       resolve(part, xml.attribute("Target").value_or(""))});
                  }
              });
    return found;
}

// Excel writes characters XML cannot hold as _xHHHH_, and an underscore before such a
// pattern as _x005F_.
std::string withEscapesDecoded(const std::string& text) {
    // Text with no "_x" cannot hold an escape and is returned as it is.
    if (text.find("_x") == std::string::npos) {
        return text;
    }
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        unsigned code = 0;
        // An escape needs "_x", exactly four hexadecimal digits that from_chars consumes
        // completely, and a closing underscore. "_x000D_" is then one character, code 13; anything
        // else is copied one byte at a time.
        const bool escape =
            text.compare(at, 2, "_x") == 0 && at + 7 <= text.size() && text[at + 6] == '_' &&
            std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16).ptr ==
                text.data() + at + 6;
        if (!escape) {
            plain += text[at++];
            continue;
        }
        unsigned low = 0;
        // A high surrogate followed by a low one is a single character: "_xD83D__xDE00_" joins
        // into U+1F600, and the second escape's seven characters are skipped as well.
        if (code >= 0xD800 && code <= 0xDBFF && text.compare(at + 7, 2, "_x") == 0 &&
            at + 14 <= text.size() && text[at + 13] == '_' &&
            std::from_chars(text.data() + at + 9, text.data() + at + 13, low, 16).ptr ==
                text.data() + at + 13 &&
            low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 7;
        }
        // A lone surrogate becomes the replacement character.
        appendUtf8(plain, code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : code);
        at += 7;
    }
    return plain;
}

// A cell reference's column from 0, and its row; -1 for a column past XFD.
std::pair<int, long long> cellReference(std::string_view reference) {
    int column = 0;
    std::size_t at = 0;
    // The letters count in base 26 with no zero digit: "AB" is 1·26+2 = 28, which is column 27
    // counting from 0. The loop stops as soon as the count passes 16384, so a long run of letters
    // cannot overflow.
    for (; at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z'; ++at) {
        column = column * 26 + (reference[at] - 'A' + 1);
        if (column > kColumns) {
            return {-1, 0};
        }
    }
    long long row = 0;
    // The row is the digits after the letters; if none parse, it stays 0.
    std::from_chars(reference.data() + at, reference.data() + reference.size(), row);
    // A reference with no letters gives -1, the same as one past XFD.
    return {at == 0 ? -1 : column - 1, row};
}

}  // namespace

std::string columnLetters(int position) {
    std::string letters;
    // This is the inverse of cellReference: position 27 gives n 28, which yields "B"; n then
    // becomes 1, which yields "A", so the result is "AB".
    for (int n = position + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

bool isWorkbook(std::string_view name, std::string_view head) {
    // Any one of these tests is enough, so a file whose first bytes look like a zip or OLE file is
    // treated as a workbook whatever its name.
    return endsWithIgnoringAsciiCase(name, ".xlsx") || endsWithIgnoringAsciiCase(name, ".xlsm") ||
           endsWithIgnoringAsciiCase(name, ".xls") || startsLikeZip(head) || startsLikeOle(head);
}

std::string oleWorkbookMessage(std::string_view name, std::string_view head) {
    // An encrypted workbook keeps its encryption description in a stream of that name.
    const std::string_view encrypted("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    // The stream name is matched as 28 bytes, each letter followed by a zero byte, and only within
    // the bytes passed as `head`.
    if (head.find(encrypted) != std::string_view::npos) {
        return std::string(name) + ": 工作簿加了密码：请在 Excel 或 WPS 里去掉密码再保存";
    }
    return std::string(name) +
           ": 是旧的 .xls 工作簿（或加了密码）：请在 Excel 或 WPS 里另存为 .xlsx 或 CSV";
}

WorkbookReader::WorkbookReader(std::FILE* file, std::string name, const std::string& sheet)
    : archive_(file, name), name_(std::move(name)) {
    // When the root relationships name no officeDocument, the usual workbook path is used.
    std::string workbook = "xl/workbook.xml";
    for (const Relationship& relationship : relationships(archive_, name_, "")) {
        if (relationship.type == "officeDocument") {
            workbook = relationship.target;
        }
    }
    const std::vector<Relationship> parts = relationships(archive_, name_, workbook);
    // An empty id matches any relationship of the type; the shared strings lookup relies on this.
    auto target = [&](std::string_view id, std::string_view type) -> std::string {
        for (const Relationship& relationship : parts) {
            if ((id.empty() || relationship.id == id) && relationship.type == type) {
                return relationship.target;
            }
        }
        return {};
    };
    std::vector<std::string> names;
    const bool found =
        visitPart(archive_, name_, workbook, [&](XmlReader& xml, XmlReader::Token token) {
            if (token != XmlReader::Token::kStart || xml.name() != "sheet") {
                return;
            }
            const std::string sheetName(xml.attribute("name").value_or(""));
            // A sheet without an id attribute is looked up as "-". A sheet whose id leads to no
            // worksheet relationship is passed over and left out of the names.
            const std::string part = target(xml.attribute("id").value_or("-"), "worksheet");
            if (part.empty()) {
                return;  // a chart sheet
            }
            names.push_back(sheetName);
            const bool visible = xml.attribute("state").value_or("visible") == "visible";
            // With no sheet asked for, the first visible worksheet is taken, so hidden ones are
            // skipped. With a name, the first exact match is taken even if it is hidden. Every
            // worksheet's name is still kept for the error message.
            if (sheetPart_.empty() && (sheet.empty() ? visible : sheetName == sheet)) {
                sheetName_ = sheetName;
                sheetPart_ = part;
            }
        });
    if (!found) {
        throw InputError(name_ + ": 不是 .xlsx 工作簿（找不到 " + workbook + "）");
    }
    if (sheetPart_.empty()) {
        std::string list;
        for (const std::string& known : names) {
            list += (list.empty() ? "\"" : "、\"") + known + "\"";
        }
        // The list of names is given only when a particular sheet was asked for and the workbook
        // does have worksheets.
        throw InputError(names.empty() || sheet.empty()
                             ? name_ + ": 工作簿里没有可读的工作表"
                             : name_ + ": 没有叫 \"" + sheet + "\" 的工作表；有 " + list);
    }
    // All shared strings are read before any row, since a cell names its string only by index.
    const std::string strings = target("", "sharedStrings");
    std::string current;
    int depth = 0;     // inside <si>
    int phonetic = 0;  // inside <rPh>, whose text is a reading aid, not the cell's
    bool inText = false;
    visitPart(
        archive_, name_, strings.empty() ? "xl/sharedStrings.xml" : strings,
        [&](XmlReader& xml, XmlReader::Token token) {
            const std::string_view element = xml.name();
            if (token == XmlReader::Token::kStart) {
                depth += element == "si" ? 1 : 0;
                phonetic += element == "rPh" ? 1 : 0;
                // Any element's start resets inText, so only text directly inside a <t> counts; in
                // rich text, each run's <t> adds its piece to current.
                inText = element == "t";
            } else if (token == XmlReader::Token::kEnd) {
                inText = false;
                phonetic -= element == "rPh" ? 1 : 0;
                if (element == "si") {
                    --depth;
                    // One entry is pushed for each </si>, even an empty one, so list positions
                    // stay aligned with the numbers in "s" cells.
                    sharedStrings_.push_back(withEscapesDecoded(current));
                    current.clear();
                }
            } else if (token == XmlReader::Token::kText && inText && depth > 0 && phonetic == 0) {
                current += xml.text();
            }
        });
    // The sheet part can be named in the relationships yet missing from the archive.
    const ZipEntry* entry = archive_.find(sheetPart_);
    if (entry == nullptr) {
        fail("找不到工作表的内容 " + sheetPart_);
    }
    entry_ = archive_.open(*entry);
    // xml_ reads from entry_, so both are kept as members for as long as rows are read.
    xml_ = std::make_unique<XmlReader>(*entry_, name_ + ": " + sheetPart_);
}

void WorkbookReader::fail(const std::string& what) const {
    throw InputError(name_ + ": 工作表 \"" + sheetName_ + "\": " + what);
}

std::string WorkbookReader::where(long long line, int position) const {
    std::string place = name_ + ": 工作表 \"" + sheetName_ + "\"";
    if (line > 0 && position >= 0) {
        place.append(" ").append(columnLetters(position)).append(std::to_string(line));
    } else if (line > 0) {
        place.append(" 第 ").append(std::to_string(line)).append(" 行");
    }
    return place;
}

std::string WorkbookReader::cellText(std::string_view type, const std::string& value,
                                     const std::string& inlineText) const {
    if (type == "s") {
        std::size_t index = 0;
        const auto [end, status] =
            std::from_chars(value.data(), value.data() + value.size(), index);
        // The index must be all digits and within the list; anything else stops the read with the
        // cell's sheet named.
        if (status != std::errc() || end != value.data() + value.size() ||
            index >= sharedStrings_.size()) {
            fail("共享字符串的编号 " + value + " 不存在");
        }
        return sharedStrings_[index];
    }
    if (type == "inlineStr") {
        return withEscapesDecoded(inlineText);
    }
    if (type == "b") {
        // A boolean cell reads "TRUE" only for the value "1"; any other value reads "FALSE".
        return value == "1" ? "TRUE" : "FALSE";
    }
    if (type == "str" || type == "e" || type == "d") {
        return withEscapesDecoded(value);
    }
    // A number: the double Excel stores, as its shortest text.
    double number = 0.0;
    const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
    // A value that does not parse fully as a double, such as text in a number cell, is returned
    // unchanged.
    if (value.empty() || status != std::errc() || end != value.data() + value.size()) {
        return value;
    }
    return numberText(number);
}

bool WorkbookReader::next(Record& record) {
    // xml_ is reset when the sheet ends, so later calls return false at once.
    if (!xml_) {
        return false;
    }
    record.cells.clear();
    record.error.clear();
    long long row = 0;
    // Each call reads exactly one row, so this starts at 0 for every row. A cell without a
    // reference sits one column right of the cell before it, and the first such cell goes in
    // column A.
    int column = 0;  // where a cell without a reference goes
    int cellColumn = 0;
    std::string type;
    std::string value;
    std::string inlineText;
    std::optional<std::string> formula;  // a formula's text, when the cell has one
    bool hasValue = false;
    int phonetic = 0;
    enum class In { kNothing, kValue, kText, kFormula } in = In::kNothing;
    for (;;) {
        const XmlReader::Token token = xml_->next();
        const std::string_view element = xml_->name();
        if (token == XmlReader::Token::kDocumentEnd) {
            xml_.reset();
            return false;
        }
        if (token == XmlReader::Token::kText) {
            if (in == In::kValue) {
                value += xml_->text();
                // Whitespace-only text still counts; only a <v> that left value empty keeps the
                // cell valueless.
                hasValue = !value.empty();
            } else if (in == In::kFormula) {
                *formula += xml_->text();
            } else if (in == In::kText && phonetic == 0) {
                inlineText += xml_->text();
            }
            continue;
        }
        if (token == XmlReader::Token::kEnd) {
            in = In::kNothing;
            phonetic -= element == "rPh" ? 1 : 0;
            // Cells that are not inside a row are dropped.
            if (element == "c" && row > 0) {
                // Each cell goes to its column's index, and the gaps are filled with empty text: a
                // row holding only C5 gives three cells, the first two empty.
                if (static_cast<std::size_t>(cellColumn) >= record.cells.size()) {
                    record.cells.resize(static_cast<std::size_t>(cellColumn) + 1);
                }
                // A formula never calculated (as some programs save them) is no value: its
                // text, which no column reads as a number, stands in for it.
                record.cells[static_cast<std::size_t>(cellColumn)] =
                    formula && !hasValue ? "=" + *formula : cellText(type, value, inlineText);
                hasValue = false;
                column = cellColumn + 1;
            } else if (element == "row") {
                // record.line is the sheet's own row number, not a count of rows read, so skipped
                // empty rows do not shift what messages point at.
                record.line = row;
                if (record.cells.empty()) {
                    record.cells.emplace_back();  // a row of no cells reads as a blank line
                }
                return true;
            } else if (element == "sheetData") {
                xml_.reset();
                return false;
            }
            continue;
        }
        if (element == "row") {
            const std::string_view number = xml_->attribute("r").value_or("");
            // A row without r follows the last row. A non-numeric r leaves the value from_chars
            // failed on, which also follows the last row. Any row must lie below every earlier one
            // and be at most 1048576.
            row = lastRow_ + 1;
            if (!number.empty()) {
                std::from_chars(number.data(), number.data() + number.size(), row);
            }
            if (row <= lastRow_ || row > kLastRow) {
                fail("行号 " + std::string(number) + " 不对（超出 1048576，或比前一行小）");
            }
            lastRow_ = row;
        } else if (element == "c") {
            type = xml_->attribute("t").value_or("n");
            value.clear();
            inlineText.clear();
            formula.reset();
            // An inline string counts as a value even when empty, so it is never taken for a
            // formula that was never calculated.
            hasValue = type == "inlineStr";
            cellColumn = column;
            if (const std::optional<std::string_view> reference = xml_->attribute("r")) {
                // A reference sets the column. Its row part is checked only against the sheet's
                // last row, not against the number of the row it sits in.
                cellColumn = cellReference(*reference).first;
                if (cellColumn < 0 || cellReference(*reference).second > kLastRow) {
                    fail("单元格引用 " + std::string(*reference) + " 超出了 XFD1048576");
                }
            }
            if (cellColumn >= kColumns) {
                fail("单元格超出了 XFD 列");
            }
        } else if (element == "v") {
            in = In::kValue;
        } else if (element == "f") {
            in = In::kFormula;
            // Even an empty <f/> marks the cell as having a formula; with no value, that cell
            // reads as "=" alone.
            formula.emplace();
        } else if (element == "t") {
            in = In::kText;
        } else if (element == "rPh") {
            // A counter, rather than a flag, tracks <rPh>, so that its reading text stays out of
            // inline strings.
            ++phonetic;
        }
    }
}

}  // namespace metalweight::bom
