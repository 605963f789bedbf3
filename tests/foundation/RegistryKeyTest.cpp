// The settings store: values typed as the program expects, kept in the user's own file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>

#include "foundation/util/RegistryKey.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;

namespace {

constexpr const char* kKey = "SOFTWARE\\Sablewick\\Quillora";

// A file that cannot be opened gives an empty string, so a failed search in the result may also
// mean that nothing was saved.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Holds for codes 0x80 to 0xFF only, which take two bytes in UTF-8: 0xE9 becomes C3 A9. An ASCII
// code would come out as an invalid overlong pair, so callers add those as single bytes.
std::string latin1AsUtf8(int c) {
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The folder is made first because an ofstream creates none. The unnamed stream closes at the end
// of its statement, so the text is in the file before a key is opened on it.
void writeRegistryFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

TEST(RegistryKey, OpeningAMissingKeyForReadingSucceedsAndMissingValuesKeepTheCallersValue) {
  // Declared before the key and so destroyed after it: a key closed by its destructor still runs
  // within this scope.
  test::ScopedXdgFolders xdg;
  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  int32_t number = 77;
  EXPECT_FALSE(key.readInt("main_window_x", number));
  EXPECT_EQ(number, 77);
  EXPECT_NE(key.lastError(), 0);
  // Unlike readInt, a failed readString does not leave the caller's content alone: the buffer
  // becomes the empty string.
  char text[8] = "kept";
  EXPECT_FALSE(key.readString("auto_preview", text, sizeof text));
  EXPECT_STREQ(text, "");
  // Reading alone writes nothing: a fresh account gets no file until the first save.
  key.close();
  EXPECT_EQ(key.lastError(), 0);
  EXPECT_FALSE(std::filesystem::exists(xdg.settingsFile()));
}

TEST(RegistryKey, ValuesComeBackAfterCloseInTheUsersPrivateFile) {
  test::ScopedXdgFolders xdg;
  // Every character of one byte's code, and some beyond, as UTF-8.
  std::string everyByte;
  // Starts at 1 because a NUL would end the C string. Codes 1 to 127 take one byte each, so offset
  // 0x7F is where the two-byte characters begin, and the search in the stored text starts there,
  // past the control characters and line breaks.
  for (int c = 1; c < 256; ++c)
    everyByte += c < 0x80 ? std::string(1, static_cast<char>(c)) : latin1AsUtf8(c);
  everyByte += "\xD0\x94\xD0\xBE\xD0\xBA \xE6\x96\x87\xE6\x9B\xB8 \xF0\x9F\x93\x81";
  // Outer spaces, quotes, separators, comment signs and a literal backslash followed by n are what
  // a line-based format could trim or take for its own syntax.
  const std::string tricky = "  $HOME/a=b;#c \"q\" \\n\\ ";
  // The zero byte rules out handling the record as a C string; the equals sign and the newline
  // would break a name=value line if stored raw.
  const std::array<uint8_t, 5> blob = {0, 0xFF, 0x10, '=', '\n'};
  {
    RegistryKey key;
    ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kWrite));
    EXPECT_TRUE(key.writeInt("negative", -20));
    EXPECT_TRUE(key.writeBool("yes", true));
    EXPECT_TRUE(key.writeString("bytes", everyByte.c_str()));
    EXPECT_TRUE(key.writeString("tricky", tricky.c_str()));
    EXPECT_TRUE(key.writeString("empty", ""));
    EXPECT_TRUE(key.writeBinary("blob", blob.data(), blob.size()));
    // Closing is what saves the values, so the error is checked after it and the file is read only
    // then.
    key.close();
    EXPECT_EQ(key.lastError(), 0);
  }
  const std::string stored = fileText(xdg.settingsFile());
  // The backslashes of the key's path become slashes in the section header.
  EXPECT_NE(stored.find("[SOFTWARE/Sablewick/Quillora]"), std::string::npos) << stored;
  EXPECT_NE(stored.find("negative=-20"), std::string::npos) << stored;
  EXPECT_NE(stored.find("yes=1"), std::string::npos) << stored;
  // The text is in the file as it is, UTF-8 and not encoded twice.
  EXPECT_NE(stored.find(everyByte.substr(0x7F)), std::string::npos) << stored;
  // The mask keeps the permission bits alone, so the comparisons are exact: nothing for group or
  // others, on the file or on its folder.
  struct stat info {};
  ASSERT_EQ(::stat(xdg.settingsFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(xdg.settingsFile().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  int32_t number = 0;
  EXPECT_TRUE(key.readInt("negative", number));
  EXPECT_EQ(number, -20);
  bool flag = false;
  EXPECT_TRUE(key.readBool("yes", flag));
  EXPECT_TRUE(flag);
  std::vector<char> text(600);
  ASSERT_TRUE(key.readString("bytes", text.data(), text.size()));
  EXPECT_EQ(std::string(text.data()), everyByte);
  ASSERT_TRUE(key.readString("tricky", text.data(), text.size()));
  EXPECT_EQ(std::string(text.data()), tricky);
  // Puts a visible character in front, so the check below passes only if reading an empty value
  // really writes the terminator.
  text[0] = 'x';
  ASSERT_TRUE(key.readString("empty", text.data(), text.size()));
  EXPECT_STREQ(text.data(), "");
  std::array<uint8_t, 5> back{};
  EXPECT_EQ(key.readBinary("blob", back.data(), back.size()), 5u);
  EXPECT_EQ(back, blob);
  // A record larger than the caller's room is not read at all.
  EXPECT_EQ(key.readBinary("blob", back.data(), 4), 0u);
}

TEST(RegistryKey, AStringLongerThanTheCapacityFailsWithoutWritingBeyondIt) {
  test::ScopedXdgFolders xdg;
  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kReadWrite));
  ASSERT_TRUE(key.writeString("name", "abcdefg"));
  char buffer[10];
  // The filler shows which bytes a read touches. After the failed read with room for 7, the first
  // byte is the NUL and the second is still '#': no part of the text was copied.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_TRUE(key.readString("name", buffer, 8));  // seven characters and the NUL fit
  EXPECT_STREQ(buffer, "abcdefg");
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_FALSE(key.readString("name", buffer, 7));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(buffer[1], '#');
  // With no buffer, or no room even for the NUL, the read fails before anything can be stored.
  EXPECT_FALSE(key.readString("name", nullptr, 8));
  EXPECT_FALSE(key.readString("name", buffer, 0));
}

TEST(RegistryKey, DamagedValuesFailAndKeepTheCallersValue) {
  test::ScopedXdgFolders xdg;
  // The line without an equals sign and the unclosed header must not hide the good section after
  // them. 4294967296 is one past the unsigned 32-bit range and -2147483649 one below the signed
  // one; trailing letters and a leading plus are refused as well.
  writeRegistryFile(xdg.settingsFile(),
            "garbage without equals\n[SOFTWARE/Sablewick/Quillora\n[SOFTWARE/Sablewick/Quillora]\n"
            "big=4294967296\nsmall=-2147483649\ntop=4294967295\nword=12abc\nplus=+5\nblob=@@@@\nwide="
            "\xE2\x82\xAC\n");
  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  for (const char* name : {"big", "small", "word", "plus", "blob"}) {
    int32_t number = 9;
    EXPECT_FALSE(key.readInt(name, number)) << name;
    EXPECT_EQ(number, 9) << name;
  }
  int32_t number = 0;
  EXPECT_TRUE(key.readInt("top", number));  // a DWORD's full range
  // 4294967295 has all 32 bits set, which as a signed number is -1.
  EXPECT_EQ(number, -1);
  uint8_t bytes[28];
  EXPECT_EQ(key.readBinary("blob", bytes, sizeof bytes), 0u);
  // A character beyond one byte is text like any other.
  char text[16] = "x";
  EXPECT_TRUE(key.readString("wide", text, sizeof text));
  EXPECT_STREQ(text, "\xE2\x82\xAC");
}

TEST(RegistryKey, TextIsUtf8AndWhatEarlierBuildsWroteReadsBackRight) {
  test::ScopedXdgFolders xdg;
  const std::string cafe = "/home/u/Caf\xC3\xA9.qlp";
  // As earlier builds stored that path: each byte as the character of its code, saved
  // as UTF-8 ("CafÃ©"). Beside it values written by hand, in UTF-8 and in Latin-1.
  writeRegistryFile(xdg.settingsFile(),
            "[SOFTWARE/Sablewick/Quillora]\n"
            "recent=/home/u/Caf\xC3\x83\xC2\xA9.qlp\n"
            "stubs=~/stubs\xC3\xA9\n"
            "cyrillic=/home/u/\xD0\x94\xD0\xBE\xD0\xBA.qlp\n"
            "ascii=/home/u/plain.qlp\n");
  // Only a value whose characters all fit one byte, and whose bytes then form UTF-8, is decoded
  // once more: C3 83 C2 A9 gives C3 A9. In "stubs", C3 A9 would give a lone E9, which is not
  // UTF-8, so it stays. Cyrillic letters lie beyond one byte and stay too.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {{"recent", cafe},
               {"stubs", "~/stubs\xC3\xA9"},
               {"cyrillic", "/home/u/\xD0\x94\xD0\xBE\xD0\xBA.qlp"},
               {"ascii", "/home/u/plain.qlp"}};
  {
    RegistryKey key;
    ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kReadWrite));
    std::vector<char> text(300);
    for (const auto& c : cases) {
      ASSERT_TRUE(key.readString(c.name, text.data(), text.size())) << c.name;
      EXPECT_EQ(std::string(text.data()), c.text) << c.name;
    }
    // Written back, the path is stored once-encoded and reads the same.
    EXPECT_TRUE(key.writeString("recent", cafe.c_str()));
    key.close();
    ASSERT_EQ(key.lastError(), 0);
  }
  const std::string stored = fileText(xdg.settingsFile());
  // The newline in the search text makes the whole value match, so a longer or doubly encoded one
  // would not pass.
  EXPECT_NE(stored.find("recent=" + cafe + "\n"), std::string::npos) << stored;
  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  std::vector<char> text(300);
  ASSERT_TRUE(key.readString("recent", text.data(), text.size()));
  EXPECT_EQ(std::string(text.data()), cafe);

  // A file saved by hand in Latin-1 is not UTF-8: its "é" is still an "é".
  writeRegistryFile(xdg.settingsFile(), "[SOFTWARE/Sablewick/Quillora]\nstubs=~/stubs\xE9\n");
  // Opening the same object again reads the file afresh; otherwise the values loaded before the
  // rewrite would still be seen.
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  ASSERT_TRUE(key.readString("stubs", text.data(), text.size()));
  EXPECT_EQ(std::string(text.data()), "~/stubs\xC3\xA9");
}

