#include "ui/TextPositions.h"

namespace metalweight {
namespace {

// The bytes of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    return lead >= 0xF0U ? 4 : lead >= 0xE0U ? 3 : lead >= 0xC0U ? 2 : 1;
}

}  // namespace

int utf16Position(std::string_view text, int index) {
    int position = 0;
    for (std::size_t offset = 0; index > 0 && offset < text.size(); --index) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[offset]));
        position += length == 4 ? 2 : 1;  // beyond the first plane: a surrogate pair
        offset += length;
    }
    return position;
}

std::size_t utf8Offset(std::string_view text, int position) {
    std::size_t offset = 0;
    while (position > 0 && offset < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[offset]));
        position -= length == 4 ? 2 : 1;
        offset += length;
    }
    return offset < text.size() ? offset : text.size();
}

}  // namespace metalweight
