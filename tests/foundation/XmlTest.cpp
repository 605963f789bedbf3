#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/util/TextBuffer.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "support/CodePageInUse.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

std::string fileText(const std::filesystem::path& path) {
  const auto bytes = quillora::test::readFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Writes one element with one attribute holding the value, as the project files do.
PathString writeAttribute(const std::filesystem::path& folder, const std::string& value) {
  const PathString path((folder / "doc.qlp").string());
  XmlWriter writer;
  EXPECT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  writer.writeRaw("<item value=\"");
  writer.writeEscaped(value);
  writer.writeRaw("\"/>");
  EXPECT_TRUE(writer.close());
  return path;
}

// The attribute "value" of the first element inside the outer one.
bool readAttribute(const XmlReader& reader, const char* name, XmlNode& out) {
  XmlNode root, children, item, attributes;
  return reader.getRootNode(root) && root.getChildNodes(children) && children.getItem(0, item) &&
         item.getAttributes(attributes) && attributes.getItem(name, out);
}

}  // namespace

TEST(XmlWriter, EscapesSoThatEveryFileIsPureAscii) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"", ""},
      {"a<b&\"c\"", "a&lt;b&amp;&quot;c&quot;"},
      {"\r\n", "&#x0d;&#x0a;"},
      {"\xe9\x80\t'>", "&#xe9;&#x80;&#x09;&apos;&gt;"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeXml(c.text), c.written);
}

TEST(XmlWriter, NumbersAreTheShortestTextThatReadsBackEqual) {
  struct Case {
    double value;
    const char* written;
  };
  for (const Case& c :
       {Case{12.0, "12"}, Case{12.5, "12.5"}, Case{0.25, "0.25"}, Case{1250000.25, "1250000.25"},
        Case{0.00001, "1e-05"}, Case{-3.0, "-3"}, Case{1.0 / 3.0, "0.3333333333333333"}}) {
    EXPECT_EQ(formatXmlNumber(c.value), c.written);
    EXPECT_EQ(std::strtod(c.written, nullptr), c.value);
  }
  // A float is written as the float it is, not as the double it widens to.
  EXPECT_EQ(formatXmlNumber(0.1f), "0.1");
  EXPECT_EQ(formatXmlNumber(2.5f), "2.5");
}

TEST(XmlWriter, WritesTheOuterElementAndTypedValues) {
  const auto folder = quillora::test::scratchFolder();
  const PathString path((folder / "a.xml").string());
  {
    XmlWriter writer;
    ASSERT_TRUE(writer.open(path, XmlWriteOptions{}, false));
    EXPECT_FALSE(path.exists()) << "the target appears only when the document is complete";
  }
  EXPECT_EQ(fileText(path.str()), "<xml version=\"1.0\">\n\n</xml>\n");

  XmlWriter writer;
  ASSERT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  writer.writeBool(true).writeRaw(" ").writeLong(-5).writeRaw(" ").writeUnsignedLong(0xFFFFFF).writeRaw(" ");
  writer.writeUnsignedShort(65535).writeRaw(" ").writeDouble(12.5).writeRaw(" ").writeFloat(100.0f);
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(fileText(path.str()), "<xml version=\"1.0\">\ntrue -5 16777215 65535 12.5 100\n</xml>\n");
}

TEST(XmlWriter, NeverReplacesAFileUnlessAskedAndNeverLosesItOnFailure) {
  const auto folder = quillora::test::scratchFolder();
  const PathString path((folder / "keep.xml").string());
  std::ofstream(path.str()) << "old";
  XmlWriter writer;
  EXPECT_FALSE(writer.open(path, XmlWriteOptions{}, false));
  EXPECT_EQ(fileText(path.str()), "old");

  // A folder that cannot be written: the open fails and the old file stays.
  const PathString missing((folder / "no-such-folder" / "x.xml").string());
  EXPECT_FALSE(writer.open(missing, XmlWriteOptions{}, true));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
}