TEST(RegistryKey, AccessModesAndRootsAreKept) {
  test::ScopedXdgFolders xdg;
  {
    RegistryKey key;
    ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kWrite));
    EXPECT_TRUE(key.writeInt("n", 5));
    int32_t number = 0;
    EXPECT_FALSE(key.readInt("n", number));  // write access only
  }
  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  // A refused write leaves the stored value alone: the read after it still gives 5, not 6.
  EXPECT_FALSE(key.writeInt("n", 6));
  int32_t number = 0;
  EXPECT_TRUE(key.readInt("n", number));  // the destructor closed (and wrote) the first key
  EXPECT_EQ(number, 5);
  // An unknown root fails, and the failed open also ends the earlier one: the object that was open
  // for reading is now closed.
  EXPECT_FALSE(key.open(kKey, 2, RegistryKey::kRead));
  EXPECT_FALSE(key.isOpen());
  // Values of another key are not seen.
  ASSERT_TRUE(key.open("SOFTWARE\\Other", RegistryKey::kCurrentUser, RegistryKey::kRead));
  EXPECT_FALSE(key.readInt("n", number));
}

TEST(RegistryKey, DeletedValuesAreGoneAndNamesAreListed) {
  test::ScopedXdgFolders xdg;
  {
    RegistryKey key;
    ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kReadWrite));
    key.writeInt("a", 1);
    key.writeInt("b", 2);
    EXPECT_TRUE(key.deleteValue("a"));
    // The second deletion reports false because the value is already gone, not because of the
    // access mode.
    EXPECT_FALSE(key.deleteValue("a"));
    EXPECT_EQ(key.valueNames(), std::vector<std::string>{"b"});
  }
  RegistryKey key;
  ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead));
  // A key opened anew sees only "b", so the deletion reached the file and was not just made in
  // memory.
  EXPECT_EQ(key.valueNames(), std::vector<std::string>{"b"});
}

TEST(RegistryKey, AStoreThatIsNoPlainFileReadsAsEmpty) {
  // Reading through such a link used to end the program at start-up.
  for (const char* link : {"/proc/self/mem", "/proc/self/pagemap", "/dev/zero"}) {
    test::ScopedXdgFolders xdg;
    // The link's folder has to exist before the link can be made in it.
    std::filesystem::create_directories(xdg.settingsFile().parent_path());
    // The store's path now names something without ordinary file content: /dev/zero, for one,
    // never reaches an end, so reading until end of file would not finish. Opening still succeeds,
    // and the value counts as missing.
    std::filesystem::create_symlink(link, xdg.settingsFile());
    RegistryKey key;
    ASSERT_TRUE(key.open(kKey, RegistryKey::kCurrentUser, RegistryKey::kRead)) << link;
    int32_t number = 77;
    EXPECT_FALSE(key.readInt("main_window_x", number)) << link;
    EXPECT_EQ(number, 77) << link;
  }
}
