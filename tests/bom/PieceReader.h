#pragma once

#include <algorithm>
#include <string_view>

#include "tools/bom/ZipReader.h"

namespace metalweight::bom::testing {

// A part's bytes handed out `piece` at a time, as an entry of an archive, so that a
// reader's tokens straddle its refills.
class PieceReader final : public ZipEntryReader {
  public:
    PieceReader(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
    std::size_t read(char* data, std::size_t size) override {
        const std::size_t take = std::min({size, text_.size(), piece_});
        std::copy_n(text_.data(), take, data);
        text_.remove_prefix(take);
        return take;
    }

  private:
    std::string_view text_;
    std::size_t piece_;
};

}  // namespace metalweight::bom::testing