TEST(XmlReader, EveryByteValueSurvivesAWriteAndARead) {
  const auto folder = quillora::test::scratchFolder();
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  struct Case {
    std::string written;
    std::string read;
  };
  const Case cases[] = {
      {"\xe9", "\xe9"}, {"\r\n", "\r\n"}, {"a\tb", "a\tb"}, {"", ""}, {"<q \"x\" & 'y'>", "<q \"x\" & 'y'>"},
  };
  for (const Case& c : cases) {
    const PathString path = writeAttribute(folder, c.written);
    XmlReader reader;
    ASSERT_TRUE(reader.open(path));
    XmlNode value;
    ASSERT_TRUE(readAttribute(reader, "value", value));
    std::string text;
    value.getString(text);
    EXPECT_EQ(text, c.read);
  }
  // Control characters other than tab, CR and LF are not allowed in XML at all; every
  // printable byte and every byte from 0x80 up comes back unchanged.
  std::string printable;
  for (char c : all)
    if (static_cast<unsigned char>(c) >= 0x20) printable += c;
  const PathString path = writeAttribute(folder, printable);
  XmlReader reader;
  ASSERT_TRUE(reader.open(path));
  XmlNode value;
  ASSERT_TRUE(readAttribute(reader, "value", value));
  std::string text;
  value.getString(text);
  EXPECT_EQ(text, printable);
}

TEST(XmlReader, ValuesAreReadLikeTheFilesExpect) {
  XmlReader reader;
  ASSERT_TRUE(
      reader.parse("<xml version=\"1.0\"><e empty=\"\" n=\" -42x\" big=\"99999999999\" d=\"2.5\" "
                   "t1=\"TRUE\" t2=\"True\" f1=\"1\" f2=\"yes\" b=\"aGVsbG8=\" hex=\"&#xE9;&#233;\"/></xml>",
                   PathString("/proj/doc.qlp")));
  XmlNode node;
  ASSERT_TRUE(readAttribute(reader, "empty", node));
  EXPECT_EQ(node.getInt(7), 0) << "an empty value is read, not defaulted";
  ASSERT_TRUE(readAttribute(reader, "n", node));
  EXPECT_EQ(node.getInt(7), -42);
  ASSERT_TRUE(readAttribute(reader, "big", node));
  EXPECT_EQ(node.getInt(7), INT32_MAX);
  ASSERT_TRUE(readAttribute(reader, "d", node));
  EXPECT_EQ(node.getDouble(0), 2.5);
  for (const char* name : {"t1", "t2"}) {
    ASSERT_TRUE(readAttribute(reader, name, node));
    EXPECT_TRUE(node.getBool()) << name;
  }
  for (const char* name : {"f1", "f2"}) {
    ASSERT_TRUE(readAttribute(reader, name, node));
    EXPECT_FALSE(node.getBool()) << name;
  }
  ASSERT_TRUE(readAttribute(reader, "b", node));
  TextBuffer text;
  EXPECT_TRUE(node.getBase64Text(text));
  EXPECT_STREQ(text.text(), "hello");
  uint8_t small[3];
  uint32_t size = 0;
  EXPECT_FALSE(node.getBase64Data(small, sizeof small, &size));
  EXPECT_EQ(size, 5u);
  ASSERT_TRUE(readAttribute(reader, "hex", node));
  std::string bytes;
  node.getString(bytes);
  EXPECT_EQ(bytes, "\xe9\xe9") << "hexadecimal and decimal references both give the byte";
}

