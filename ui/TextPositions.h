#pragma once

#include <cstddef>
#include <string_view>

namespace metalweight {

// Where a character of a UTF-8 text is in the same text as the toolkits hold it, in
// UTF-16 code units, and back. Both stop at the text's end.

// The UTF-16 position of character `index` (a Unicode code point) of `text`.
int utf16Position(std::string_view text, int index);

// The byte offset in `text` of UTF-16 position `position`.
std::size_t utf8Offset(std::string_view text, int position);

}  // namespace metalweight
