#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/bom/ZipReader.h"

// The small part of XML a workbook's parts use, pulled token by token from an entry as
// it inflates: elements with attributes, text, the five predefined entities and
// character references, comments, processing instructions and CDATA. A document type
// declaration, and so any other entity, is refused, never expanded.
namespace metalweight::bom {

class XmlReader {
  public:
    enum class Token { kStart, kEnd, kText, kDocumentEnd };

    // `where` names the part in messages ("清单.xlsx: xl/worksheets/sheet1.xml").
    XmlReader(ZipEntryReader& source, std::string where);

    // The next token. An empty element gives kStart, then kEnd.
    Token next();
    // The element's name without its namespace prefix (kStart, kEnd).
    [[nodiscard]] std::string_view name() const { return name_; }
    // An attribute of the element just started, by its name without prefix.
    [[nodiscard]] std::optional<std::string_view> attribute(std::string_view name) const;
    // The text just read, entities decoded (kText).
    [[nodiscard]] const std::string& text() const { return text_; }

  private:
    bool fill(std::size_t wanted);
    void readTag();
    [[noreturn]] void fail(std::string_view what) const;
    [[nodiscard]] std::string decode(std::string_view raw) const;

    ZipEntryReader& source_;
    std::string where_;
    std::string buffer_;
    std::size_t position_ = 0;
    bool sourceEnded_ = false;
    bool pendingEnd_ = false;
    std::string name_;
    std::string text_;
    std::vector<std::pair<std::string, std::string>> attributes_;
};

}  // namespace metalweight::bom