// A letter of the code page reads as its byte however the file writes it: as the byte's
// reference (what the program writes), as the letter's own reference or as the letter in
// UTF-8 (what other programs write). A letter the code page has not got reads as "?": the
// reader counts every one of them, in every value, and names each once, in the order they
// first come.
TEST(XmlReader, LettersReadAsTheCodePageHoldsThem) {
  const struct {
    const char* stored;
    const char* read;
    size_t outside;
    const char* unheld;
  } cases[] = {
      {"&#x80;z", "\x80z", 0, ""},
      {"&#x20ac;z", "\x80z", 0, ""},
      {"\xE2\x82\xACz", "\x80z", 0, ""},
      {"&#x2122; &#x178;", "\x99 \x9F", 0, ""},
      {"caf&#xe9; caf\xC3\xA9", "caf\xE9 caf\xE9", 0, ""},
      {"&#x4e2d;\xE6\x96\x87 &#x1f600;&#x4e2d;", "?? ??", 4, "\u4e2d\u6587\U0001F600"},
  };
  size_t allOutside = 0;
  std::string allUnheld;
  std::string document = "<xml>";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    XmlReader reader;
    ASSERT_TRUE(reader.parse(std::string("<xml><e v=\"") + c.stored + "\"/></xml>", PathString("/p/d.qlp")));
    XmlNode node;
    ASSERT_TRUE(readAttribute(reader, "v", node));
    std::string text;
    node.getString(text);
    EXPECT_EQ(text, c.read);
    EXPECT_EQ(reader.lettersOutsideCodePage().count, c.outside);
    EXPECT_EQ(reader.lettersOutsideCodePage().letters, c.unheld);
    document += std::string("<e v=\"") + c.stored + "\"><f w=\"" + c.stored + "\"/></e>";
    allOutside += 2 * c.outside;
    allUnheld += c.unheld;
  }
  XmlReader whole;
  ASSERT_TRUE(whole.parse(document + "</xml>", PathString("/p/d.qlp")));
  EXPECT_EQ(whole.lettersOutsideCodePage().count, allOutside);
  EXPECT_EQ(whole.lettersOutsideCodePage().letters, allUnheld);
}

// A file names the code page its texts were written in, and the reader gives each letter
// as the program's code page holds it; one the program's lacks reads as "?", counted and
// named. A file that names none is read in the program's code page, as files were before
// any named one. File names are the file system's bytes in every case.
TEST(XmlReader, TextsOfAFileAreReadInTheCodePageItNames) {
  const struct {
    const char* outer;
    uint16_t program;
    const char* stored;
    const char* read;
    size_t outside;
    const char* unheld;
  } cases[] = {
      // "Zolw" with its Polish letters, written by a Polish program.
      {"<xml version=\"1.0\" code_page=\"1250\">", 1250, "&#xaf;&#xf3;&#xb3;w", "\xAF\xF3\xB3w", 0, ""},
      {"<xml version=\"1.0\" code_page=\"1250\">", 1252, "&#xaf;&#xf3;&#xb3;w", "?\xF3?w", 2, "\u017B\u0142"},
      {"<xml version=\"1.0\" code_page=\"1250\">", 1251, "&#xaf;&#xf3;&#xb3;w", "???w", 3,
       "\u017B\u00F3\u0142"},
      {"<xml version=\"1.0\" code_page=\"1250\">", 1257, "&#xaf;&#xf3;&#xb3;w", "\xDD\xF3\xF9w", 0, ""},
      // A letter by its own code is the program's byte whatever the file's code page.
      {"<xml version=\"1.0\" code_page=\"1250\">", 1251, "&#x41b;&#x20ac;", "\xCB\x88", 0, ""},
      // Western as another program writes it: the byte is the letter of Western.
      {"<xml version=\"1.0\" code_page=\"1252\">", 1250, "se&#xf1;or", "se?or", 1, "\u00F1"},
      // No code page named, or one this program does not know: the program's own.
      {"<xml version=\"1.0\">", 1250, "&#xaf;&#xf3;&#xb3;w", "\xAF\xF3\xB3w", 0, ""},
      {"<xml version=\"1.0\">", 1252, "&#xaf;&#xf3;&#xb3;w", "\xAF\xF3\xB3w", 0, ""},
      {"<xml version=\"1.0\" code_page=\"932\">", 1251, "&#xcb;", "\xCB", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << " read with " << c.program);
    test::CodePageInUse language(c.program);
    // "/t/\xC5\x82.png": a file name of a letter the program's code page may lack.
    const std::string path = "/t/&#xc5;&#x82;.png";
    XmlReader reader;
    ASSERT_TRUE(reader.parse(std::string(c.outer) + "<e v=\"" + c.stored + "\" src=\"" + path + "\"/></xml>",
                             PathString("/p/d.qlp")));
    XmlNode node;
    ASSERT_TRUE(readAttribute(reader, "v", node));
    std::string text;
    node.getString(text);
    EXPECT_EQ(text, c.read);
    constexpr std::string_view fileNames[] = {"src"};
    EXPECT_EQ(reader.lettersOutsideCodePage(fileNames).count, c.outside);
    EXPECT_EQ(reader.lettersOutsideCodePage(fileNames).letters, c.unheld);
    ASSERT_TRUE(readAttribute(reader, "src", node));
    PathString read;
    ASSERT_TRUE(node.getPath(read));
    EXPECT_EQ(read.str(), "/t/\xC5\x82.png");
    // The same name as an editor writes it, by the letter's own code.
    XmlReader edited;
    ASSERT_TRUE(
        edited.parse(std::string(c.outer) + "<e src=\"/t/&#x142;.png\"/></xml>", PathString("/p/d.qlp")));
    ASSERT_TRUE(readAttribute(edited, "src", node));
    ASSERT_TRUE(node.getPath(read));
    EXPECT_EQ(read.str(), "/t/\xC5\x82.png");
    EXPECT_EQ(reader.namesCodePage(), std::string_view(c.outer).find("code_page") != std::string_view::npos);
  }
}

