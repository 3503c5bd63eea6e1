#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The entries of a ZIP archive (a workbook), read straight from the file: nothing is
// extracted to disk. Names and sizes come from the central directory, since archives
// written as a stream leave them out of the local headers; ZIP64 records are read where
// a writer put them. Every problem is an InputError naming the archive.
namespace metalweight::bom {

struct ZipEntry {
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint16_t flags = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeader = 0;
};

// One entry's bytes, inflated as they are read; its CRC-32 and size are checked when
// its end is reached.
class ZipEntryReader {
  public:
    virtual ~ZipEntryReader() = default;
    // Up to `size` bytes of the entry into `data`; 0 at its end.
    virtual std::size_t read(char* data, std::size_t size) = 0;
};

class ZipArchive {
  public:
    // Reads the central directory of the archive in `file`, which stays the caller's;
    // `name` names it in messages.
    ZipArchive(std::FILE* file, std::string name);

    // The entry of that name, or null.
    [[nodiscard]] const ZipEntry* find(std::string_view name) const;
    [[nodiscard]] std::unique_ptr<ZipEntryReader> open(const ZipEntry& entry) const;
    // The whole of a small entry (a workbook's parts but its sheets).
    [[nodiscard]] std::string contents(const ZipEntry& entry) const;

  private:
    std::FILE* file_;
    std::string name_;
    std::vector<ZipEntry> entries_;
};

// Whether the bytes a file begins with are those of a ZIP archive, or of an OLE compound
// file (an old .xls, or a workbook saved with a password).
bool startsLikeZip(std::string_view head);
bool startsLikeOle(std::string_view head);

}  // namespace metalweight::bom
