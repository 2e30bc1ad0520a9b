// The title pictures drawn on the headless screen: pictures made by our own
// tool and by ImageMagick, in both byte orders, the size limit, and damaged
// files that must count as missing.
#include "shell/title_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "foundation/configuration.h"
#include "platform/graphics.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/screen.h"

namespace kelvor {
namespace {

// A TIFF written field by field, for files our tool would never make.
struct TiffEntry {
  uint16_t Tag;
  uint16_t Type;  // 3 SHORT, 4 LONG
  // The entry's count field is always the size of this list, even when ForceOffset keeps the
  // values themselves out of the file.
  std::vector<uint32_t> Values;
  uint32_t ForceOffset = 0;  // not 0: written as the offset of the values, which are not written
};
struct TiffBuilder {
  // Set this before Header is called: the byte-order mark and every later Put, PutAt and GetAt
  // follow it, so a change halfway would mix both orders in one file.
  bool BigEndian = false;
  std::vector<uint8_t> Bytes;
  // Appends the low size bytes of v; higher bytes are dropped. Put(0x0102, 2) appends 02 01 in
  // little-endian order and 01 02 in big-endian order.
  void Put(uint32_t v, int size) {
    for (int i = 0; i < size; ++i) Bytes.push_back(static_cast<uint8_t>(v >> (8 * (BigEndian ? size - 1 - i : i))));
  }
  // Overwrites four bytes that must already exist. Links are written as 0 first and patched here
  // once the position of their target is known.
  void PutAt(std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) Bytes[at + i] = static_cast<uint8_t>(v >> (8 * (BigEndian ? 3 - i : i)));
  }
  // The inverse of PutAt: i counts from the least significant byte, whichever end of the field
  // that byte stands at.
  uint32_t GetAt(std::size_t at) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Bytes[at + (BigEndian ? 3 - i : i)]) << (8 * i);
    return v;
  }
  // Replaces whatever Bytes held, so it must come before Data and Directory. The 0 it writes at
  // offset 4 is the link to the first directory, which is why the first Directory call gets 4 as
  // linkAt.
  void Header() {
    Bytes = {static_cast<uint8_t>(BigEndian ? 'M' : 'I'), static_cast<uint8_t>(BigEndian ? 'M' : 'I')};
    Put(42, 2);
    Put(0, 4);
  }
  // Bytes is the file from its very start, so the old size is also the file offset of the new
  // data. Directly after Header that is 8.
  uint32_t Data(const std::vector<uint8_t>& data) {
    uint32_t at = static_cast<uint32_t>(Bytes.size());
    Bytes.insert(Bytes.end(), data.begin(), data.end());
    return at;
  }
  // A directory with its entries (value arrays longer than 4 bytes before
  // it), linked from LinkAt (the header's or the previous directory's next
  // offset); answers where its own next offset stands.
  std::size_t Directory(const std::vector<TiffEntry>& entries, std::size_t linkAt) {
    // A 0 here means that the values go into the entry itself. It cannot be mistaken for a real
    // offset, because the header fills the first 8 bytes.
    std::vector<uint32_t> arrays(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const int size = entries[i].Type == 3 ? 2 : 4;
      if (entries[i].ForceOffset) {
        arrays[i] = entries[i].ForceOffset;
      } else if (entries[i].Values.size() * size > 4) {
        // Three LONG values take 12 bytes and go here, ahead of the directory; two SHORT values
        // take exactly 4 and stay in the entry.
        arrays[i] = static_cast<uint32_t>(Bytes.size());
        for (uint32_t v : entries[i].Values) Put(v, size);
      }
    }
    // The link can be patched only after the value arrays are out, since the directory starts at
    // the end they leave behind.
    PutAt(linkAt, static_cast<uint32_t>(Bytes.size()));
    Put(static_cast<uint32_t>(entries.size()), 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const TiffEntry& e = entries[i];
      const int size = e.Type == 3 ? 2 : 4;
      Put(e.Tag, 2);
      Put(e.Type, 2);
      // The count is in values, not in bytes.
      Put(static_cast<uint32_t>(e.Values.size()), 4);
      if (arrays[i]) {
        Put(arrays[i], 4);
        continue;
      }
      for (uint32_t v : e.Values) Put(v, size);
      // A short value stands at the front of the 4-byte field in both byte orders: SHORT 20
      // becomes 14 00 00 00 or 00 14 00 00. Without the padding the entry would not be 12 bytes
      // long and the following ones would shift.
      for (std::size_t pad = e.Values.size() * size; pad < 4; ++pad) Bytes.push_back(0);
    }
    // The 0 written here ends the chain. Passing the returned position as linkAt to another
    // Directory call, or to PutAt, continues it.
    std::size_t next = Bytes.size();
    Put(0, 4);
    return next;
  }
};