// Only the exact number of a code page the program holds names one; every other value
// names a code page the texts cannot be read in, and is kept as the file holds it.
TEST(XmlReader, TellsAKnownCodePageFromAnUnknownOne) {
  using Naming = XmlReader::CodePageNaming;
  const struct {
    const char* outer;
    Naming naming;
  } cases[] = {
      {"<xml version=\"1.0\">", Naming::kNone},
      {"<xml version=\"1.0\" code_page=\"1250\">", Naming::kKnown},
      {"<xml version=\"1.0\" code_page=\"874\">", Naming::kKnown},
      {"<xml version=\"1.0\" code_page=\"932\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"abc\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"0\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"65001\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"1252 \">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"-1250\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"+1250\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"01250\">", Naming::kUnknown},
      {"<xml version=\"1.0\" code_page=\"99999999999999999999999\">", Naming::kUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outer);
    XmlReader reader;
    ASSERT_TRUE(reader.parse(std::string(c.outer) + "<e/></xml>", PathString("/p/d.qlp")));
    EXPECT_EQ(reader.codePageNaming(), c.naming);
    const std::string_view outer(c.outer);
    const size_t value = outer.find("code_page=\"");
    EXPECT_EQ(reader.namedCodePageText(),
              value == std::string_view::npos ? "" : outer.substr(value + 11, outer.rfind('"') - value - 11));
  }
}

// Bytes above ASCII in texts are letters of whatever code page the file is read in; file
// names are no text, and a letter given by its own code is the same in every code page.
TEST(XmlReader, TellsWhetherTextsHoldLettersAboveAscii) {
  const struct {
    const char* inner;
    bool above;
  } cases[] = {
      {"<e v=\"caf&#xe9;\"/>", true},
      {"<e v=\"caf\xC3\xA9\"/>", true},  // the same byte as another program writes it
      {"<e v=\"cafe\"><f w=\"&#x8c;\"/></e>", true},
      {"<e v=\"&#x41b;&#x20ac;\"/>", false},
      {"<e src=\"/t/&#xc5;&#x82;.png\" v=\"plain\"/>", false},
  };
  constexpr std::string_view fileNames[] = {"src"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inner);
    XmlReader reader;
    ASSERT_TRUE(
        reader.parse(std::string("<xml version=\"1.0\">") + c.inner + "</xml>", PathString("/p/d.qlp")));
    EXPECT_EQ(reader.holdsLettersAboveAscii(fileNames), c.above);
    XmlNode root, children, element;
    ASSERT_TRUE(reader.getRootNode(root) && root.getChildNodes(children) && children.getItem(0, element));
    EXPECT_EQ(element.holdsLettersAboveAscii(fileNames), c.above);
  }
}

