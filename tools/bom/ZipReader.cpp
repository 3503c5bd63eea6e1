/*
 * Reads a ZIP archive in place from an open FILE. The constructor finds the
 * end-of-central-directory record in the file's tail and follows a ZIP64 locator when there is
 * one. It then parses every central directory record into entries_. open() checks an entry's
 * flags, method and sizes against the bomb limits, and reads its local header only to learn where
 * the data starts. It returns an EntryReader that pulls packed bytes in 64 KiB chunks, inflating
 * deflated ones with raw zlib, and checks a running CRC-32 and byte count against the directory.
 * contents() drains such a reader into a string.
 */
#include "tools/bom/ZipReader.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "tools/bom/InputText.h"

namespace metalweight::bom {
namespace {

// An entry larger than this, or one that inflates more than this many times its packed
// size beyond a few megabytes, is refused as an archive bomb: no cut list comes near.
constexpr std::uint64_t kLargestEntry = std::uint64_t{1} << 30;
// With kRatioCheckedFrom, open() refuses an entry over 16 MiB whose size divided by 1000 exceeds
// its packed size: 20 MiB packed into 20 KiB gives 20971 > 20480 and is refused.
constexpr std::uint64_t kLargestRatio = 1000;
constexpr std::uint64_t kRatioCheckedFrom = std::uint64_t{16} << 20;
// Cap on the entry count the directory declares, checked before any record is parsed.
constexpr std::size_t kMostEntries = 100000;

// Reads `count` bytes at `at` as a little-endian unsigned value, walking from the last byte back
// so the first byte ends lowest: bytes 0x34 0x12 give 0x1234. Callers keep at + count within
// `bytes` and count at most 8.
std::uint64_t little(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Uses 64-bit offsets on both platforms so positions past 2 GiB can be reached; true on success.
bool seekTo(std::FILE* file, std::uint64_t offset) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// Leaves the file positioned at its end. A failed seek or tell gives 0, which the constructor then
// rejects as an archive with no end record.
std::uint64_t fileSize(std::FILE* file) {
#ifdef _WIN32
    const bool ended = _fseeki64(file, 0, SEEK_END) == 0;
    const long long size = ended ? _ftelli64(file) : -1;
#else
    const bool ended = fseeko(file, 0, SEEK_END) == 0;
    const off_t size = ended ? ftello(file) : -1;
#endif
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

// `count` bytes at `offset`, or fewer when the file ends first.
std::string readAt(std::FILE* file, std::uint64_t offset, std::size_t count) {
    // Sized to `count` first so fread can write into it. A failed seek returns empty, and a short
    // read shrinks the string to what was read, so callers detect a short result by its size.
    std::string bytes(count, '\0');
    if (!seekTo(file, offset)) {
        return {};
    }
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    return bytes;
}

// Streams one entry's data. packedLeft_ counts packed bytes not yet read from the file, and input_
// holds the current chunk. stream_.next_in/avail_in mark the unconsumed part of that chunk, for
// stored entries too, which copy from that window instead of inflating.
class EntryReader final : public ZipEntryReader {
  public:
    EntryReader(std::FILE* file, const ZipEntry& entry, std::uint64_t dataStart, std::string where)
        : file_(file), entry_(entry), position_(dataStart), where_(std::move(where)) {
        // Negative window bits select raw deflate, since ZIP entry data has no zlib header or
        // trailer. Stored entries never touch zlib, which is why the destructor calls inflateEnd
        // only for deflated ones.
        if (entry.method == Z_DEFLATED && inflateInit2(&stream_, -MAX_WBITS) != Z_OK) {
            fail("解压缩器无法启动");
        }
    }
    ~EntryReader() override {
        if (entry_.method == Z_DEFLATED) {
            inflateEnd(&stream_);
        }
    }
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    std::size_t read(char* data, std::size_t size) override {
        std::size_t got = 0;
        while (got < size && !ended_) {
            // input_ starts empty, so the first pass always refills; after that a refill happens
            // each time the chunk is used up.
            if (input_.empty() || stream_.avail_in == 0) {
                refill();
            }
            if (entry_.method == 0) {
                // Copies as much of the chunk as fits. The entry ends once no packed bytes remain
                // and the chunk is drained; a stored entry of packed size 0 ends on the first
                // pass.
                const std::size_t take = std::min<std::size_t>(size - got, stream_.avail_in);
                std::copy_n(reinterpret_cast<char*>(stream_.next_in), take, data + got);
                stream_.next_in += take;
                stream_.avail_in -= static_cast<uInt>(take);
                got += take;
                ended_ = packedLeft_ == 0 && stream_.avail_in == 0;
            } else {
                // Inflates into the caller's buffer after what is already there. got can be
                // recomputed from avail_out because avail_out was set to size - got.
                stream_.next_out = reinterpret_cast<Bytef*>(data + got);
                stream_.avail_out = static_cast<uInt>(size - got);
                const int status = inflate(&stream_, Z_NO_FLUSH);
                got = size - stream_.avail_out;
                if (status == Z_STREAM_END) {
                    ended_ = true;
                } else if (status != Z_OK && status != Z_BUF_ERROR) {
                    fail("压缩数据已损坏");
                } else if (status == Z_BUF_ERROR && stream_.avail_in == 0 && packedLeft_ == 0) {
                    fail("压缩数据不完整");
                }
            }
        }
        // The CRC and count cover each call's whole output. The size check runs on every call, so
        // an entry that inflates past its listed size is stopped at once rather than at its end.
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(got));
        produced_ += got;
        if (produced_ > entry_.size) {
            fail("解压后比目录里写的大");
        }
        // At the end, the output must match both the size and the CRC-32 given in the central
        // directory.
        if (ended_ && (produced_ != entry_.size || crc_ != entry_.crc)) {
            fail(produced_ != entry_.size ? "解压后的大小和目录里写的不同" : "CRC 校验不对");
        }
        return got;
    }

  private:
    // Reads up to 64 KiB more packed data at position_. With none left, a stored entry is ended. A
    // deflated one gets avail_in 0 so inflate can still flush output it holds, and a later
    // Z_BUF_ERROR reports truncation.
    void refill() {
        const std::size_t take =
            static_cast<std::size_t>(std::min<std::uint64_t>(packedLeft_, 1 << 16));
        if (take == 0) {
            if (entry_.method == 0) {
                ended_ = true;
                return;
            }
            stream_.avail_in = 0;
            return;
        }
        input_ = readAt(file_, position_, take);
        // fail throws, so position_ and packedLeft_ are never advanced past bytes that were not
        // read.
        if (input_.size() != take) {
            fail("文件在压缩数据中间结束了");
        }
        position_ += take;
        packedLeft_ -= take;
        stream_.next_in = reinterpret_cast<Bytef*>(input_.data());
        stream_.avail_in = static_cast<uInt>(input_.size());
    }
    [[noreturn]] void fail(std::string_view what) const {
        throw InputError(where_ + ": 工作簿已损坏：" + entry_.name + " " + std::string(what));
    }

    std::FILE* file_;
    ZipEntry entry_;
    std::uint64_t position_;
    // Initialised from entry_, which is declared above it and so is already copied when this runs.
    std::uint64_t packedLeft_ = entry_.compressedSize;
    std::string where_;
    std::string input_;
    z_stream stream_{};
    std::uint64_t produced_ = 0;
    // crc32 of no bytes gives the starting value for a running CRC.
    uLong crc_ = crc32(0, nullptr, 0);
    bool ended_ = false;
};

}  // namespace

// An archive begins with a local file header, or with the end record alone when it holds no
// entries.
bool startsLikeZip(std::string_view head) {
    return head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06");
}

bool startsLikeOle(std::string_view head) {
    return head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

ZipArchive::ZipArchive(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {
    const std::uint64_t size = fileSize(file);
    // The end of central directory record, within the last 64 KiB and its own 22 bytes.
    const std::uint64_t tailStart = size > 65557 ? size - 65557 : 0;
    // The end record is 22 bytes plus a comment of at most 65535, so it lies within the last 65557
    // bytes: a 100000-byte file is searched from offset 34443.
    const std::string tail = readAt(file, tailStart, static_cast<std::size_t>(size - tailStart));
    const std::size_t end = tail.rfind("PK\x05\x06");
    if (end == std::string::npos || end + 22 > tail.size()) {
        throw InputError(name_ + ": 不是 ZIP 压缩包，不是 .xlsx 工作簿");
    }
    // In the end record, the entry total is at 10, the directory size at 12 and the directory
    // offset at 16.
    std::uint64_t count = little(tail, end + 10, 2);
    std::uint64_t directorySize = little(tail, end + 12, 4);
    std::uint64_t directoryStart = little(tail, end + 16, 4);
    // ZIP64: a locator just before the record points to a larger record.
    if (end >= 20 && tail.compare(end - 20, 4, "PK\x06\x07") == 0) {
        // The 20-byte locator before the end record holds the ZIP64 record's offset at byte 8.
        // That 56-byte record holds the entry count at 32, directory size at 40 and offset at 48.
        const std::string record = readAt(file, little(tail, end - 20 + 8, 8), 56);
        if (record.size() < 56 || !record.starts_with("PK\x06\x06")) {
            throw InputError(name_ + ": 工作簿已损坏：ZIP64 目录找不到");
        }
        count = little(record, 32, 8);
        directorySize = little(record, 40, 8);
        directoryStart = little(record, 48, 8);
    }
    // Checked before the directory is read, so a corrupt count or size cannot drive a huge
    // allocation; the directory is capped at 64 MiB.
    if (count > kMostEntries || directoryStart + directorySize > size ||
        directorySize > (std::uint64_t{64} << 20)) {
        throw InputError(name_ + ": 工作簿已损坏：目录不对");
    }
    const std::string directory =
        readAt(file, directoryStart, static_cast<std::size_t>(directorySize));
    std::size_t at = 0;
    // Each central record is 46 fixed bytes followed by the name, extra field and comment; `at`
    // advances by their sum.
    for (std::uint64_t i = 0; i < count; ++i) {
        if (at + 46 > directory.size() || directory.compare(at, 4, "PK\x01\x02") != 0) {
            throw InputError(name_ + ": 工作簿已损坏：目录不对");
        }
        ZipEntry entry;
        entry.flags = static_cast<std::uint16_t>(little(directory, at + 8, 2));
        entry.method = static_cast<std::uint16_t>(little(directory, at + 10, 2));
        entry.crc = static_cast<std::uint32_t>(little(directory, at + 16, 4));
        entry.compressedSize = little(directory, at + 20, 4);
        entry.size = little(directory, at + 24, 4);
        const std::size_t nameLength = little(directory, at + 28, 2);
        const std::size_t extraLength = little(directory, at + 30, 2);
        const std::size_t commentLength = little(directory, at + 32, 2);
        entry.localHeader = little(directory, at + 42, 4);
        if (at + 46 + nameLength + extraLength + commentLength > directory.size()) {
            throw InputError(name_ + ": 工作簿已损坏：目录不对");
        }
        entry.name = directory.substr(at + 46, nameLength);
        // ZIP64 extra field: the 8-byte values of those given as 0xFFFFFFFF, in order.
        const std::string_view extra =
            std::string_view(directory).substr(at + 46 + nameLength, extraLength);
        // Walks the extra field's id/length blocks and uses only id 1. Its values come in the
        // order size, packed size, header offset, but only for fields equal to 0xFFFFFFFF, so
        // `field` advances only when one is taken. When only the header offset is 0xFFFFFFFF, it
        // takes the block's first 8 bytes.
        for (std::size_t e = 0; e + 4 <= extra.size();) {
            const std::uint64_t id = little(extra, e, 2);
            const std::size_t length = little(extra, e + 2, 2);
            if (id == 1) {
                std::size_t field = e + 4;
                for (std::uint64_t* value :
                     {&entry.size, &entry.compressedSize, &entry.localHeader}) {
                    if (*value == 0xFFFFFFFFU && field + 8 <= e + 4 + length &&
                        field + 8 <= extra.size()) {
                        *value = little(extra, field, 8);
                        field += 8;
                    }
                }
            }
            e += 4 + length;
        }
        entries_.push_back(std::move(entry));
        at += 46 + nameLength + extraLength + commentLength;
    }
}

// Linear search by exact name; with duplicate names, the first in directory order is returned.
const ZipEntry* ZipArchive::find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const ZipEntry& entry) { return entry.name == name; });
    return found == entries_.end() ? nullptr : &*found;
}

std::unique_ptr<ZipEntryReader> ZipArchive::open(const ZipEntry& entry) const {
    const std::string where = name_ + ": 工作簿已损坏：" + entry.name;
    // Bit 0 of the general purpose flags marks an encrypted entry.
    if ((entry.flags & 1U) != 0) {
        throw InputError(name_ + ": 工作簿加了密码，请先去掉密码再存一次");
    }
    if (entry.method != 0 && entry.method != Z_DEFLATED) {
        throw InputError(where + " 的压缩方式不认识");
    }
    // Decided from the directory's sizes alone, before any data is read.
    if (entry.size > kLargestEntry ||
        (entry.size > kRatioCheckedFrom && entry.size / kLargestRatio > entry.compressedSize)) {
        throw InputError(name_ + ": " + entry.name +
                         " 解压后太大或压缩比异常（疑似压缩炸弹），不读");
    }
    // Only the local header's name and extra lengths, at 26 and 28, are used, because they may
    // differ from the central record's. The CRC and sizes stay those of the directory.
    const std::string header = readAt(file_, entry.localHeader, 30);
    if (header.size() < 30 || !header.starts_with("PK\x03\x04")) {
        throw InputError(where + " 的本地文件头找不到");
    }
    const std::uint64_t dataStart =
        entry.localHeader + 30 + little(header, 26, 2) + little(header, 28, 2);
    // Given name_ rather than `where`, because the reader's fail() adds the corrupt-workbook text
    // and entry name itself.
    return std::make_unique<EntryReader>(file_, entry, dataStart, name_);
}

std::string ZipArchive::contents(const ZipEntry& entry) const {
    const std::unique_ptr<ZipEntryReader> reader = open(entry);
    std::string text;
    std::array<char, 1 << 16> block{};
    // read() returns less than asked only once the entry has ended, so a 0 here means every end
    // check has passed.
    while (const std::size_t got = reader->read(block.data(), block.size())) {
        text.append(block.data(), got);
    }
    return text;
}

}  // namespace metalweight::bom
