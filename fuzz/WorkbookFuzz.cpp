// The workbook reader on any bytes: as a whole archive (the central directory, inflating,
// the CRC and size checks, the workbook's parts and the worksheet's rows, then the list),
// and, since a changed byte rarely keeps an archive's CRC right, as the XML of a part
// read straight, so that the XML reader meets every input too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/bom/PieceReader.h"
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

// Every token of a part as text, or the reader's message.
std::string tokens(std::string_view text, std::size_t piece) {
    testing::PieceReader reader(text, piece);
    XmlReader xml(reader, "fuzz.xml");
    std::string all;
    try {
        for (XmlReader::Token token; (token = xml.next()) != XmlReader::Token::kDocumentEnd;) {
            all.append(std::to_string(static_cast<int>(token))).append(xml.name()).append("|");
            all.append(token == XmlReader::Token::kText ? xml.text() : "").append("|");
            all.append(xml.attribute("r").value_or("")).append("\n");
        }
    } catch (const InputError& error) {
        all.append(error.what());
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.starts_with("<")) {
        // The same tokens however the part's bytes arrive.
        if (tokens(bytes, 7) != tokens(bytes, bytes.size() + 1)) {
            std::abort();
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
