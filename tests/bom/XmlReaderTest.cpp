// A workbook's XML read token by token gives the same tokens however its bytes arrive
// from the archive: a tag, a text or a comment may straddle any refill.
#include "tools/bom/XmlReader.h"

#include <gtest/gtest.h>

#include "tests/bom/PieceReader.h"
#include "tools/bom/InputText.h"

namespace metalweight::bom {
namespace {

// Flattens each token into one string so whole runs compare at once. Texts become "text " plus the
// text; tags become "<" or "</" plus the name and the value of attribute r, empty when the tag has
// none. End tags therefore always read "r=". The archive entry hands the reader at most `piece`
// bytes per refill.
std::vector<std::string> tokens(std::string_view xml, std::size_t piece) {
    testing::PieceReader source(xml, piece);
    XmlReader reader(source, "test.xml");
    std::vector<std::string> all;
    for (XmlReader::Token token; (token = reader.next()) != XmlReader::Token::kDocumentEnd;) {
        all.push_back(token == XmlReader::Token::kText
                          ? "text " + reader.text()
                          : std::string(token == XmlReader::Token::kStart ? "<" : "</") +
                                std::string(reader.name()) +
                                " r=" + std::string(reader.attribute("r").value_or("")));
    }
    return all;
}

TEST(XmlReader, GivesTheSameTokensHoweverTheBytesArrive) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<x:sheetData xmlns:x=\"m\"><!-- a > comment -->"
        "<row r=\"7\"><c r=\"C7\" t='inlineStr' a=\"1 > "
        "0\"><is><t>&lt;长&amp;度&#x4E2D;&#20013;</t>"
        "</is></c><c/><![CDATA[<不是标记>]]></row></x:sheetData>";
    // A single refill of the whole document gives the reference tokens that every smaller piece
    // size must match.
    const std::vector<std::string> whole = tokens(xml, xml.size());
    // The declaration and the comment give no token, but the newline after the declaration does.
    // The x: prefix is not part of the name. The ">" inside the comment and inside the attribute
    // ends neither. Both character references decode to 中, CDATA comes through as plain text, and
    // <c/> gives a start and an end.
    const std::vector<std::string> expected = {
        "text \n", "<sheetData r=",   "<row r=7",        "<c r=C7",  "<is r=",
        "<t r=",   "text <长&度中中", "</t r=",          "</is r=",  "</c r=",
        "<c r=",   "</c r=",          "text <不是标记>", "</row r=", "</sheetData r="};
    EXPECT_EQ(whole, expected);
    // Piece sizes 1 to 19 put a refill inside every kind of token, down to single bytes of a
    // multibyte character.
    for (std::size_t piece = 1; piece < 20; ++piece) {
        EXPECT_EQ(tokens(xml, piece), whole) << "pieces of " << piece;
    }
}

TEST(XmlReader, RefusesDocumentTypesAndUnknownEntities) {
    for (const std::string_view xml :
         {"<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>", "<x>&a;</x>", "<x>&;</x>", "<x>&#0;</x>",
          "<x>&#xD800;</x>", "<x a=\"1></x>", "<x"}) {
        // With three-byte pieces each fault is met part-way through the document rather than all
        // in one buffer.
        EXPECT_THROW(tokens(xml, 3), InputError) << xml;
    }
}

}  // namespace
}  // namespace metalweight::bom