// Rows of '#' and '.' as one-bit rows, most significant bit first.
std::vector<uint8_t> BitRows(const std::vector<std::string>& rows) {
  // Each row starts on a new byte, so 20 pixels take 3 bytes with 4 bits unused. There must be at
  // least one row, and none may be longer than the first, or its bits would run into the next row.
  const std::size_t rowBytes = (rows[0].size() + 7) / 8;
  // The first row of Pattern, for example, becomes 9F 20 90.
  std::vector<uint8_t> bytes(rowBytes * rows.size(), 0);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '#') bytes[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return bytes;
}

// The width of 20 is no multiple of 8, so rows end inside a byte, and five rows leave a short last
// strip when strips hold two.
const std::vector<std::string> Pattern = {
    "#..#####..#.....#..#",
    ".#.#....#.##...##...",
    "..##....#.#.#.#.#..#",
    "##########..........",
    "#..................#",
};

// Entries of a 1-bit picture of W x H with one strip at Offset.
std::vector<TiffEntry> BilevelEntries(uint32_t w, uint32_t h, uint32_t offset, uint32_t rowsPerStrip) {
  // Tests replace entries by position, so the order matters: 3 is compression, 5 the strip
  // offsets, 7 the rows per strip. The tags ascend, as TIFF asks. With 262 set to 0 (white is
  // zero), a set bit is a black pixel, which the tests expect in ink.
  return {{256, 3, {w}}, {257, 3, {h}}, {258, 3, {1}}, {259, 3, {1}}, {262, 3, {0}},
          {273, 4, {offset}}, {277, 3, {1}}, {278, 3, {rowsPerStrip}}};
}

std::vector<uint8_t> PatternTiff(bool bigEndian) {
  TiffBuilder b{bigEndian, {}};
  b.Header();
  // The 15 bytes of pixels stand at offset 8, so the directory starts at 23 and the file is 125
  // bytes long.
  uint32_t at = b.Data(BitRows(Pattern));
  b.Directory(BilevelEntries(20, 5, at, 5), 4);
  return b.Bytes;
}

bool ImageMagickInstalled() {
  // popen succeeds even without the program, because it only starts a shell; the missing output
  // then makes fgets fail. The deleter closes the pipe on each way out.
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen("convert -version 2>/dev/null", "r"), pclose);
  if (!p) return false;
  char line[256] = {};
  return std::fgets(line, sizeof line, p.get()) && std::string(line).find("Version: ImageMagick") == 0;
}

// Most tests take BlankPixels first, then write a file, call Show and compare the screen with that
// blank, because clear pixels have no fixed colour to test for.
class TitlePicturesTest : public ::testing::Test {
 protected:
  test::HeadlessEgaEnv Headless;
  test::TempDir Dir;
  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Path.string());
    // Show passes a bare file name; this is the directory that WriteFile fills.
    Env.SetupDirectory = Dir.Path.string();
  }
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    test::WriteWholeFile(Dir / name, std::string(bytes.begin(), bytes.end()));
  }
  bool Show(const std::string& name) {
    // Starts as true so that a false answer can only have come from ShowTiff.
    bool shown = true;
    ShowTiff(name, "KELVOR", 0, shown);
    return shown;
  }
  // The screen pixels of a W x H picture centred as the title pictures are.
  std::vector<std::vector<int>> DrawnPixels(int w, int h) {
    // GetMaxX is the last column, not the width: on 640 columns a picture 20 wide starts at (639 -
    // 20) / 2 = 309.
    const int x0 = (platform::GetMaxX() - w) / 2, y0 = (platform::GetMaxY() - h) / 2;
    std::vector<std::vector<int>> pixels(h, std::vector<int>(w));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[y][x] = platform::GetPixel(x0 + x, y0 + y);
    return pixels;
  }
  // The screen after a frame with a cleared work window and no picture.
  std::vector<std::vector<int>> BlankPixels(int w, int h) {
    // No test writes a file of this name, so only the frame is drawn. Call this before showing the
    // picture to be tested, as it redraws the screen.
    Show("NONE.TIF");
    ClearTextWindow(Screen.WorkWindow, 0);
    return DrawnPixels(w, h);
  }
  // Set pixels in the work area's ink, clear ones left as they were.
  void ExpectPattern(const std::vector<std::string>& rows, const std::vector<std::vector<int>>& blank) {
    // The blank must have been taken with the same width and height, since it is indexed alongside
    // these pixels.
    std::vector<std::vector<int>> got = DrawnPixels(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (std::size_t x = 0; x < rows[y].size(); ++x)
        ASSERT_EQ(got[y][x], rows[y][x] == '#' ? Screen.Pairs[1].Ink : blank[y][x]) << "at " << x << "," << y;
  }
  void RunTool(const std::vector<std::string>& args) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_EQ(test::RunProgram(test::BuiltProgram("tools/tiff-picture"), args, Dir.Path.string(), {}).Status, 0);
  }
};

