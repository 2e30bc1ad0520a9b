#include "calc/batch/batch_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using Bytes = std::vector<uint8_t>;

void PutAt(Bytes& b, std::size_t at, const Bytes& v) {
  for (std::size_t i = 0; i < v.size(); ++i) b[at + i] = v[i];
}
void PutText(Bytes& b, std::size_t at, const std::string& s) {
  b[at] = static_cast<uint8_t>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) b[at + 1 + i] = static_cast<uint8_t>(s[i]);
}

// A piece record laid out by hand from the record's table. The reals in the
// six-byte form: exponent + 129, then the 39-bit fraction low byte first.
// 45 = 1.40625 x 2^5: 86h and fraction 13/32, top byte 34h; 90 the same
// fraction with 87h; 1000 = 1.953125 x 2^9: 8Ah, 61/64, top byte 7Ah;
// 6500 = (1 + 601/1024) x 2^12: 8Dh, 601 x 2^29 = 4B20000000h.
Bytes HandPieceRecord() {
  Bytes b(257, 0);
  b[0] = 1;
  PutAt(b, 1, {12, 0});     // stock item 12
  PutAt(b, 3, {3, 0});      // quantity 3
  b[5] = 2;                 // M
  b[6] = 3;                 // S
  PutAt(b, 19, {0x86, 0, 0, 0, 0, 0x34});
  PutAt(b, 25, {0x87, 0, 0, 0, 0, 0x34});
  PutAt(b, 31, {0x8A, 0, 0, 0, 0, 0x7A});
  PutAt(b, 37, {0x8D, 0, 0, 0, 0x20, 0x4B});
  PutAt(b, 43, {4, 0});     // bin 4
  PutText(b, 45, "EF70-101W");
  PutText(b, 66, "WHITE");
  PutText(b, 79, "OUTER FRAME");
  PutAt(b, 140, {17, 1, 0, 0});  // line at byte 273
  return b;
}

OptimisationPiece HandPiece() {
  OptimisationPiece p;
  p.StockItem = 12;
  p.Quantity = 3;
  p.EndCode1 = 2;
  p.EndCode2 = 3;
  p.EndAngle1 = 45;
  p.EndAngle2 = 90;
  p.CutLength = 1000;
  p.StockLength = 6500;
  p.Bin = 4;
  p.BarCode = "EF70-101W";
  p.FinishName = "WHITE";
  p.Description = "OUTER FRAME";
  p.CuttingListPosition = 273;
  return p;
}

TEST(BatchFiles, PieceAndContentsRecordsByteByByte) {
  const OptimisationRecord r = EncodeOptimisationPiece(HandPiece());
  EXPECT_EQ(Bytes(r.begin(), r.end()), HandPieceRecord());
  EXPECT_EQ(DecodeOptimisationPiece(HandPieceRecord().data()), HandPiece());

  Bytes contents(257, 0);
  PutText(contents, 1, "   1234 SMITH");
  const OptimisationRecord c = EncodeContentsLine("   1234 SMITH");
  EXPECT_EQ(Bytes(c.begin(), c.end()), contents);
  EXPECT_EQ(DecodeContentsLine(contents.data()), "   1234 SMITH");
}

TEST(BatchFiles, DamagedLengthBytesStayWithinTheirFields) {
  Bytes b = HandPieceRecord();
  b[45] = 200;  // bar code: 20 at most
  b[66] = 255;  // finish: 12 at most
  b[79] = 99;   // description: 60 at most
  const OptimisationPiece p = DecodeOptimisationPiece(b.data());
  EXPECT_EQ(p.BarCode.size(), 20u);
  EXPECT_EQ(p.FinishName.size(), 12u);
  EXPECT_EQ(p.Description.size(), 60u);
  EXPECT_EQ(p.FinishName.str().substr(0, 5), "WHITE");
}

struct BatchDirs : ::testing::Test {
  test::TempDir Dir;
  void SetUp() override {
    test::StartBaseUnits();
    Env.OptimisationDirectory = Dir.Dir();
    Env.CuttingListDirectory = Dir.Dir();
  }
};

