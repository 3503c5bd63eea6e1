/*
 * Writes a ZIP archive front to back. begin() writes a local header with zero CRC and sizes and
 * starts a raw deflate stream. operator<< gathers bytes in pending_, and deflatePending()
 * compresses them in 64 KiB blocks while counting the CRC and both sizes. end() finishes the
 * stream and writes a data descriptor, and finish() writes the central directory from entries_.
 * Calls go begin, <<, end for each entry, then finish once; offset_ counts every byte so each
 * header's offset is known.
 */
#include "tools/bom/ZipWriter.h"

#include <array>
#include <stdexcept>

namespace metalweight::bom {
namespace {

// Little-endian fields of the archive's records.
std::string field(std::uint64_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        // The guard keeps shifts below 64, which would be undefined; field(0, 12) thus writes
        // twelve zeros for fields left empty.
        text += static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFFU : 0);  // zeros past 8
    }
    return text;
}

// Needed version 2.0; a data descriptor follows each entry (bit 3); names are UTF-8 (bit 11).
const std::string kVersionAndFlags = field(20, 2) + field(0x0808, 2) + field(Z_DEFLATED, 2);
// 1980-01-01 00:00, the earliest time a ZIP archive can hold.
const std::string kTime = field(0, 2) + field(0x21, 2);

}  // namespace

ZipWriter::ZipWriter(Output& out) : out_(out) {}

ZipWriter::~ZipWriter() {
    deflateEnd(&stream_);
}

void ZipWriter::raw(std::string_view bytes) {
    out_ << bytes;
    offset_ += bytes.size();
}

void ZipWriter::begin(std::string name) {
    // CRC and sizes stay zero here. Flag bit 3 tells readers to take them from the descriptor
    // end() writes.
    entries_.push_back({std::move(name), 0, 0, 0, offset_});
    raw("PK\x03\x04" + kVersionAndFlags + kTime + field(0, 12) +
        field(entries_.back().name.size(), 2) + field(0, 2) + entries_.back().name);
    // Reset before every entry, since end() has already freed the previous stream.
    stream_ = z_stream{};
    if (deflateInit2(&stream_, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("压缩器无法启动");
    }
    crc_ = crc32(0, nullptr, 0);
    size_ = 0;
    compressedSize_ = 0;
}

void ZipWriter::deflatePending(int flush) {
    crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(pending_.data()),
                 static_cast<uInt>(pending_.size()));
    size_ += pending_.size();
    stream_.next_in = reinterpret_cast<Bytef*>(pending_.data());
    stream_.avail_in = static_cast<uInt>(pending_.size());
    std::array<char, kBlock> block{};
    do {
        stream_.next_out = reinterpret_cast<Bytef*>(block.data());
        stream_.avail_out = static_cast<uInt>(block.size());
        // Repeats while deflate fills the whole block, because more output may be waiting; with
        // Z_FINISH this drains the stream.
        deflate(&stream_, flush);
        const std::size_t got = block.size() - stream_.avail_out;
        compressedSize_ += got;
        raw(std::string_view(block.data(), got));
    } while (stream_.avail_out == 0);
    pending_.clear();
}

void ZipWriter::end() {
    deflatePending(Z_FINISH);
    deflateEnd(&stream_);
    stream_ = z_stream{};
    Written& entry = entries_.back();
    entry.crc = static_cast<std::uint32_t>(crc_);
    entry.compressedSize = compressedSize_;
    entry.size = size_;
    // The data descriptor carries the real CRC and sizes, in 4-byte fields.
    raw("PK\x07\x08" + field(entry.crc, 4) + field(entry.compressedSize, 4) + field(entry.size, 4));
}

// Each central record repeats the local header's version, flags and time, then the totals that
// end() recorded.
void ZipWriter::finish() {
    const std::uint64_t start = offset_;
    for (const Written& entry : entries_) {
        std::string record = "PK\x01\x02" + field(20, 2);
        record.append(kVersionAndFlags).append(kTime).append(field(entry.crc, 4));
        record.append(field(entry.compressedSize, 4)).append(field(entry.size, 4));
        record.append(field(entry.name.size(), 2)).append(field(0, 12));
        raw(record.append(field(entry.offset, 4)).append(entry.name));
    }
    // Disk numbers are zero. The entry count appears twice, for this disk and in all, followed by
    // the directory's size, its start and an empty comment.
    raw("PK\x05\x06" + field(0, 4) + field(entries_.size(), 2) + field(entries_.size(), 2) +
        field(offset_ - start, 4) + field(start, 4) + field(0, 2));
}

}  // namespace metalweight::bom
