/*
 * Exercises the text-file layer in a temporary folder made for each test. It covers raw byte reads
 * and writes, and decoding in which a byte-order mark overrides the fallback encoding. It also
 * covers encoding that writes the mark and can turn a bare LF into CR LF, and the UTF-8 form of
 * native paths. The round-trip test reads each sample with ReadTextFile, writes it back with
 * WriteTextFile and demands the original bytes, so the reader's and the writer's line-end rules
 * must agree. The failure tests check that a missing file, a missing folder or a folder gives no
 * value, and that a failed write creates nothing.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/unicode.h"

using namespace std::string_literals;

namespace {

// The three-byte UTF-8 byte-order mark. Every UTF-8 output expected below starts with it.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

class TextFileTest : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX inside the buffer, giving each test its own folder. When it
    // fails, ASSERT_NE ends SetUp and the test body is not run.
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "text_file_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    // Runs after every test, failed ones included, and removes the folder with whatever was left
    // in it.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Joins a name onto the folder and widens it, because the text-file functions take wide paths.
    std::wstring PathOf(const std::string& name) const { return Utf8ToWide(m_folder + "/" + name); }

    std::string m_folder;
};

// "Grüße 😀" (U+1F600 takes a surrogate pair) and a second line, both ending in CR LF.
const std::string kUtf16File =
    "\xFF\xFE"
    "G\0r\0\xFC\0\xDF\0e\0 \0\x3D\xD8\x00\xDE\r\0\n\0"
    "z\0w\0e\0i\0\r\0\n\0"s;

TEST_F(TextFileTest, ReadThenWriteIsByteIdentical) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::wstring text;  // as read with CR LF -> LF
    };
    // Each sample covers its own edge: a character outside the BMP, a last line with no line end,
    // a file holding only the mark, and UTF-8 with a mark. The mark-only file must decode to empty
    // text and be written back as just those two bytes.
    const Case cases[] = {
        {"UTF-16LE with mark, CR LF, outside the BMP", kUtf16File, TextEncoding::Utf16Le,
         L"Grüße \U0001F600\nzwei\n"},
        {"UTF-16LE, last line without line end", "\xFF\xFEx\0\r\0\n\0y\0"s, TextEncoding::Utf16Le,
         L"x\ny"},
        {"UTF-16LE mark only", "\xFF\xFE", TextEncoding::Utf16Le, L""},
        {"UTF-8 with mark, CR LF", kUtf8Mark + "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80\r\nb\r\n",
         TextEncoding::Utf8, L"Grüß \U0001F600\nb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring source = PathOf("source.txt");
        const std::wstring copy = PathOf("copy.txt");
        ASSERT_TRUE(WriteFileBytes(source, c.bytes));

        // The fallback is the other encoding, so only the mark can have chosen it.
        const TextEncoding other =
            c.encoding == TextEncoding::Utf8 ? TextEncoding::Utf16Le : TextEncoding::Utf8;
        // true asks ReadTextFile to turn each CR LF into LF while reading.
        const auto text = ReadTextFile(source, other, true);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);

        // The copy is written with the sample's own encoding and with CR LF on, so each LF gets
        // its CR back and the mark is written again.
        ASSERT_TRUE(WriteTextFile(copy, *text, c.encoding, true));
        // The optional from ReadFileBytes matches the string only when the copy could be read and
        // holds those same bytes.
        EXPECT_EQ(ReadFileBytes(copy), c.bytes);
    }
}

TEST_F(TextFileTest, DecodeTextChoosesEncodingByMark) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding fallback;
        std::wstring expected;
        TextEncoding expectedFound;
    };
    // Each mark wins over the opposite fallback. Bytes with no mark, and empty bytes, use the
    // fallback. The two bytes of a cut-off UTF-8 mark each decode to U+FFFD.
    const Case cases[] = {
        {"UTF-16LE mark wins over UTF-8 fallback", "\xFF\xFEh\0\xE9\0"s, TextEncoding::Utf8, L"hé",
         TextEncoding::Utf16Le},
        {"UTF-8 mark wins over UTF-16LE fallback", "\xEF\xBB\xBFh\xC3\xA9", TextEncoding::Utf16Le,
         L"hé", TextEncoding::Utf8},
        {"no mark, UTF-8 fallback", "h\xC3\xA9", TextEncoding::Utf8, L"hé", TextEncoding::Utf8},
        {"no mark, UTF-16LE fallback", "h\0\xE9\0"s, TextEncoding::Utf16Le, L"hé",
         TextEncoding::Utf16Le},
        {"empty, UTF-16LE fallback", "", TextEncoding::Utf16Le, L"", TextEncoding::Utf16Le},
        // Two bytes of a mark that is three long: plain UTF-8 text, not a mark.
        {"partial UTF-8 mark", "\xEF\xBB", TextEncoding::Utf8, L"\uFFFD\uFFFD", TextEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // DecodeText reports the encoding it used through the pointer. `found` starts at the
        // opposite value, so the check fails if DecodeText leaves it as it was.
        TextEncoding found =
            c.expectedFound == TextEncoding::Utf8 ? TextEncoding::Utf16Le : TextEncoding::Utf8;
        EXPECT_EQ(DecodeText(c.bytes, c.fallback, &found), c.expected);
        EXPECT_EQ(found, c.expectedFound);
    }
}

TEST_F(TextFileTest, EncodeTextConvertsOnlyBareLf) {
    struct Case {
        const char* name;
        std::wstring text;
        TextEncoding encoding;
        bool crlf;
        std::string expected;
    };
    // A CR is added only before an LF that has none before it, so an existing CR LF is not doubled
    // and a lone CR stays. With crlf false the text is left as it is. The mark always comes first,
    // so even empty UTF-16LE text gives the two mark bytes.
    const Case cases[] = {
        {"bare LF becomes CR LF", L"a\nb\n", TextEncoding::Utf8, true, kUtf8Mark + "a\r\nb\r\n"},
        {"CR LF is not doubled", L"a\r\nb\n", TextEncoding::Utf8, true, kUtf8Mark + "a\r\nb\r\n"},
        {"LF at the very start", L"\nx", TextEncoding::Utf8, true, kUtf8Mark + "\r\nx"},
        {"lone CR stays", L"a\rb", TextEncoding::Utf8, true, kUtf8Mark + "a\rb"},
        {"without crlf LF stays", L"a\nb", TextEncoding::Utf8, false, kUtf8Mark + "a\nb"},
        {"UTF-16LE with CR LF", L"x\n", TextEncoding::Utf16Le, true, "\xFF\xFEx\0\r\0\n\0"s},
        {"UTF-16LE empty is the mark", L"", TextEncoding::Utf16Le, true, "\xFF\xFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeText(c.text, c.encoding, c.crlf), c.expected);
    }
}

TEST_F(TextFileTest, ReadTextFileConvertsCrLfOnlyWhenAsked) {
    struct Case {
        const char* name;
        std::string bytes;
        bool crlfToLf;
        std::wstring expected;
    };
    // Only the CR LF pair counts as a line end, so lone CRs survive the conversion. The bytes
    // carry no mark, so the UTF-8 fallback decodes them.
    const Case cases[] = {
        {"converted", "a\r\nb\r\n", true, L"a\nb\n"},
        {"kept", "a\r\nb\r\n", false, L"a\r\nb\r\n"},
        {"lone CR is not a line end", "a\rb\r", true, L"a\rb\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = PathOf("text.txt");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // Comparing the optional with a string also fails when the read gave no value.
        EXPECT_EQ(ReadTextFile(path, TextEncoding::Utf8, c.crlfToLf), c.expected);
    }
}

TEST_F(TextFileTest, UnreadablePathGivesNothing) {
    // The subfolder is a path that exists but is not a file that can be read.
    std::filesystem::create_directory(m_folder + "/folder");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", "missing.txt"},
        {"file in a missing folder", "nowhere/missing.txt"},
        {"a folder", "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For each path, both the raw reader and the text reader must give no value, not empty
        // content.
        EXPECT_FALSE(ReadFileBytes(PathOf(c.path)).has_value());
        EXPECT_FALSE(ReadTextFile(PathOf(c.path), TextEncoding::Utf8, true).has_value());
    }
}

TEST_F(TextFileTest, WriteFailsWhereNoFileCanBe) {
    // The subfolder gives a path where a file cannot be created, because a folder is already
    // there.
    std::filesystem::create_directory(m_folder + "/folder");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", "nowhere/new.txt"},
        {"path is a folder", "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteFileBytes(PathOf(c.path), "x"));
        EXPECT_FALSE(WriteTextFile(PathOf(c.path), L"x", TextEncoding::Utf8, true));
    }
    // A failed write into a missing folder must not create that folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/nowhere"));
    // A write aimed at a folder's path must leave the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "/folder"));
}

// Writing must truncate the file: after the shorter second write, no tail of the first content is
// left.
TEST_F(TextFileTest, WriteReplacesLongerContent) {
    const std::wstring path = PathOf("replace.txt");
    ASSERT_TRUE(WriteFileBytes(path, "a much longer first content"));
    ASSERT_TRUE(WriteFileBytes(path, "short"));
    EXPECT_EQ(ReadFileBytes(path), "short");
}

TEST_F(TextFileTest, NativePathIsUtf8) {
    // ü and ß each take two UTF-8 bytes, and U+1F600 takes four.
    EXPECT_EQ(NativePath(L"/tmp/Grüß/\U0001F600.ini"),
              "/tmp/Gr\xC3\xBC\xC3\x9F/\xF0\x9F\x98\x80.ini");

    // crlf is false here because only the file name matters. The file must appear under the UTF-8
    // spelling of its wide name.
    ASSERT_TRUE(
        WriteTextFile(Utf8ToWide(m_folder) + L"/Grüß.txt", L"x", TextEncoding::Utf8, false));
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/Gr\xC3\xBC\xC3\x9F.txt"));
}

}  // namespace