TEST_F(BatchDirs, BatchFilesAreMadeFreshWithoutFollowingALink) {
  const std::string target = Dir / "elsewhere";
  { std::ofstream(target) << "keep me"; }
  ASSERT_EQ(symlink(target.c_str(), (Dir / "OPTIM.$$$").c_str()), 0);
  { std::ofstream(Dir / "BCLL.$$$") << "stale label"; }
  ASSERT_TRUE(CreateBatchFiles());
  for (const char* name : {"OPTIM.$$$", "BCLL.$$$"}) {
    struct stat st {};
    ASSERT_EQ(lstat((Dir / name).c_str(), &st), 0) << name;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    EXPECT_EQ(st.st_size, 0) << name;
  }
  std::ifstream kept(target);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "keep me");
  DeleteBatchFiles();
  EXPECT_FALSE(platform::FileExists(Dir / "OPTIM.$$$"));
  EXPECT_FALSE(platform::FileExists(Dir / "BCLL.$$$"));
}

TEST_F(BatchDirs, RecordsAppendAndReadBackWhole) {
  ASSERT_TRUE(CreateBatchFiles());
  platform::DosFile f;
  ASSERT_EQ(platform::OpenFile(f, OptimisationFilePath(), platform::FileMode::ReadWrite), 0);
  ASSERT_EQ(AppendOptimisationRecord(f, EncodeContentsLine("LINE")), 0);
  ASSERT_EQ(AppendOptimisationRecord(f, EncodeOptimisationPiece(HandPiece())), 0);
  // A torn half record at the end is neither read nor built on.
  const uint8_t torn[10] = {1, 2, 3};
  ASSERT_EQ(platform::WriteAt(f, 2 * 257, torn, sizeof torn), 0);
  EXPECT_EQ(OptimisationRecordCount(f), 2);
  OptimisationRecord r;
  EXPECT_FALSE(ReadOptimisationRecord(f, 2, r));
  ASSERT_EQ(AppendOptimisationRecord(f, EncodeContentsLine("NEXT")), 0);
  ASSERT_TRUE(ReadOptimisationRecord(f, 2, r));
  EXPECT_EQ(DecodeContentsLine(r.data()), "NEXT");
  ASSERT_TRUE(ReadOptimisationRecord(f, 1, r));
  EXPECT_EQ(DecodeOptimisationPiece(r.data()), HandPiece());
  platform::CloseFile(f);
}

std::vector<std::string> LoadedLines() {
  std::vector<std::string> lines;
  for (const PickListNode& n : TemplateFields.FieldValueList.Nodes) lines.push_back(n.Text.value_or(""));
  return lines;
}

TEST_F(BatchDirs, CuttingListLabelsReadBackByPosition) {
  // Two labels written by hand: "ABC", "" and "XY", then "Z"; the second
  // starts at byte 10 (counted from 1). Then a label cut off by the end of
  // the file, and one whose length byte runs past it.
  const std::string bytes = std::string("\x03" "ABC" "\x00" "\x02" "XY" "\xff", 9) + "\x01Z\xff" + "\x02QR" +
                            "\x09" "ST";
  { std::ofstream(Dir / "BCLL.$$$", std::ios::binary) << bytes; }
  platform::DosFile f;
  ASSERT_EQ(platform::OpenFile(f, CuttingListFilePath(), platform::FileMode::ReadOnly), 0);
  struct Case {
    int32_t position;
    bool whole;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {1, true, {"ABC", "", "XY"}},
      {10, true, {"Z"}},
      {13, false, {"QR"}},              // no end byte before the end of the file
      {16, false, {}},                  // 9 characters announced, 2 there
      {0, false, {}},
      {int32_t(bytes.size()) + 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(ReadCuttingListLine(f, c.position), c.whole);
    EXPECT_EQ(LoadedLines(), c.lines);
  }
  platform::CloseFile(f);
  FreePickList(TemplateFields.FieldValueList);
}

TEST(BatchFiles, ColumnMarksGoToColumns9_32And72) {
  std::string line(80, ' ');
  PutColumnMarks("|x", line);
  std::string expected(80, ' ');
  expected[8] = expected[31] = expected[71] = '|';
  EXPECT_EQ(line, expected);
  PutColumnMarks("", line);
  EXPECT_EQ(line, expected);
}

}  // namespace
}  // namespace kelvor
