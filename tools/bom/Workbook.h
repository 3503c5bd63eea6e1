#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/bom/CsvReader.h"
#include "tools/bom/XmlReader.h"
#include "tools/bom/ZipReader.h"

// A worksheet of an .xlsx or .xlsm workbook read as a cut list's records, as a stream:
// memory holds the shared strings and one row, whatever the count of rows.
namespace metalweight::bom {

class WorkbookReader final : public RecordSource {
  public:
    // Opens the workbook in `file`, which stays the caller's and is named `name` in
    // messages, at the worksheet named `sheet`, or the first visible one when `sheet` is
    // empty. A workbook that cannot be read throws InputError.
    WorkbookReader(std::FILE* file, std::string name, const std::string& sheet);

    // A row of the sheet: its cells by column, numbers as their shortest text, the
    // record's line the row number Excel shows.
    bool next(Record& record) override;
    // "清单.xlsx: 工作表 "清单" C7", or "… 第 7 行" for a whole row.
    [[nodiscard]] std::string where(long long line, int position) const override;

  private:
    [[noreturn]] void fail(const std::string& what) const;
    [[nodiscard]] std::string cellText(std::string_view type, const std::string& value,
                                       const std::string& inlineText) const;

    ZipArchive archive_;
    std::string name_;
    std::string sheetName_;
    std::string sheetPart_;
    std::vector<std::string> sharedStrings_;
    std::unique_ptr<ZipEntryReader> entry_;
    std::unique_ptr<XmlReader> xml_;
    long long lastRow_ = 0;
};

// The letters of a column from 0: A, Z, AA, XFD.
std::string columnLetters(int position);

// Whether a file named so, or beginning with these bytes, is a workbook rather than a
// text list.
bool isWorkbook(std::string_view name, std::string_view head);

// Why a file that begins as an OLE compound file cannot be read: an old .xls workbook,
// or one saved with a password.
std::string oleWorkbookMessage(std::string_view name, std::string_view head);

}  // namespace metalweight::bom