// The writer names the code page of texts when the file is one of the person's texts.
TEST(XmlWriter, NamesTheCodePageOfTheTextsWhenAsked) {
  const auto folder = quillora::test::scratchFolder();
  for (const bool names : {false, true}) {
    for (const uint16_t number : {1252, 1251}) {
      test::CodePageInUse language(number);
      const PathString path((folder / "doc.qlp").string());
      XmlWriteOptions options;
      options.namesCodePage = names;
      XmlWriter writer;
      ASSERT_TRUE(writer.open(path, options, true));
      writer.writeRaw("<e v=\"");
      writer.writeEscaped("\xCB");
      writer.writeRaw("\"/>");
      ASSERT_TRUE(writer.close());
      const std::string outer = names ? "<xml version=\"1.0\" code_page=\"" + std::to_string(number) + "\">"
                                      : "<xml version=\"1.0\">";
      EXPECT_EQ(fileText(folder / "doc.qlp"), outer + "\n<e v=\"&#xcb;\"/>\n</xml>\n");
      XmlReader reader;
      ASSERT_TRUE(reader.open(path));
      EXPECT_EQ(reader.namesCodePage(), names);
    }
  }
}

TEST(XmlReader, RelativePathsAreResolvedAgainstTheDocumentsFolder) {
  struct Case {
    const char* stored;
    const char* read;
  };
  const Case cases[] = {
      {"images/bg.jpg", "/proj/images/bg.jpg"}, {"../bg.jpg", "/bg.jpg"},     {"./bg.jpg", "/proj/bg.jpg"},
      {"..\\img\\bg.png", "/img/bg.png"},       {"/abs/x.png", "/abs/x.png"},
  };
  for (const Case& c : cases) {
    XmlReader reader;
    ASSERT_TRUE(
        reader.parse(std::string("<xml><e p=\"") + c.stored + "\"/></xml>", PathString("/proj/doc.qlp")));
    XmlNode node;
    ASSERT_TRUE(readAttribute(reader, "p", node));
    PathString path;
    ASSERT_TRUE(node.getPath(path));
    EXPECT_EQ(path.str(), c.read) << c.stored;
  }
}

TEST(XmlReader, RefusesBrokenDocumentsAndLoadsNothingFromOutside) {
  const char* broken[] = {"", "<xml", "<xml></wrong>", "not xml at all", "<a b=\"1></a>"};
  for (const char* text : broken) {
    XmlReader reader;
    XmlNode root;
    EXPECT_FALSE(reader.parse(text, PathString("/p/d.qlp")) && reader.getRootNode(root)) << text;
  }
  // An external entity is never fetched: the reference stays unexpanded or the parse fails.
  const auto folder = quillora::test::scratchFolder();
  std::ofstream(folder / "secret.txt") << "SECRET";
  const std::string text = "<!DOCTYPE x [<!ENTITY e SYSTEM \"file://" + (folder / "secret.txt").string() +
                           "\">]><xml><e v=\"&e;\"/></xml>";
  XmlReader reader;
  if (reader.parse(text, PathString("/p/d.qlp"))) {
    XmlNode node;
    if (readAttribute(reader, "v", node)) {
      std::string value;
      node.getString(value);
      EXPECT_EQ(value.find("SECRET"), std::string::npos);
    }
  }
  XmlReader missing;
  EXPECT_FALSE(missing.open(PathString((folder / "none.xml").string())));
}

TEST(XmlReader, RefusesWhatIsNotAnOrdinaryFileOfSensibleSize) {
  namespace fs = std::filesystem;
  const fs::path folder = quillora::test::scratchFolder();
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      // Reading one fails with an I/O error (it used to end the program).
      {"a link to /proc/self/mem", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }},
      // Claims no size and reads on for ever.
      {"a link to /proc/self/pagemap",
       [](const fs::path& p) { fs::create_symlink("/proc/self/pagemap", p); }},
      // With no writer, reading would wait for one.
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a FIFO",
       [&](const fs::path& p) {
         ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
         fs::create_symlink(folder / "pipe", p);
       }},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a sparse file over the limit",
       [](const fs::path& p) {
         std::ofstream(p) << "<xml></xml>";
         fs::resize_file(p, XmlReader::maxFileBytes + 1);
       }},
  };
  for (const Case& c : cases) {
    const fs::path path = folder / "project.qlp";
    fs::remove_all(folder / "pipe");
    fs::remove_all(path);
    c.make(path);
    XmlReader reader;
    XmlNode root;
    EXPECT_FALSE(reader.open(PathString(path.string()))) << c.name;
    EXPECT_FALSE(reader.getRootNode(root)) << c.name;
  }
}
