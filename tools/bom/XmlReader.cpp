/*
 * Pulls XML tokens from a zip entry through a sliding buffer. fill reads blocks from the source
 * after dropping bytes already consumed. next looks at position_ for text, a comment, a processing
 * instruction, CDATA or a tag, and readTag splits a tag into name_ and attributes_. decode turns
 * entity and character references in text and attribute values into UTF-8. Malformed input throws
 * InputError prefixed with where_. fill may move buffer_'s bytes, so positions kept across a read
 * are offsets from position_, never views. A self-closing tag sets pendingEnd_, and the next call
 * then returns kEnd without reading.
 */
#include "tools/bom/XmlReader.h"

#include <charconv>

#include "tools/bom/InputText.h"

namespace metalweight::bom {
namespace {

// A tag or a text longer than this is no workbook's: the part is refused.
constexpr std::size_t kLongestToken = std::size_t{64} << 20;
// The number of bytes asked of the source per read.
constexpr std::size_t kBlock = std::size_t{1} << 16;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// "x:row" gives "row"; a name without a colon is returned whole.
std::string_view withoutPrefix(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

XmlReader::XmlReader(ZipEntryReader& source, std::string where)
    : source_(source), where_(std::move(where)) {}

void XmlReader::fail(std::string_view what) const {
    throw InputError(where_ + ": " + std::string(what));
}

// Makes `wanted` bytes from the current position readable; false when the part ends first.
bool XmlReader::fill(std::size_t wanted) {
    // When more than kLongestToken unread bytes are already held and still not enough, the part is
    // refused, which bounds memory. Erasing consumed bytes first keeps the buffer at the unread
    // bytes plus one block. A read of 0 bytes is taken as the end of the source.
    while (buffer_.size() - position_ < wanted && !sourceEnded_) {
        if (buffer_.size() - position_ > kLongestToken) {
            fail("一个标记或一段文字太长");
        }
        buffer_.erase(0, position_);
        position_ = 0;
        const std::size_t had = buffer_.size();
        buffer_.resize(had + kBlock);
        const std::size_t got = source_.read(buffer_.data() + had, kBlock);
        buffer_.resize(had + got);
        sourceEnded_ = got == 0;
    }
    return buffer_.size() - position_ >= wanted;
}

// Returns the first attribute whose local name matches, so r:id matches "id". The view points into
// attributes_ and holds only until the next tag is read.
std::optional<std::string_view> XmlReader::attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes_) {
        if (withoutPrefix(key) == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string XmlReader::decode(std::string_view raw) const {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t amp = raw.find('&', at);
        // When no '&' is left, amp - at wraps around and substr clamps it, appending the rest.
        text.append(raw.substr(at, amp - at));
        if (amp == std::string_view::npos) {
            break;
        }
        const std::size_t semicolon = raw.find(';', amp);
        // A reference longer than 12 bytes from '&' to ';' is refused, as is an unterminated one.
        if (semicolon == std::string_view::npos || semicolon - amp > 12) {
            fail("有不认识的实体引用");
        }
        const std::string_view entity = raw.substr(amp + 1, semicolon - amp - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [entityName, character] : kNamed) {
            if (entity == entityName) {
                text += character;
                known = true;
            }
        }
        if (!known) {
            if (!entity.starts_with('#')) {
                fail("有不认识的实体引用 &" + std::string(entity) + ";");
            }
            // For example, "&#x41;" gives digits "41" in base 16, code 0x41, appended as 'A'.
            const bool hex = entity.starts_with("#x") || entity.starts_with("#X");
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto [end, status] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The whole digit run must parse. Zero, anything past U+10FFFF and UTF-16 surrogates
            // are refused, since none is a character UTF-8 can carry.
            if (digits.empty() || status != std::errc() || end != digits.data() + digits.size() ||
                code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                fail("有不认识的实体引用 &" + std::string(entity) + ";");
            }
            appendUtf8(text, code);
        }
        at = semicolon + 1;
    }
    return text;
}

XmlReader::Token XmlReader::next() {
    if (pendingEnd_) {
        pendingEnd_ = false;
        return Token::kEnd;
    }
    for (;;) {
        if (!fill(1)) {
            return Token::kDocumentEnd;
        }
        // Finds `what` from the current position, reading on as needed.
        auto find = [&](std::string_view what, std::size_t from) {
            for (;;) {
                const std::size_t found = buffer_.find(what, position_ + from);
                if (found != std::string::npos) {
                    return found;
                }
                // The search resumes overlapping by what.size() - 1 bytes, so a delimiter split
                // across blocks is still found. With "?>" and 100 unread bytes, it resumes at 99.
                from = buffer_.size() - position_;
                from = from >= what.size() ? from - what.size() + 1 : 0;
                // Asking for one byte more than is unread forces at least one more read, or
                // reports a part that ends inside the construct.
                if (!fill(buffer_.size() - position_ + 1)) {
                    fail("在标记中间结束了");
                }
            }
        };
        if (buffer_[position_] != '<') {
            // Text runs to the next '<' or to the end of the part.
            std::size_t end = buffer_.find('<', position_);
            while (end == std::string::npos && fill(buffer_.size() - position_ + 1)) {
                end = buffer_.find('<', position_);
            }
            end = end == std::string::npos ? buffer_.size() : end;
            text_ = decode(std::string_view(buffer_).substr(position_, end - position_));
            position_ = end;
            return Token::kText;
        }
        // Nine bytes are enough to recognise "<![CDATA[". The result is ignored: near the end of
        // the part, head is just shorter.
        fill(9);
        const std::string_view head = std::string_view(buffer_).substr(position_, 9);
        if (head.starts_with("<?")) {
            position_ = find("?>", 2) + 2;
        } else if (head.starts_with("<!--")) {
            position_ = find("-->", 4) + 3;
        } else if (head.starts_with("<![CDATA[")) {
            const std::size_t end = find("]]>", 9);
            // CDATA content is returned raw, with no entity decoding.
            text_ = buffer_.substr(position_ + 9, end - position_ - 9);
            position_ = end + 3;
            return Token::kText;
        } else if (head.starts_with("<!")) {
            // Any other "<!" construct is refused, so no entity is ever defined or expanded.
            fail("有文档类型声明（DOCTYPE），不读");
        } else {
            const bool closing = head.starts_with("</");  // before reading on moves the buffer
            readTag();
            return closing ? Token::kEnd : Token::kStart;
        }
    }
}

// A start or end tag at the current position: its name and attributes.
void XmlReader::readTag() {
    std::size_t offset = 1;  // from the position: reading on may move the buffer
    char quote = 0;
    for (;; ++offset) {
        if (position_ + offset >= buffer_.size() && !fill(offset + 1)) {
            fail("在标记中间结束了");
        }
        const char c = buffer_[position_ + offset];
        // A '>' inside a quoted attribute value does not end the tag.
        if (quote != 0) {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    // The tag text without its '<' and '>', taken before position_ moves past it.
    std::string_view tag = std::string_view(buffer_).substr(position_ + 1, offset - 1);
    position_ += offset + 1;
    const bool closing = tag.starts_with('/');
    // "<br/>" sets pendingEnd_, so next yields kStart now and kEnd on the following call.
    pendingEnd_ = !closing && tag.ends_with('/');
    // Strips a leading '/' from an end tag or a trailing '/' from an empty element.
    tag = tag.substr(closing ? 1 : 0, tag.size() - (closing ? 1 : 0) - (pendingEnd_ ? 1 : 0));
    std::size_t at = 0;
    while (at < tag.size() && !isBlank(tag[at])) {
        ++at;
    }
    name_ = withoutPrefix(tag.substr(0, at));
    attributes_.clear();
    while (at < tag.size()) {
        while (at < tag.size() && isBlank(tag[at])) {
            ++at;
        }
        const std::size_t equals = tag.find('=', at);
        // Checked after skipping blanks, so trailing blanks end the loop without an error.
        if (at >= tag.size()) {
            break;
        }
        if (equals == std::string_view::npos || equals + 1 >= tag.size()) {
            fail("标记的属性写得不对");
        }
        std::size_t open = equals + 1;
        while (open < tag.size() && isBlank(tag[open])) {
            ++open;
        }
        // A value must be quoted with ' or "; an unquoted value is refused.
        const char mark = open < tag.size() ? tag[open] : '\0';
        const std::size_t close =
            mark == '"' || mark == '\'' ? tag.find(mark, open + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            fail("标记的属性写得不对");
        }
        // The key is trimmed of blanks before '=', so `r = "1"` gives key "r".
        std::string_view key = tag.substr(at, equals - at);
        while (!key.empty() && isBlank(key.back())) {
            key.remove_suffix(1);
        }
        attributes_.emplace_back(key, decode(tag.substr(open + 1, close - open - 1)));
        at = close + 1;
    }
}

}  // namespace metalweight::bom
