// The workbook reader on any bytes: as a whole archive (the central directory, inflating,
// the CRC and size checks, the workbook's parts and the worksheet's rows, then the list),
// and, since a changed byte rarely keeps an archive's CRC right, as the XML of a part
// read straight, so that the XML reader meets every input too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/bom/CutList.h"
#include "tools/bom/InputText.h"
#include "tools/bom/Workbook.h"
#include "tools/bom/XmlReader.h"

namespace {

using namespace metalweight::bom;

std::FILE* sink() {
    static std::FILE* file = std::fopen("/dev/null", "wb");
    return file;
}

// A part's bytes handed out in small pieces, so tokens straddle the reader's refills.
class PieceReader final : public ZipEntryReader {
  public:
    explicit PieceReader(std::string_view text) : text_(text) {}
    std::size_t read(char* data, std::size_t size) override {
        const std::size_t take = std::min({size, text_.size(), std::size_t{7}});
        std::copy_n(text_.data(), take, data);
        text_.remove_prefix(take);
        return take;
    }

  private:
    std::string_view text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with("<")) {
        PieceReader piece(bytes);
        XmlReader xml(piece, "fuzz.xml");
        try {
            while (xml.next() != XmlReader::Token::kDocumentEnd) {
                if (xml.name().size() > size) {
                    std::abort();  // a name is part of the input
                }
            }
        } catch (const InputError&) {
        }
        return 0;
    }
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (in == nullptr) {
        return 0;
    }
    RunOptions options;
    options.format = size % 2 == 0 ? Format::kJson : Format::kXlsx;
    options.keepGoing = true;
    try {
        WorkbookReader workbook(in, "fuzz.xlsx", "");
        Output output(sink());
        const int status = runCutList(workbook, options, output, sink());
        if (status != kRunSucceeded && status != kRunHadBadRows && status != kRunFailed) {
            std::abort();
        }
    } catch (const InputError&) {
    }
    std::fclose(in);
    return 0;
}