TEST_F(TitlePicturesTest, MissingPictureDrawsTheFrameOnly) {
  bool shown = true;
  ShowTiff("FIRST.TIF", "KELVOR", 0, shown);
  EXPECT_FALSE(shown);
}

TEST_F(TitlePicturesTest, BothByteOrdersDrawTheSamePicture) {
  auto blank = BlankPixels(20, 5);
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "MM" : "II");
    WriteFile("FIRST.TIF", PatternTiff(big));
    ASSERT_TRUE(Show("FIRST.TIF"));
    ExpectPattern(Pattern, blank);
  }
}

TEST_F(TitlePicturesTest, StripsAndFillOrderTwo) {
  // Two rows a strip, the last strip one row; bits least significant first.
  auto blank = BlankPixels(20, 5);
  TiffBuilder b;
  b.Header();
  std::vector<uint8_t> rows = BitRows(Pattern);
  for (uint8_t& byte : rows) {
    uint8_t r = 0;
    // Mirrors the byte: 9F becomes F9.
    for (int i = 0; i < 8; ++i) r |= static_cast<uint8_t>(((byte >> i) & 1) << (7 - i));
    byte = r;
  }
  // The strips in the file in another order than their offsets list them.
  const uint32_t s3 = b.Data({rows.begin() + 12, rows.end()});
  // Two rows of 3 bytes make a 6-byte strip. The last strip already stands at offset 8, so this
  // one lands at 11 and the next at 17.
  const uint32_t s1 = b.Data({rows.begin(), rows.begin() + 6});
  const uint32_t s2 = b.Data({rows.begin() + 6, rows.begin() + 12});
  std::vector<TiffEntry> entries = BilevelEntries(20, 5, 0, 2);
  // Must come before the insertion below, which moves this entry from position 5 to 6. Three
  // offsets need 12 bytes, so this also covers a value array outside its entry.
  entries[5] = {273, 4, {s1, s2, s3}};
  // Tag 266 goes between 262 and 273 to keep the tags ascending; its value 2 says that the lowest
  // bit is the leftmost pixel.
  entries.insert(entries.begin() + 5, TiffEntry{266, 3, {2}});
  b.Directory(entries, 4);
  WriteFile("FIRST.TIF", b.Bytes);
  ASSERT_TRUE(Show("FIRST.TIF"));
  ExpectPattern(Pattern, blank);
}

TEST_F(TitlePicturesTest, SecondDirectoryDrawnWhenTheFirstIsCompressed) {
  auto blank = BlankPixels(20, 5);
  TiffBuilder b;
  b.Header();
  const uint32_t at = b.Data(BitRows(Pattern));
  std::vector<TiffEntry> lzw = BilevelEntries(20, 5, at, 5);
  lzw[3] = {259, 3, {5}};
  std::size_t next = b.Directory(lzw, 4);
  b.Directory(BilevelEntries(20, 5, at, 5), next);
  WriteFile("FIRST.TIF", b.Bytes);
  ASSERT_TRUE(Show("FIRST.TIF"));
  ExpectPattern(Pattern, blank);
}

