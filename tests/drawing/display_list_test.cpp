#include "drawing/display_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawing/hidden_lines.h"
#include "platform/memory_budget.h"
#include "shell/exit_cleanup.h"
#include "tests/drawing/drawing_fixture.h"

namespace kelvor {
namespace {

namespace fs = std::filesystem;

struct DisplayListTest : test::DrawingTest {
  DisplayListPtr L;

  void TearDown() override {
    FreeDisplayList(L);
    test::DrawingTest::TearDown();
  }
  void Line(double x1, double y1, double x2, double y2, uint16_t pen = 1, bool style = false) {
    AddDisplayEntity(L, x1, y1, x2, y2, pen, style, 0, "");
  }
  std::vector<DisplayListEntity> Chain() const { return {L->Entities.begin(), L->Entities.end()}; }
  // The scratch files in the scratch directory.
  std::vector<fs::path> ScratchFiles() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(Dir.Path))
      if (e.path().filename().string().rfind("DRAWLIST", 0) == 0) files.push_back(e.path());
    return files;
  }
};

// One 105-byte record, written from the layout: sweep (6), X1, Y1, X2, Y2
// (4 each, little-endian), the pen word (2), a length byte and 80 bytes.
std::string Record(const uint8_t sweep[6], int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t penWord,
                   const std::string& text) {
  std::string r(reinterpret_cast<const char*>(sweep), 6);
  for (int32_t v : {x1, y1, x2, y2})
    for (int i = 0; i < 4; ++i) r += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  r += static_cast<char>(penWord & 0xFF);
  r += static_cast<char>(penWord >> 8);
  r += static_cast<char>(text.size());
  r += text;
  r.resize(105, '\0');
  return r;
}
constexpr uint8_t Zero[6] = {0, 0, 0, 0, 0, 0};
// 90 = 1.40625 x 2^6: exponent 129 + 6 + 1 = 87h... written out: the
// exponent byte is 135 (87h), the fraction .40625 = .0110100b the top
// mantissa bits, so the last byte is 34h.
constexpr uint8_t Ninety[6] = {0x87, 0, 0, 0, 0, 0x34};

TEST_F(DisplayListTest, FirstEntitySetsTheExtentAndLaterOnesWidenIt) {
  Line(10, 5, 2, 9);
  ASSERT_TRUE(L);
  EXPECT_EQ(L->MinX, 2);
  EXPECT_EQ(L->MaxX, 10);
  EXPECT_EQ(L->MinY, 5);
  EXPECT_EQ(L->MaxY, 9);
  // Rounded to the nearest unit; an arc's extent is its chord.
  AddDisplayEntity(L, -3.5, 4.4, 12.6, 7, 1, false, 180, "");
  EXPECT_EQ(L->MinX, -4);
  EXPECT_EQ(L->MaxX, 13);
  EXPECT_EQ(L->MinY, 4);
  EXPECT_EQ(L->MaxY, 9);
  // Newest first; kinds by text and sweep.
  std::vector<DisplayListEntity> chain = Chain();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_TRUE(IsDisplayArc(chain[0]));
  EXPECT_EQ(chain[0].X1, -4);
  EXPECT_EQ(chain[0].X2, 13);
  EXPECT_TRUE(IsDisplayLine(chain[1]));
  // A coordinate beyond 32 bits is held at the range's end.
  Line(1e12, -1e12, 0, 0);
  EXPECT_EQ(L->Entities.front().X1, INT32_MAX);
  EXPECT_EQ(L->Entities.front().Y1, INT32_MIN);
}

TEST_F(DisplayListTest, TextsAreCutToEightyCharacters) {
  AddDisplayEntity(L, 0, 10, 100, 0, 1, false, 0, std::string(85, 'Q'));
  AddDisplayEntity(L, 0, 10, 100, 0, 1, false, 0, "");
  std::vector<DisplayListEntity> chain = Chain();
  EXPECT_TRUE(IsDisplayLine(chain[0]));
  EXPECT_TRUE(IsDisplayText(chain[1]));
  EXPECT_EQ(chain[1].Text, std::string(80, 'Q'));
}

