#pragma once

#include <string>
#include <utility>
#include <vector>

namespace metalweight::bom {

// Decoded UTF-8 text, handed out in blocks of whole lines.
class TextSource {
  public:
    virtual ~TextSource() = default;
    // Appends the next block to `text`: whole lines, the last one possibly without its
    // line end at the end of the input. Returns false, appending nothing, at the end.
    virtual bool readBlock(std::string& text) = 0;
};

// One record of a comma- or tab-separated list (RFC 4180 quoting).
struct Record {
    long long line = 0;  // 1-based line of the input on which the record starts
    std::vector<std::string> cells;
    std::string error;  // why the record could not be read; its cells are then empty
};

// Where a cut list's records come from: a CSV text or a worksheet.
class RecordSource {
  public:
    virtual ~RecordSource() = default;
    // Reads the next record. Returns false at the end of the list. A record that cannot
    // be read comes back with `error` set; reading goes on after it.
    virtual bool next(Record& record) = 0;
    // The place a message names: the record's line, and the cell at `position` (from 0)
    // where the source can name a cell ("list.csv:7", "list.xlsx: 工作表 "清单" C7").
    [[nodiscard]] virtual std::string where(long long line, int position) const = 0;
};

// Reads records one by one from a text source; memory holds one block and one record.
// The delimiter is decided from the first line that has either: a tab when it has more
// tabs than commas, else a comma. Quoted cells may hold delimiters, line ends and doubled quotes;
// a CR before a line end is dropped.
class CsvReader final : public RecordSource {
  public:
    // `name` names the list in messages.
    explicit CsvReader(TextSource& source, std::string name = "-")
        : source_(source), name_(std::move(name)) {}

    // A record that breaks the quoting rules comes back with `error` set.
    bool next(Record& record) override;
    [[nodiscard]] std::string where(long long line, int /*position*/) const override {
        return line > 0 ? name_ + ":" + std::to_string(line) : name_;
    }

    [[nodiscard]] char delimiter() const { return delimiter_; }

  private:
    enum class Scan { kRecord, kBad, kNeedMore };
    // Reads the record at position_ into `record`, setting `end` after it, or says why
    // it cannot, or that its end is not in the buffer yet.
    Scan scan(Record& record, std::size_t& end, std::string& why);
    Scan quotedCell(std::size_t& at, std::string& cell, std::string& why);
    Scan plainCell(std::size_t& at, std::string& cell, std::string& why);
    bool more();
    void decideDelimiter();

    TextSource& source_;
    std::string name_;
    std::string buffer_;
    std::size_t position_ = 0;
    long long line_ = 1;
    std::size_t lineEnds_ = 0;  // the line ends the record being read takes
    std::size_t widest_ = 0;    // the most cells a record has had
    bool end_ = false;
    bool decided_ = false;
    char delimiter_ = ',';
};

}  // namespace metalweight::bom