TEST_F(TitlePicturesTest, WidthMustStayBelowTheLargestX) {
  // 639 is the widest picture still drawn, in columns 0 to 638; 640 is the first width left out.
  for (uint32_t w : {600u, 639u, 640u, 700u}) {
    SCOPED_TRACE(w);
    // The cap keeps the pixels read on the screen: 700 would start at column -30.
    auto blank = BlankPixels(static_cast<int>(std::min(w, 640u)), 2);
    TiffBuilder b;
    b.Header();
    const uint32_t at = b.Data(std::vector<uint8_t>(((w + 7) / 8) * 2, 0xFF));
    b.Directory(BilevelEntries(w, 2, at, 2), 4);
    WriteFile("WIDE.TIF", b.Bytes);
    // True for the two widths that are too large as well: such a file counts as found although
    // nothing of it is drawn.
    ASSERT_TRUE(Show("WIDE.TIF"));
    const int y0 = (platform::GetMaxY() - 2) / 2;
    if (w <= 639) {
      const int x0 = (platform::GetMaxX() - static_cast<int>(w)) / 2;
      if (w == 600) {
        EXPECT_EQ(x0, 19);
      }
      // The first pixel of the upper row and the last of the lower one, so a wrong row length or
      // start shows up.
      EXPECT_EQ(platform::GetPixel(x0, y0), Screen.Pairs[1].Ink);
      EXPECT_EQ(platform::GetPixel(x0 + static_cast<int>(w) - 1, y0 + 1), Screen.Pairs[1].Ink);
    } else {
      EXPECT_EQ(DrawnPixels(640, 2), blank) << "a picture as wide as the screen is not drawn";
    }
  }
}

TEST_F(TitlePicturesTest, DamagedFilesCountAsMissing) {
  const std::vector<uint8_t> good = PatternTiff(false);
  // Writes only the header and the pixels; each change has to write the directory itself, after or
  // before spoiling something.
  auto damaged = [&](auto change) {
    TiffBuilder b;
    b.Header();
    const uint32_t at = b.Data(BitRows(Pattern));
    std::vector<TiffEntry> entries = BilevelEntries(20, 5, at, 5);
    change(b, entries, at);
    return b.Bytes;
  };
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  std::vector<Case> cases = {
      {"rows per strip 0", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         // Dividing the rows into strips of this size would be a division by zero.
         e[7] = {278, 3, {0}};
         b.Directory(e, 4);
       })},
      {"strip offset past the end", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         e[5] = {273, 4, {100000}};
         b.Directory(e, 4);
       })},
      {"strip running over the end", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         // 200 rows of 3 bytes need 600 bytes. Rows per strip grows too, so that one strip is
         // still the right number and only its length is wrong.
         e[1] = {257, 3, {200}};
         e[7] = {278, 3, {200}};
         b.Directory(e, 4);
       })},
      {"fewer strips than rows need", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         // Five rows now need five strips, but one offset is listed.
         e[7] = {278, 3, {1}};
         b.Directory(e, 4);
       })},
      {"directory loop", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         e[3] = {259, 3, {5}};  // never drawable, so the walk goes on
         std::size_t next = b.Directory(e, 4);
         std::size_t last = b.Directory(e, next);
         // The second directory links back to the first, so the reader has to end the walk itself.
         b.PutAt(last, b.GetAt(4));
       })},
      {"directory past the end", damaged([](TiffBuilder& b, std::vector<TiffEntry>&, uint32_t) { b.PutAt(4, 99999); })},
      {"entry count past the end", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         b.Directory(e, 4);
         const uint32_t dir = b.GetAt(4);
         // Both bytes are FF, so the count is 65535 in either byte order, far more 12-byte entries
         // than the file holds.
         b.Bytes[dir] = 0xFF;
         b.Bytes[dir + 1] = 0xFF;
       })},
      {"value array past the end", damaged([](TiffBuilder& b, std::vector<TiffEntry>& e, uint32_t) {
         // Three SHORT values take 6 bytes and so must be looked up by offset, here one beyond the
         // end.
         e[2] = {258, 3, {1, 1, 1}, 70000};
         b.Directory(e, 4);
       })},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() - 20)},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 5)},
      {"not a TIFF", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"empty", {}},
  };
  // One blank serves all cases: a refused file must leave the plain frame, without a partly drawn
  // picture.
  auto blank = BlankPixels(20, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile("BAD.TIF", c.Bytes);
    EXPECT_FALSE(Show("BAD.TIF"));
    EXPECT_EQ(DrawnPixels(20, 5), blank);
  }
}

