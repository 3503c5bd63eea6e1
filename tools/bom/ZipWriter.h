#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bom/Output.h"

// A ZIP archive written as a stream, entry after entry, each deflated as it is written
// and followed by its sizes and CRC-32 (a data descriptor), so nothing is sought back.
// Every entry bears the same time, so the same report is the same bytes everywhere.
namespace metalweight::bom {

class ZipWriter {
  public:
    explicit ZipWriter(Output& out);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void begin(std::string name);
    ZipWriter& operator<<(std::string_view bytes) {
        pending_.append(bytes);
        if (pending_.size() >= kBlock) {
            deflatePending(Z_NO_FLUSH);
        }
        return *this;
    }
    void end();
    // The central directory, after the last entry.
    void finish();

  private:
    static constexpr std::size_t kBlock = 1 << 16;
    struct Written {
        std::string name;
        std::uint32_t crc;
        std::uint64_t compressedSize, size, offset;
    };
    void deflatePending(int flush);
    void raw(std::string_view bytes);

    Output& out_;
    z_stream stream_{};
    std::string pending_;
    std::vector<Written> entries_;
    std::uint64_t offset_ = 0;  // bytes written so far
    std::uint64_t size_ = 0;
    std::uint64_t compressedSize_ = 0;
    uLong crc_ = 0;
};

}  // namespace metalweight::bom