// Forced to spill, the list moves to its scratch file and goes on there:
// three records as the layout gives them, and nothing more taken from the
// heap while the extent still grows.
TEST_F(DisplayListTest, SpilledEntitiesAreRecordsOfTheFile) {
  LeaveFree(500);
  const int64_t taken = platform::HeapTaken();
  Line(100, 200, -300, 400, 2, true);
  ASSERT_TRUE(L->Spilled);
  const int64_t afterHeader = platform::HeapTaken();
  AddDisplayEntity(L, 0, 0, 1000, 0, 3, false, 90, "");
  AddDisplayEntity(L, 5, 60, 500, -7, 1, false, 0, std::string(80, 'A') + "BCDEF");
  EXPECT_EQ(platform::HeapTaken(), afterHeader);
  EXPECT_LE(afterHeader - taken, 64);  // the header only
  EXPECT_TRUE(L->Entities.empty());
  EXPECT_EQ(L->MinX, -300);
  EXPECT_EQ(L->MaxX, 1000);
  EXPECT_EQ(L->MinY, -7);
  EXPECT_EQ(L->MaxY, 400);

  std::string expected = Record(Zero, 100, 200, -300, 400, 0x82, "") + Record(Ninety, 0, 0, 1000, 0, 3, "") +
                         Record(Zero, 5, 60, 500, -7, 1, std::string(80, 'A'));
  ASSERT_EQ(ScratchFiles().size(), 1u);
  EXPECT_EQ(test::ReadWholeFile(L->FilePath), expected);
  // Made for this station, process and list, readable by this user only.
  std::string name = fs::path(L->FilePath).filename().string();
  EXPECT_EQ(name.rfind("DRAWLIST1-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
  struct stat st{};
  ASSERT_EQ(::stat(L->FilePath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Read back: the records newest first, the file gone.
  platform::SetHeapBudget(-1);
  bool failed = true;
  ReloadDisplayList(L, failed);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(L->Spilled);
  EXPECT_TRUE(ScratchFiles().empty());
  std::vector<DisplayListEntity> chain = Chain();
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].Text, std::string(80, 'A'));
  EXPECT_EQ(chain[1].Sweep, 90);
  EXPECT_EQ(chain[1].Pen, 3);
  EXPECT_EQ(chain[2].Pen, 2);
  EXPECT_TRUE(chain[2].SecondStyle);
  EXPECT_EQ(chain[2].X2, -300);
}

// Entities in memory when the list spills go to the file head first; the
// reload takes the file back in reverse order.
TEST_F(DisplayListTest, ReloadReversesTheFileOrder) {
  Line(1, 0, 2, 0);
  Line(3, 0, 4, 0);
  LeaveFree(500);
  Line(5, 0, 6, 0);
  ASSERT_TRUE(L->Spilled);
  EXPECT_EQ(test::ReadWholeFile(L->FilePath),
            Record(Zero, 3, 0, 4, 0, 1, "") + Record(Zero, 1, 0, 2, 0, 1, "") + Record(Zero, 5, 0, 6, 0, 1, ""));
  platform::SetHeapBudget(-1);
  bool failed = true;
  ReloadDisplayList(L, failed);
  ASSERT_FALSE(failed);
  std::vector<int32_t> order;
  for (const DisplayListEntity& e : L->Entities) order.push_back(e.X1);
  EXPECT_EQ(order, (std::vector<int32_t>{5, 1, 3}));
  // A list in memory: nothing happens, no failure.
  ReloadDisplayList(L, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(L->Entities.size(), 3u);
}

// Below 289 free bytes the reload stops: nothing stays in memory, the file
// is whole, and what is added next goes on at its end.
TEST_F(DisplayListTest, RefusedReloadKeepsTheFileWhole) {
  LeaveFree(500);
  for (int i = 0; i < 6; ++i) Line(i, 0, i + 10, 0);
  ASSERT_TRUE(L->Spilled);
  const std::string before = test::ReadWholeFile(L->FilePath);
  for (int64_t free : {0, 288, 288 + 3 * 33}) {
    LeaveFree(free);
    const int64_t taken = platform::HeapTaken();
    bool failed = false;
    ReloadDisplayList(L, failed);
    EXPECT_TRUE(failed) << free;
    EXPECT_TRUE(L->Spilled);
    EXPECT_TRUE(L->Entities.empty());
    EXPECT_EQ(platform::HeapTaken(), taken);
    EXPECT_EQ(test::ReadWholeFile(L->FilePath), before);
  }
  Line(77, 0, 78, 0);
  EXPECT_EQ(test::ReadWholeFile(L->FilePath), before + Record(Zero, 77, 0, 78, 0, 1, ""));
  platform::SetHeapBudget(-1);
  bool failed = true;
  ReloadDisplayList(L, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(L->Entities.size(), 7u);
  EXPECT_EQ(L->Entities.front().X1, 77);
}

// Two lists spilled at once keep a file each; each file goes with its list.
TEST_F(DisplayListTest, EachSpilledListHasItsOwnFile) {
  DisplayListPtr other;
  LeaveFree(500);
  Line(1, 1, 2, 2);
  AddDisplayEntity(other, 8, 8, 9, 9, 4, false, 0, "");
  ASSERT_TRUE(L->Spilled);
  ASSERT_TRUE(other->Spilled);
  EXPECT_NE(L->FilePath, other->FilePath);
  EXPECT_EQ(ScratchFiles().size(), 2u);
  EXPECT_EQ(test::ReadWholeFile(other->FilePath), Record(Zero, 8, 8, 9, 9, 4, ""));
  FreeDisplayList(other);
  EXPECT_FALSE(other);
  ASSERT_EQ(ScratchFiles().size(), 1u);
  EXPECT_EQ(test::ReadWholeFile(L->FilePath), Record(Zero, 1, 1, 2, 2, 1, ""));
  FreeDisplayList(L);
  EXPECT_TRUE(ScratchFiles().empty());
}

// The spill never writes through a link left at a name it could take.
TEST_F(DisplayListTest, SpillNeverWritesThroughALinkAtItsName) {
  const std::string victim = Dir / "victim";
  test::WriteWholeFile(victim, "keep");
  for (int n = 1; n <= 500; ++n)
    fs::create_symlink(victim, Dir.Path / ("DRAWLIST1-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".$$$"));
  LeaveFree(500);
  Line(1, 1, 2, 2);
  ASSERT_TRUE(L->Spilled);
  ASSERT_FALSE(L->Failed);
  EXPECT_FALSE(fs::is_symlink(L->FilePath));
  EXPECT_EQ(test::ReadWholeFile(L->FilePath), Record(Zero, 1, 1, 2, 2, 1, ""));
  EXPECT_EQ(test::ReadWholeFile(victim), "keep");
}

// The end of the program takes the drawing's scratch file with it.
TEST_F(DisplayListTest, TheEndOfTheProgramDeletesTheScratchFile) {
  LeaveFree(500);
  AddDisplayEntity(HiddenLine.MainDisplayList, 1, 1, 2, 2, 1, false, 0, "");
  ASSERT_TRUE(HiddenLine.MainDisplayList->Spilled);
  std::string path = HiddenLine.MainDisplayList->FilePath;
  ASSERT_TRUE(fs::exists(path));
  ExitCleanup();
  EXPECT_FALSE(HiddenLine.MainDisplayList);
  EXPECT_FALSE(fs::exists(path));
}

// A scratch file that cannot be made fails the drawing, logged; the program
// goes on.
TEST_F(DisplayListTest, ScratchFileErrorFailsTheDrawing) {
  Env.ScratchDirectory = Dir.Dir() + "missing/";
  Line(1, 1, 2, 2);
  LeaveFree(500);
  Line(3, 3, 4, 4);
  EXPECT_TRUE(L->Failed);
  Line(5, 5, 6, 6);
  EXPECT_TRUE(L->Failed);
  EXPECT_NE(ErrorLog().find("Drawing scratch file"), std::string::npos);
  platform::SetHeapBudget(-1);
  bool failed = false;
  ReloadDisplayList(L, failed);
  EXPECT_FALSE(failed);  // it never spilled: what it holds is in memory
  EXPECT_EQ(L->Entities.size(), 1u);
}

// Tag pens above 127 keep their number apart from the style: the record
// holds the style in bit 7 and the pen in the other bits.
TEST_F(DisplayListTest, LargePensKeepTheirStyleApart) {
  DisplayListEntity e;
  e.Pen = 300;
  e.SecondStyle = false;
  uint8_t record[DisplayRecordBytes];
  EncodeDisplayRecord(e, record);
  // 300 = 2 x 128 + 44: the low seven bits 44 (2Ch), the rest from bit 8.
  EXPECT_EQ(record[22], 0x2C);
  EXPECT_EQ(record[23], 0x02);
  EXPECT_EQ(DecodeDisplayRecord(record).Pen, 300);
  EXPECT_FALSE(DecodeDisplayRecord(record).SecondStyle);
  e.SecondStyle = true;
  EncodeDisplayRecord(e, record);
  EXPECT_EQ(record[22], 0xAC);
  EXPECT_EQ(DecodeDisplayRecord(record).Pen, 300);
  EXPECT_TRUE(DecodeDisplayRecord(record).SecondStyle);
}

struct MergeCase {
  const char* What;
  std::vector<DisplayListEntity> Added;  // in the order added
  std::vector<std::array<int32_t, 4>> Left;  // the lines left, newest first
};

DisplayListEntity L1(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t pen = 1, bool style = false) {
  DisplayListEntity e;
  e.X1 = x1;
  e.Y1 = y1;
  e.X2 = x2;
  e.Y2 = y2;
  e.Pen = pen;
  e.SecondStyle = style;
  return e;
}

TEST_F(DisplayListTest, MergeJoinsOverlappingCollinearLinesOfOnePen) {
  DisplayListEntity arc = L1(20, 0, 80, 0);
  arc.Sweep = 90;
  DisplayListEntity text = L1(20, 0, 80, 0);
  text.Text = "T";
  const MergeCase cases[] = {
      {"overlapping horizontals", {L1(0, 0, 100, 0), L1(50, 0, 200, 0)}, {{0, 0, 200, 0}}},
      {"the other way round", {L1(50, 0, 200, 0), L1(0, 0, 100, 0)}, {{0, 0, 200, 0}}},
      {"reversed direction", {L1(0, 0, 100, 0), L1(200, 0, 50, 0)}, {{200, 0, 0, 0}}},
      {"another pen", {L1(0, 0, 100, 0), L1(50, 0, 200, 0, 2)}, {{50, 0, 200, 0}, {0, 0, 100, 0}}},
      {"the second style", {L1(0, 0, 100, 0), L1(50, 0, 200, 0, 1, true)}, {{50, 0, 200, 0}, {0, 0, 100, 0}}},
      {"inside the other", {L1(0, 5, 100, 5), L1(20, 5, 60, 5)}, {{0, 5, 100, 5}}},
      {"another height", {L1(0, 0, 100, 0), L1(50, 1, 200, 1)}, {{50, 1, 200, 1}, {0, 0, 100, 0}}},
      {"touching", {L1(0, 0, 100, 0), L1(100, 0, 150, 0)}, {{0, 0, 150, 0}}},
      {"apart", {L1(0, 0, 100, 0), L1(101, 0, 150, 0)}, {{101, 0, 150, 0}, {0, 0, 100, 0}}},
      {"sloped, overlapping", {L1(0, 0, 100, 100), L1(50, 50, 150, 150)}, {{0, 0, 150, 150}}},
      {"verticals", {L1(7, 0, 7, 100), L1(7, 80, 7, 300)}, {{7, 0, 7, 300}}},
      // Equal slope, intercepts 1 apart (X = Y and X = Y + 1).
      {"sloped, intercepts apart", {L1(0, 0, 100, 100), L1(51, 50, 151, 150)},
       {{51, 50, 151, 150}, {0, 0, 100, 100}}},
      {"an arc on a line", {L1(0, 0, 100, 0), arc}, {{20, 0, 80, 0}, {0, 0, 100, 0}}},
      {"a text on a line", {L1(0, 0, 100, 0), text}, {{20, 0, 80, 0}, {0, 0, 100, 0}}},
  };
  for (const MergeCase& c : cases) {
    FreeDisplayList(L);
    for (const DisplayListEntity& e : c.Added)
      AddDisplayEntity(L, e.X1, e.Y1, e.X2, e.Y2, e.Pen, e.SecondStyle, e.Sweep, e.Text);
    const int32_t minX = L->MinX, maxX = L->MaxX;
    MergeCollinearLines(L.get());
    std::vector<std::array<int32_t, 4>> left;
    for (const DisplayListEntity& e : L->Entities) left.push_back({e.X1, e.Y1, e.X2, e.Y2});
    EXPECT_EQ(left, c.Left) << c.What;
    EXPECT_EQ(L->MinX, minX);
    EXPECT_EQ(L->MaxX, maxX);
  }
}

TEST_F(DisplayListTest, MergeLeavesASpilledListAlone) {
  LeaveFree(500);
  Line(0, 0, 100, 0);
  Line(50, 0, 200, 0);
  ASSERT_TRUE(L->Spilled);
  const std::string before = test::ReadWholeFile(L->FilePath);
  MergeCollinearLines(L.get());
  MergeCollinearLines(nullptr);
  EXPECT_EQ(test::ReadWholeFile(L->FilePath), before);
}

}  // namespace
}  // namespace kelvor