TEST_F(TitlePicturesTest, OurToolMakesBlackAndWhiteAndColourPictures) {
  auto blank = BlankPixels(20, 5);
  std::string source = "# test\nbits 1\npalette .0 #1\npicture\n";
  for (const std::string& row : Pattern) source += row + "\n";
  test::WriteWholeFile(Dir / "bw.txt", source);
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "MM" : "II");
    std::vector<std::string> args = {Dir / "bw.txt", Dir / "FIRST.TIF"};
    if (big) args.insert(args.begin(), "-m");
    RunTool(args);
    ASSERT_TRUE(Show("FIRST.TIF"));
    ExpectPattern(Pattern, blank);
  }

  // Sixteen colours in four planes, scaled two by two.
  test::WriteWholeFile(Dir / "colour.txt",
                       "bits 4\nscale 2\npalette 00 11 22 33 44 55 66 77 88 99 a10 b11 c12 d13 e14 f15\npicture\n"
                       "0123456789abcdef\nfedcba9876543210\n");
  RunTool({Dir / "colour.txt", Dir / "SECOND.TIF"});
  ASSERT_TRUE(Show("SECOND.TIF"));
  // Sixteen characters and two rows, doubled both ways, give 32 by 4 pixels. At x = 5 the upper
  // pair of rows shows colour 2 and the lower pair 13.
  std::vector<std::vector<int>> got = DrawnPixels(32, 4);
  for (int x = 0; x < 32; ++x) {
    EXPECT_EQ(got[0][x], x / 2);
    EXPECT_EQ(got[1][x], x / 2);
    EXPECT_EQ(got[2][x], 15 - x / 2);
    EXPECT_EQ(got[3][x], 15 - x / 2);
  }
}

TEST_F(TitlePicturesTest, DemoPicturesFitAndDraw) {
  for (const char* name : {"FIRST.TIF", "SECOND.TIF"}) {
    SCOPED_TRACE(name);
    std::filesystem::copy_file(std::string(KELVOR_BINARY_DIR) + "/demo/" + name, Dir / name);
    auto blank = BlankPixels(496, 160);
    ASSERT_TRUE(Show(name));
    // Checks only that something was drawn in this area, not what.
    EXPECT_NE(DrawnPixels(496, 160), blank);
  }
}

// Pictures from an outside writer: ImageMagick, uncompressed, one bit a
// sample, black-and-white and in three and four planes.
TEST_F(TitlePicturesTest, ImageMagickPicturesAreDrawn) {
  if (!ImageMagickInstalled()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  // 1-bit: black where the pattern has '#'.
  std::string pbm = "P1\n20 5\n";
  for (const std::string& row : Pattern) {
    // In a plain PBM file 1 is black.
    for (char c : row) pbm += c == '#' ? "1 " : "0 ";
    pbm += "\n";
  }
  test::WriteWholeFile(Dir / "bw.pbm", pbm);
  ASSERT_EQ(std::system(("convert " + (Dir / "bw.pbm") + " -compress none " + (Dir / "FIRST.TIF")).c_str()), 0);
  auto blank = BlankPixels(20, 5);
  ASSERT_TRUE(Show("FIRST.TIF"));
  // Black-is-zero files draw their white pixels, white-is-zero their black.
  std::unique_ptr<FILE, int (*)(FILE*)> p(
      popen(("identify -format '%[tiff:photometric]' " + (Dir / "FIRST.TIF")).c_str(), "r"), pclose);
  char photometric[64] = {};
  ASSERT_TRUE(std::fgets(photometric, sizeof photometric, p.get()));
  std::vector<std::string> expected = Pattern;
  if (std::string(photometric).find("min-is-black") != std::string::npos)
    for (std::string& row : expected)
      for (char& c : row) c = c == '#' ? '.' : '#';
  ExpectPattern(expected, blank);

  // Colour planes: red is plane 1, green 2, blue 3, alpha 4.
  std::string pam = "P7\nWIDTH 16\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  // Bit 0 of c goes to red, bit 1 to green, bit 2 to blue and bit 3 to alpha: c = 5 gives 255, 0,
  // 255, 0.
  for (int c = 0; c < 16; ++c)
    for (int plane = 0; plane < 4; ++plane) pam += static_cast<char>((c >> plane) & 1 ? 255 : 0);
  test::WriteWholeFile(Dir / "colour.pam", pam);
  for (int planes : {3, 4}) {
    SCOPED_TRACE(planes);
    std::string options = planes == 3 ? " -alpha off" : "";
    ASSERT_EQ(std::system(("convert " + (Dir / "colour.pam") + options +
                           " -depth 1 -interlace plane -compress none " + (Dir / "SECOND.TIF"))
                              .c_str()),
              0);
    ASSERT_TRUE(Show("SECOND.TIF"));
    std::vector<std::vector<int>> got = DrawnPixels(16, 1);
    // Without the alpha plane bit 3 is lost, so 13 is drawn as 5.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(got[0][c], planes == 3 ? c % 8 : c) << c;
  }
}

}  // namespace
}  // namespace kelvor
