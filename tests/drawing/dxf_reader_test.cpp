#include "drawing/dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/drawing/drawing_fixture.h"
#include "tests/support/run_program.h"

namespace kelvor {
namespace {

using Entity = std::tuple<int32_t, int32_t, int32_t, int32_t, uint16_t, double, std::string>;

struct DxfReaderTest : test::DrawingTest {
  DisplayListPtr L;
  bool Failed = false;
  void TearDown() override {
    FreeDisplayList(L);
    test::DrawingTest::TearDown();
  }
  // Reads the groups, given code and value in turn, as a file.
  void Read(const std::vector<std::string>& groups, const std::string& name = "IN.DXF") {
    std::string text;
    for (const std::string& g : groups) text += g + "\r\n";
    test::WriteWholeFile(Dir / name, text);
    ReadDXF(Dir / name, L, Failed);
  }
  // The entities oldest first.
  std::vector<Entity> Entities() const {
    std::vector<Entity> out;
    if (!L) return out;
    for (auto it = L->Entities.rbegin(); it != L->Entities.rend(); ++it)
      out.emplace_back(it->X1, it->Y1, it->X2, it->Y2, it->Pen, it->Sweep, it->Text);
    return out;
  }
};

// Groups of an entities section alone.
std::vector<std::string> EntitiesSection(std::vector<std::string> body) {
  std::vector<std::string> g = {"0", "SECTION", "2", "ENTITIES"};
  g.insert(g.end(), body.begin(), body.end());
  for (const char* s : {"0", "ENDSEC", "0", "EOF"}) g.push_back(s);
  return g;
}

// The entities of the cases, as a file without a header (scale 1):
// the coordinates only have their y turned over.
const std::vector<std::string> CaseEntities = {
    "0", "LINE", "8", "0", "62", "3", "10", "0", "20", "0", "11", "10", "21", "20",
    "0", "ARC", "10", "0", "20", "0", "40", "10", "50", "270", "51", "90",
    "0", "CIRCLE", "10", "100", "20", "50", "40", "10", "62", "7",
    "0", "TEXT", "10", "0", "20", "0", "40", "10", "1", "AB",
    "0", "POLYLINE", "66", "1", "70", "1", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "100", "20", "0",
    "0", "VERTEX", "10", "100", "20", "50", "0", "SEQEND"};

// LINE: colour 3 is pen 5. ARC 270 to 90: E becomes 450, from (0, -10) to
// (0, 10), sweep 270 - 450 = -180. CIRCLE radius 10 at (100, 50), colour 7:
// (90, 50)-(110, 50), sweep 360, pen 1. TEXT "AB" height 10 at (0, 0):
// (0, 10)-(20, 0). The closed polyline A (0,0), B (100,0), C (100,50):
// B-A, C-B, then A-C.
const std::vector<Entity> CaseList = {
    {0, 0, 10, -20, 5, 0, ""},        {0, 10, 0, -10, 1, -180, ""},    {90, -50, 110, -50, 1, 360, ""},
    {0, -10, 20, 0, 1, 0, "AB"},      {100, 0, 0, 0, 1, 0, ""},        {100, -50, 100, 0, 1, 0, ""},
    {0, 0, 100, -50, 1, 0, ""}};

TEST_F(DxfReaderTest, EntitiesBecomeTheDisplayList) {
  Read(EntitiesSection(CaseEntities));
  EXPECT_EQ(Entities(), CaseList);
  EXPECT_FALSE(Failed);
}

// The same entities written by another program (ezdxf's R12) read the same.
TEST_F(DxfReaderTest, AnR12FileOfAnotherWriterReadsTheSame) {
  std::string file = Dir / "EZ.DXF";
  test::ProgramRun run = test::RunProgram(
      "/bin/sh",
      {"-c", "/usr/bin/python3 " + std::string(KELVOR_SOURCE_DIR) + "/tests/drawing/dxf_write_r12.py " + file + " 2>&1"},
      Dir.Path.string(), {});
  ASSERT_EQ(run.Status, 0) << run.Output << " (python3-ezdxf: tools/install-deps.sh installs it)";
  ReadDXF(file, L, Failed);
  EXPECT_EQ(Entities(), CaseList);
}

// $EXTMIN (0, 0), $EXTMAX (11880, 8400): the scale is 1,000,000 / 11880, so
// (11880, 8400) is read as (1,000,000, -8400 x 1,000,000 / 11880 =
// -707070.7, rounded -707071). Equal extents keep scale 1.
TEST_F(DxfReaderTest, TheHeaderExtentScalesTheLargerSideToAMillion) {
  std::vector<std::string> header = {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009",
                                     "9", "$EXTMIN", "10", "0", "20", "0", "30", "0",
                                     "9", "$EXTMAX", "10", "11880", "20", "8400", "30", "0", "0", "ENDSEC"};
  std::vector<std::string> line = EntitiesSection({"0", "LINE", "10", "0", "20", "0", "11", "11880", "21", "8400"});
  std::vector<std::string> file = header;
  file.insert(file.end(), line.begin(), line.end());
  Read(file);
  EXPECT_EQ(Entities(), (std::vector<Entity>{{0, 0, 1000000, -707071, 1, 0, ""}}));

  file = {"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "5", "20", "5", "9", "$EXTMAX", "10", "5", "20", "5",
          "0", "ENDSEC"};
  file.insert(file.end(), line.begin(), line.end());
  Read(file);
  EXPECT_EQ(Entities(), (std::vector<Entity>{{0, 0, 11880, -8400, 1, 0, ""}}));
}

TEST_F(DxfReaderTest, CaretsAndColours) {
  struct Case {
    const char* Value;
    std::string Text;
  };
  for (Case c : {Case{"A^JB", "A\nB"}, Case{"^M", "\r"}, Case{"a^ b", "a b"}, Case{"end^", "end"}}) {
    Read(EntitiesSection({"0", "TEXT", "1", c.Value, "40", "1"}));
    ASSERT_EQ(Entities().size(), 1u) << c.Value;
    EXPECT_EQ(std::get<6>(Entities()[0]), c.Text) << c.Value;
  }
  struct Colour {
    const char* Value;
    uint16_t Pen;
  };
  for (Colour c : {Colour{"7", 1}, Colour{"0", 8}, Colour{"8", 0}, Colour{"9", 8}, Colour{"-1", 9}}) {
    Read(EntitiesSection({"0", "LINE", "62", c.Value, "11", "1"}));
    ASSERT_EQ(Entities().size(), 1u) << c.Value;
    EXPECT_EQ(std::get<4>(Entities()[0]), c.Pen) << "colour " << c.Value;
  }
}

// Texts need their text and height; other entities and sections are passed
// over; a file without EOF ends at its end.
TEST_F(DxfReaderTest, WhatIsNotReadIsSkipped) {
  Read({"0", "SECTION", "2", "TABLES", "0", "LINE", "11", "5", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
        "0", "TEXT", "1", "NO HEIGHT", "0", "TEXT", "40", "5", "0", "POINT", "10", "7", "0", "LINE", "11", "3"});
  EXPECT_EQ(Entities(), (std::vector<Entity>{{0, 0, 3, 0, 1, 0, ""}}));
}

// Damaged files: a code line that is no number ends the reading with what
// was read; a value that is no number is 0; a line whose scaled point would
// not fit 32 bits is dropped; a missing file is an empty list.
TEST_F(DxfReaderTest, DamagedFilesEndTheReadingNotTheProgram) {
  Read(EntitiesSection({"0", "LINE", "10", "abc", "11", "2", "0", "LINE", "10", "1e300", "11", "1", "0", "LINE",
                        "11", "nan", "21", "inf", "0", "LINE", "11", "4", "XX", "LINE", "0", "LINE", "11", "9"}));
  EXPECT_EQ(Entities(), (std::vector<Entity>{{0, 0, 2, 0, 1, 0, ""}, {0, 0, 0, 0, 1, 0, ""}, {0, 0, 4, 0, 1, 0, ""}}));

  Failed = false;
  ReadDXF(Dir / "NONE.DXF", L, Failed);
  EXPECT_EQ(L, nullptr);
  EXPECT_FALSE(Failed);
  EXPECT_EQ(DxfFilePath("../X.DXF"), "");
}

}  // namespace
}  // namespace kelvor
