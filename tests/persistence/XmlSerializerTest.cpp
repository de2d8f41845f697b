// The XML form of the saved game: the exact layout written, and what the reader accepts or refuses.
#include "persistence/XmlSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "persistence/SaveFileError.h"

namespace {

using persistence_test::Fixture;
using volley::ItemSaveData;
using volley::LevelData;
using volley::PoolID;
using volley::SaveFileError;
using volley::XmlSerializer;

// Starts from a default LevelData, so an element missing from the text shows up as that field's
// default. An exception from Deserialize is not caught here and fails the calling test.
LevelData Read(const std::string& text) {
    LevelData record;
    XmlSerializer::Deserialize(text, record);
    return record;
}

/// The text of a file with the usual declaration and root around `body`.
std::string Document(const std::string& body) {
    // The body goes in raw, without escaping. The damaged inputs rely on this to put unbalanced or
    // repeated tags inside the root.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelData>" + body + "</LevelData>";
}

// Fixture reads in binary mode, so indentation, line ends and the final newline all count in the
// comparison.
TEST(XmlSerializerTest, WritesTheLayoutByteForByte) {
    EXPECT_EQ(XmlSerializer::Serialize(persistence_test::OneLineField()), Fixture("one-line.xml"));
}

// A record without lines must still write its three numbers, and the same fixture must read back
// to an equal record, so both directions are held to one file.
TEST(XmlSerializerTest, WritesAnEmptyFieldAsAnEmptyLinesElement) {
    LevelData empty;
    empty.userPoint = 130;
    empty.amountBalls = 17;
    empty.numberOfBalls = 23;
    EXPECT_EQ(XmlSerializer::Serialize(empty), Fixture("empty-field.xml"));
    EXPECT_EQ(Read(Fixture("empty-field.xml")), empty);
}

TEST(XmlSerializerTest, TheBallCountIsOneElementAfterTheOlderLayout) {
    // Everything an older reader knows stays byte for byte where it was; the count follows it.
    const std::string older = Fixture("one-line-before-ball-count.xml");
    // The newline belongs to the searched text, so the cut falls at the start of the next line and
    // a whole indented line can be inserted there.
    const std::string end = "</amountBalls>\n";
    const size_t found = older.find(end);
    // Without this stop a missing tag would go unnoticed: npos plus the 15 characters of the
    // searched text wraps round to 14, a valid but wrong cut.
    ASSERT_NE(found, std::string::npos);
    const size_t cut = found + end.size();
    const std::string expected =
        older.substr(0, cut) + "  <numberOfBalls>14</numberOfBalls>\n" + older.substr(cut);
    EXPECT_EQ(XmlSerializer::Serialize(persistence_test::OneLineField()), expected);
}

// The text is a std::string because the cases build it at run time, from a fixture or through
// Document.
struct BallCountCase {
    const char* name;
    std::string text;
    std::int32_t numberOfBalls;
};

TEST(XmlSerializerTest, ReadsTheBallCountWhereAFileHasIt) {
    // OneLineField sets the count to 14, but the older file has no such element. Zero, the
    // default, is therefore what must be read, with the other fields unchanged.
    LevelData olderRecord = persistence_test::OneLineField();
    olderRecord.numberOfBalls = 0;
    const std::vector<BallCountCase> cases = {
        {"an older file", Fixture("one-line-before-ball-count.xml"), 0},
        {"the count", Document("<amountBalls>9</amountBalls><numberOfBalls>19</numberOfBalls>"), 19},
        {"before the line value", Document("<numberOfBalls> 19 </numberOfBalls><amountBalls>9</amountBalls>"),
         19},
        {"zero", Document("<amountBalls>9</amountBalls><numberOfBalls>0</numberOfBalls>"), 0},
        {"negative", Document("<amountBalls>9</amountBalls><numberOfBalls>-3</numberOfBalls>"), -3},
        {"the largest", Document("<numberOfBalls>2147483647</numberOfBalls>"), 2147483647},
    };
    for (const BallCountCase& c : cases) {
        // Adds the case's name to a failure message, since the cases share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.text).numberOfBalls, c.numberOfBalls);
    }
    EXPECT_EQ(Read(Fixture("one-line-before-ball-count.xml")), olderRecord) << "the rest reads as before";
    // What is read writes out and reads back the same, whatever the count.
    for (const std::int32_t count : {-2147483647 - 1, -3, 0, 1, 19, 2147483647}) {
        // The smallest count in the list above is spelled as a subtraction because 2147483648 does
        // not fit a 32-bit int. Its negation would have a wider type, and a braced list in a
        // range-for needs elements of one type.
        LevelData record = persistence_test::OneLineField();
        record.numberOfBalls = count;
        EXPECT_EQ(Read(XmlSerializer::Serialize(record)), record) << count;
    }
}

TEST(XmlSerializerTest, AFullFieldReadsBackTheSame) {
    // With seed 3 the pickup sits in column (line + 3) % 7, so column 3 in the first line and
    // column 0 in the last. Block numbers run from 4 up to 3 + 11 * 7 + 6 + 1 = 87, which makes a
    // swapped or lost cell visible.
    const LevelData field = persistence_test::FullField(3);
    // Guards the round trip below, which would also succeed for a field that had come out empty.
    ASSERT_EQ(field.lines.size(), 12u);
    EXPECT_EQ(Read(XmlSerializer::Serialize(field)), field);
}

TEST(XmlSerializerTest, BlocksAndAPickupKeepKindsColumnsNumbersAndOrder) {
    LevelData field;
    // The columns 1, 2 and 6 differ from the indices in their lists, so a reader that counted
    // objects instead of reading their positions would fail.
    field.lines = {{{PoolID::Block, 1, 3}, {PoolID::ExtraBall, 2, 0}}, {{PoolID::Block, 6, 12}}};
    const LevelData read = Read(XmlSerializer::Serialize(field));
    ASSERT_EQ(read.lines.size(), 2u);
    ASSERT_EQ(read.lines[0].size(), 2u);
    EXPECT_EQ(read.lines[0][0], (ItemSaveData{PoolID::Block, 1, 3}));
    EXPECT_EQ(read.lines[0][1], (ItemSaveData{PoolID::ExtraBall, 2, 0}));
    EXPECT_EQ(read.lines[1], (std::vector<ItemSaveData>{{PoolID::Block, 6, 12}}));
}

TEST(XmlSerializerTest, ReadsAFileWithAByteOrderMarkAndCrLfLineEnds) {
    const std::string text = Fixture("bom-crlf.xml");
    // These two checks are about the fixture itself. If an editor or a checkout had normalised the
    // file, the read below would still succeed without exercising the byte order mark or the CRLF
    // line ends.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    EXPECT_EQ(Read(text), persistence_test::OneLineField());
}

TEST(XmlSerializerTest, ReadsAFileOfAnotherWriter) {
    // Python's minidom: tab indentation, the extremes of 32-bit integers, a negative number.
    LevelData expected;
    // Two lines of two objects each. The count of balls is not set here, so the read must leave it
    // at its default.
    expected.lines = {{{PoolID::Block, 1, 3}, {PoolID::ExtraBall, 3, 0}},
                      {{PoolID::Block, 0, 12}, {PoolID::Block, 6, -4}}};
    expected.userPoint = 2147483647;
    expected.amountBalls = -2147483648;
    EXPECT_EQ(Read(Fixture("other-writer.xml")), expected);
}

TEST(XmlSerializerTest, SkipsOtherElementsAndLeavesMissingFieldsAtTheirDefaults) {
    const std::string text = Document(
        "<!-- written by hand --><version>3</version>"
        "<amountBalls> +8 </amountBalls>"
        "<lines><note>x</note><ArrayOfItemSaveData extra=\"1\">"
        "<ItemSaveData><point><![CDATA[5]]></point><colour>red</colour></ItemSaveData>"
        "<ItemSaveData><item>\n ExtraBall\n</item><positionInLine>4</positionInLine></ItemSaveData>"
        "<Other><item>None</item></Other>"
        "</ArrayOfItemSaveData><ArrayOfItemSaveData/></lines>");
    // The first object has no kind or column and becomes a Block in column 0 with the number 5
    // taken from CDATA. The second has no number and gets 0. The unknown element between the
    // objects adds nothing, while the self-closed list still counts as a line with no objects.
    // Spaces and the plus sign around 8 are accepted.
    LevelData expected;
    expected.lines = {{{PoolID::Block, 0, 5}, {PoolID::ExtraBall, 4, 0}}, {}};
    expected.amountBalls = 8;
    EXPECT_EQ(Read(text), expected);
    // An empty root is a valid file, unlike an empty text, which is refused as not well-formed.
    EXPECT_EQ(Read(Document("")), LevelData{});
}

TEST(XmlSerializerTest, RefusesToWriteAKindWithoutAName) {
    LevelData field;
    // The cast makes a value that has no name to write. Serialize must throw rather than produce a
    // file whose kind the reader would refuse.
    field.lines = {{{static_cast<PoolID>(7), 0, 1}}};
    EXPECT_THROW(XmlSerializer::Serialize(field), SaveFileError);
}

// One refused text and a fragment its error must contain. The fragment ties the refusal to the
// intended check, so that a case cannot succeed by failing for another reason.
struct BadInput {
    const char* name;
    std::string text;
    const char* message;  // part of the error's text
};

// Keeps the first `length` characters. Callers subtract from the size of the text, so that text
// must be longer than what they take off.
std::string Cut(const std::string& text, size_t length) {
    return text.substr(0, length);
}

// Each level costs 7 bytes, which decides the limit that is met first. A depth of 100000 gives
// about 700000 bytes, below the 1048576 allowed, so the nesting limit refuses it. A depth of a
// million gives about 7 million bytes and is refused for its size.
std::string Nested(int depth) {
    std::string text = "<LevelData>";
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</LevelData>";
}

std::string Huge() {
    const std::string line =
        "<ArrayOfItemSaveData><ItemSaveData><point>1</point></ItemSaveData></ArrayOfItemSaveData>";
    // Whole well-formed lines are appended until the body reaches 5 MiB, so nothing but the size
    // is wrong with the document.
    std::string body;
    while (body.size() < 5u * 1024u * 1024u) body += line;
    return Document("<lines>" + body + "</lines>");
}

std::string WithPoint(const std::string& point) {
    return Document("<lines><ArrayOfItemSaveData><ItemSaveData><point>" + point +
                    "</point></ItemSaveData></ArrayOfItemSaveData></lines>");
}

// The same frame for the kind. The text is not escaped here either, so a case can smuggle in a
// second item element.
std::string WithItem(const std::string& item) {
    return Document("<lines><ArrayOfItemSaveData><ItemSaveData><item>" + item +
                    "</item></ItemSaveData></ArrayOfItemSaveData></lines>");
}

TEST(XmlSerializerTest, EveryDamagedInputIsAClearError) {
    const std::string good = Fixture("one-line.xml");
    // The binary case passes its length of 6 explicitly, because the leading zero byte would
    // otherwise end the string at once. The integer cases sit one step outside the range:
    // 2147483648 and -2147483649.
    const std::vector<BadInput> cases = {
        {"empty", "", "not well-formed XML"},
        {"cut in a tag", Cut(good, good.size() / 2), "not well-formed XML"},
        {"cut before the root ends", Cut(good, good.size() - 3), "not well-formed XML"},
        {"binary", std::string("\x00\xff\x13\x37<\x01", 6), "not well-formed XML"},
        {"mismatched tags", Document("<lines></userPoint>"), "not well-formed XML"},
        {"declaration only", "<?xml version=\"1.0\"?>", "not well-formed XML"},
        {"another root", "<LevelDatum><userPoint>1</userPoint></LevelDatum>", "not \"LevelData\""},
        {"a prefixed root", "<x:LevelData xmlns:x=\"urn:x\"/>", "not \"LevelData\""},
        {"two roots", "<LevelData/><LevelData/>", "more than one root"},
        {"character data after the root", "<LevelData/><![CDATA[x]]>", "text outside the root element"},
        {"unknown PoolID name", WithItem("Bomb"), "unknown PoolID name: \"Bomb\""},
        {"PoolID as a number", WithItem("1"), "unknown PoolID name"},
        {"PoolID in lower case", WithItem("block"), "unknown PoolID name"},
        {"empty PoolID", WithItem(""), "unknown PoolID name"},
        {"a second score", Document("<userPoint>1</userPoint><userPoint>2</userPoint>"),
         "<userPoint> appears twice"},
        {"a second line value", Document("<amountBalls>1</amountBalls><amountBalls>2</amountBalls>"),
         "<amountBalls> appears twice"},
        {"a second ball count", Document("<numberOfBalls>1</numberOfBalls><numberOfBalls>2</numberOfBalls>"),
         "<numberOfBalls> appears twice"},
        {"a second number of a block", WithPoint("3</point><point>4"),
         "line 1, object 1: <point> appears twice"},
        {"a second kind", WithItem("Block</item><item>ExtraBall"), "<item> appears twice"},
        {"word for a number", WithPoint("seven"), "line 1, object 1: <point> is not a 32-bit integer"},
        {"fraction", WithPoint("1.5"), "not a 32-bit integer"},
        {"hexadecimal", WithPoint("0x10"), "not a 32-bit integer"},
        {"trailing letters", WithPoint("12abc"), "not a 32-bit integer"},
        {"empty number", WithPoint(""), "not a 32-bit integer"},
        {"sign alone", WithPoint("-"), "not a 32-bit integer"},
        {"two signs", WithPoint("+-3"), "not a 32-bit integer"},
        {"just above 32 bits", WithPoint("2147483648"), "not a 32-bit integer"},
        {"just below 32 bits", WithPoint("-2147483649"), "not a 32-bit integer"},
        {"far too long", WithPoint(std::string(5000, '9')), "not a 32-bit integer"},
        {"element for a number", WithPoint("<b>1</b>"), "holds an element"},
        {"bad score", Document("<userPoint>1e3</userPoint>"), "<userPoint> is not a 32-bit integer"},
        {"bad ball count", Document("<numberOfBalls>many</numberOfBalls>"),
         "<numberOfBalls> is not a 32-bit integer: \"many\""},
        {"ball count beyond 32 bits", Document("<numberOfBalls>2147483648</numberOfBalls>"),
         "<numberOfBalls> is not a 32-bit integer"},
        {"nested too deep", Nested(40), "nested more than 32"},
        {"nested a million deep", Nested(1000 * 1000), "larger than"},
        {"nested deep and small", Nested(100000), "nested more than 32"},
        {"many megabytes", Huge(), "larger than 1048576 bytes"},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The record starts filled rather than default, so a reader that cleared it or stored some
        // fields before finding the error is caught by the comparison at the end.
        LevelData record = persistence_test::OneLineField();
        try {
            XmlSerializer::Deserialize(bad.text, record);
            ADD_FAILURE() << "read without an error";
        } catch (const SaveFileError& error) {
            // Only SaveFileError is caught. Another exception type leaves the loop and fails the
            // test.
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(record, persistence_test::OneLineField()) << "a refused input must not change the record";
    }
}

}  // namespace
