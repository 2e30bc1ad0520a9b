// The shape file: the tool's output byte for byte, the plan sides, bows and
// ridge definitions a shape gives, the refresh of a stored structure, and
// damaged files refused without a crash.
#include "model/shape_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/byte_order.h"
#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "model/shape_bows.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

constexpr int Rec = ShapeRecordSize;

// The bytes of record N (130-byte units) of a file's bytes.
const uint8_t* RecordBytes(const std::string& file, int32_t n) {
  return reinterpret_cast<const uint8_t*>(file.data()) + static_cast<std::size_t>(n - 1) * Rec;
}

double SideLength(int32_t n) { return GetListNode(CurrentStructure().PlanSides, n)->Length; }
double SideAngle(int32_t n) { return GetListNode(CurrentStructure().PlanSides, n)->Angle; }

TEST_F(StructureTest, TheToolWritesTheRecordsAndTreesOfTheLayout) {
  ASSERT_TRUE(CompileShapes(
      "count 7 2\n"
      "shape 7 2 -1 0 0 0\n"
      "heights 2100 3050.5\n"
      "code 10100\n"
      "side 1234.5 135 default rake select1=10000 select9=00100 select11=01000 select12=00010 bowB=2\n"
      "ridge 3 1 variant=1\n"
      "term second-across width 2 -4\n"
      "side 800 90 blank raked\n"));
  std::string file = test::ReadWholeFile(Top / "KELVOR.SHP");
  // Index: records 1 and 2, the holders 3 and 4 and two key nodes, 27 bytes
  // each, 162 bytes; the shape records follow from 130-byte record 3 (byte
  // 260): the side, the ridge definition, its term and the last side.
  ASSERT_EQ(file.size(), 6u * Rec);

  platform::DosFile f;
  ASSERT_EQ(platform::OpenFile(f, Top / "KELVOR.SHP", platform::FileMode::ReadOnly), platform::IoOk);
  std::vector<bool> reached;
  EXPECT_EQ(CheckIndexTree(f, 3, reached), "");
  EXPECT_EQ(CheckIndexTree(f, 4, reached), "");
  EXPECT_EQ(CheckFreeList(f, IndexNodeSize, reached), "");
  int32_t node = 4, target = -1;
  bool multi = false;
  IndexSearch(f, "7", node, target, multi);
  EXPECT_EQ(target, 2);  // two size parameters
  // The key: six 16-bit words, 7, 2, -1, 0, 0, 0.
  node = 3;
  IndexSearch(f, std::string("\x07\x00\x02\x00\xff\xff\x00\x00\x00\x00\x00\x00", 12), node, target, multi);
  EXPECT_EQ(target, 3);
  platform::CloseFile(f);

  const uint8_t* side = RecordBytes(file, 3);
  const uint8_t code[] = {1, 0, 1, 0, 0};
  EXPECT_TRUE(std::equal(code, code + 5, side));
  EXPECT_EQ(side[5], 1);       // selection 1, slot 1
  EXPECT_EQ(side[55 + 2], 1);  // selection 9, slot 3
  EXPECT_EQ(side[45 + 1], 1);  // selection 11, slot 2
  EXPECT_EQ(side[50 + 3], 1);  // selection 12, slot 4
  EXPECT_EQ(side[70 + 1], 1);  // bow B counted by parameter 2
  EXPECT_EQ(side[65 + 1] + side[75 + 1], 0);
  EXPECT_EQ(side[80], 0);  // not the last
  EXPECT_EQ(side[81], 1);
  EXPECT_EQ(side[82], 0);
  EXPECT_EQ(side[89], 1);  // segment default
  EXPECT_EQ(side[90] + side[91], 0);
  EXPECT_EQ(side[92], 1);  // rake direction
  EXPECT_DOUBLE_EQ(GetFloat6(side + 93), 2100);
  EXPECT_DOUBLE_EQ(GetFloat6(side + 99), 3050.5);
  EXPECT_DOUBLE_EQ(GetFloat6(side + 111), 1234.5);
  EXPECT_DOUBLE_EQ(GetFloat6(side + 117), 135);

  const uint8_t* ridge = RecordBytes(file, 4);
  EXPECT_EQ(ridge[81], 0);
  EXPECT_EQ(ridge[82], 1);
  EXPECT_EQ(ridge[87], 0);  // not always
  EXPECT_EQ(ridge[88], 1);  // variant 1
  EXPECT_EQ(GetI16(ridge + 126), 3);
  EXPECT_EQ(GetI16(ridge + 128), 1);

  const uint8_t* term = RecordBytes(file, 5);
  EXPECT_EQ(term[83] + term[85] + term[86], 0);
  EXPECT_EQ(term[84], 1);   // second across
  EXPECT_EQ(term[123], 3);  // overall width
  EXPECT_EQ(GetI16(term + 124), 2);
  EXPECT_DOUBLE_EQ(GetFloat6(term + 105), -4);

  const uint8_t* last = RecordBytes(file, 6);
  EXPECT_EQ(last[80], 1);
  EXPECT_EQ(last[81], 1);
  EXPECT_EQ(last[90], 1);  // blank
  EXPECT_EQ(last[91], 1);  // raked
  EXPECT_DOUBLE_EQ(GetFloat6(last + 111), 800);
  EXPECT_DOUBLE_EQ(GetFloat6(last + 117), 90);
}

TEST_F(StructureTest, TheToolRefusesABadSourceAndWritesNothing) {
  const char* sources[] = {
      "shape 1 0 0 0 0 0\nside 1000 90\n",                                       // no count for the number
      "count 1 0\nshape 1 0 0 0 0 0\nside 1000 90 glazed\n",                    // an unknown side word
      "count 1 0\nshape 1 0 0 0 0 0\nside 1000 90\nterm first-along zero 0 1\n",  // a term without its ridge
      "count 1 0\nshape 1 0 0 0 0 0\nside 1000 90\nshape 1 0 0 0 0 0\nside 9 9\n",  // a key twice
      "count 1 0\nshape 1 0 0 0 0 0\nside 0 90\n",                              // a side of no length
      "count 1 0\nshape 1 0 0 0 0 0\nridge 1 1 always\nterm first-along width 6 1\n",  // no slot 6
      "count 1 0\nshape 1 12 0 0 0 0\nside 1000 90\n",                          // a parameter is a digit
  };
  for (const char* source : sources) {
    std::string message;
    EXPECT_FALSE(CompileShapes(Top, source, &message)) << source;
    EXPECT_FALSE(std::filesystem::exists(Top / "KELVOR.SHP")) << source;
  }
}

// A D-shaped plan: a wall, two short sides and a bow A over the wall's
// width counted by size parameter 1.
const char* BowShape =
    "count 5 1\n"
    "shape 5 0 0 0 0 0\n"
    "key 5 1 0 0 0 0\n"
    "key 5 2 0 0 0 0\n"
    "heights 2000 2800\n"
    "side 1000 90 default blank\n"
    "side 500 90\n"
    "side 1000 180 bowA=1\n"
    "side 500 90\n";

TEST_F(StructureTest, ABowAGivesEqualSidesTurningEvenly) {
  ASSERT_TRUE(CompileShapes(BowShape));
  // n = 2: each side turns by 180 / 3 = 60 degrees (plan angle 240), and is
  // 1000 x tan 30 = 577.35 long; the side after the bow turns by 60 too.
  ASSERT_TRUE(BuildFromShape(5, {2, 0, 0, 0, 0}));
  EXPECT_EQ(CurrentStructure().SideCount, 5);
  EXPECT_NEAR(SideLength(3), 577.350269, 1e-5);
  EXPECT_NEAR(SideLength(4), 577.350269, 1e-5);
  EXPECT_NEAR(SideAngle(3), 240, 1e-9);
  EXPECT_NEAR(SideAngle(4), 240, 1e-9);
  EXPECT_NEAR(SideAngle(5), 240, 1e-9);
  EXPECT_NEAR(SideLength(5), 500, 1e-9);
  // Only the bow's first side carries the record's roof-shape side number.
  EXPECT_EQ(GetListNode(CurrentStructure().PlanSides, 3)->RoofShapeSide, 3);
  EXPECT_EQ(GetListNode(CurrentStructure().PlanSides, 4)->RoofShapeSide, 0);
  EXPECT_EQ(GetListNode(CurrentStructure().PlanSides, 5)->RoofShapeSide, 4);

  // n = 1: one side of the full chord, turning by 90 (plan angle 270).
  ASSERT_TRUE(BuildFromShape(5, {1, 0, 0, 0, 0}));
  EXPECT_EQ(CurrentStructure().SideCount, 4);
  EXPECT_NEAR(SideLength(3), 1000, 1e-6);
  EXPECT_NEAR(SideAngle(3), 270, 1e-9);
  EXPECT_NEAR(SideAngle(4), 270, 1e-9);
}

TEST_F(StructureTest, ABowCountedAs0GivesNoSideAndNoDivisionByZero) {
  ShapeRecord bow;
  bow.SideRecord = 1;
  bow.Length = 1000;
  bow.StoredAngle = 180;
  for (SlotFlags ShapeRecord::*kind : {&ShapeRecord::BowA, &ShapeRecord::BowB, &ShapeRecord::BowC}) {
    bow.BowA = bow.BowB = bow.BowC = SlotFlags{};
    (bow.*kind)[0] = 1;
    bool tooMany = true;
    BowSides sides = ReadBowSides(bow, MakeShapeKey(5, {0, 0, 0, 0, 0}), tooMany);
    EXPECT_NE(sides.Kind, 0);
    EXPECT_TRUE(sides.Sides.empty());
    EXPECT_EQ(sides.PreviousLength, 0);
    EXPECT_EQ(sides.NextLength, 0);
    EXPECT_EQ(sides.NextAngle, 0);
    EXPECT_FALSE(tooMany);
  }
  // The bow record adds no side; the others stand.
  ASSERT_TRUE(CompileShapes(BowShape));
  ASSERT_TRUE(BuildFromShape(5, {0, 0, 0, 0, 0}));
  EXPECT_EQ(CurrentStructure().SideCount, 3);
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) EXPECT_TRUE(std::isfinite(side.End.X));
}

TEST_F(StructureTest, HalfBowsCarryTheirDepthToTheFrontAndTheirTurnToTheNextSide) {
  CompileDemoShapes();
  // The splayed lean-to's corners: bows C and B of n = 2 over a chord of
  // 2 x 600, each half of a bow of 3 sides turning 45 degrees, of 1200 x
  // tan 22.5 = 497.06 (the middle side halved: 248.53). Depth (600 x 2 x tan
  // 22.5) x (sin 45 + sin 90 + sin 135) / 2 = 600: added to the front from
  // both bows, 2400 + 600 + 600.
  ASSERT_TRUE(BuildFromShape(4, {2, 0, 0, 0, 0}));
  const double full = 1200 * std::tan(22.5 * M_PI / 180);
  const double lengths[] = {4800, 2500, full, full / 2, 3600, full / 2, full, 2500};
  const double angles[] = {270, 270, 225, 225, 180, 180, 225, 225};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NEAR(SideLength(i), lengths[i - 1], 1e-6) << i;
    EXPECT_NEAR(SideAngle(i), angles[i - 1], 1e-9) << i;
  }
  // The roof-shape side number goes to the last side of bow C and the first
  // of bow B.
  const int16_t roofShapeSides[] = {1, 2, 0, 3, 4, 5, 0, 6};
  int i = 0;
  for (const PlanSide& side : CurrentStructure().PlanSides.Nodes) EXPECT_EQ(side.RoofShapeSide, roofShapeSides[i++]);
}

TEST_F(StructureTest, ABowInTheLastRecordHandsItsCarryToTheFirstSide) {
  // The D-shaped plan begun at the side after its bow: the bow A's turn of
  // 60 (n = 2) goes round the ring to the first side, which turns at 240
  // in place of its own 270.
  // Shape 5 of one size parameter, entered as 2, of these side records.
  auto build = [this](const std::string& sides) {
    ASSERT_TRUE(CompileShapes("count 5 1\nshape 5 2 0 0 0 0\nheights 2000 2800\n" + sides));
    ASSERT_TRUE(BuildFromShape(5, {2, 0, 0, 0, 0}));
  };
  ASSERT_NO_FATAL_FAILURE(build("side 500 90\nside 1000 90 default blank\nside 500 90\nside 1000 180 bowA=1\n"));
  EXPECT_EQ(CurrentStructure().SideCount, 5);
  const double angles[] = {240, 270, 270, 240, 240};
  const double lengths[] = {500, 1000, 500, 577.350269, 577.350269};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(SideAngle(i), angles[i - 1], 1e-9) << i;
    EXPECT_NEAR(SideLength(i), lengths[i - 1], 1e-6) << i;
  }
  // A bow C at the end (n = 2 over 2 x 600: sides of 1200 tan 22.5 =
  // 497.06 and its half, turning 45) adds its depth of 600 to the first
  // side, 2000 + 600, whose angle stays its own.
  ASSERT_NO_FATAL_FAILURE(build("side 2000 90\nside 1000 90\nside 600 180 bowC=1\n"));
  EXPECT_EQ(CurrentStructure().SideCount, 4);
  const double full = 1200 * std::tan(22.5 * M_PI / 180);
  EXPECT_NEAR(SideLength(1), 2600, 1e-6);
  EXPECT_NEAR(SideAngle(1), 270, 1e-9);
  EXPECT_NEAR(SideLength(3), full, 1e-6);
  EXPECT_NEAR(SideLength(4), full / 2, 1e-6);
  EXPECT_NEAR(SideAngle(4), 225, 1e-9);
}

TEST_F(StructureTest, ARidgeDefinitionBetweenSideRecordsSkipsNoSide) {
  ASSERT_TRUE(CompileShapes(
      "count 6 0\n"
      "shape 6 0 0 0 0 0\n"
      "heights 2000 3000\n"
      "side 3000 90 default blank\n"
      "ridge 1 9 always\n"
      "term first-along length 3 2\n"
      "term second-along length 1 1\n"
      "term second-across length 9 1\n"
      "side 2000 90\n"
      "side 3000 90\n"
      "side 2000 90\n"));
  ASSERT_TRUE(BuildFromShape(6, {0, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  EXPECT_EQ(s.SideCount, 4);
  EXPECT_NEAR(SideLength(2), 2000, 1e-9);
  ASSERT_EQ(CountListNodes(s.RidgeDefs), 1);
  const RidgeDef& def = s.RidgeDefs.Nodes.front();
  EXPECT_EQ(def.Always, 1);
  // Roof-shape sides 1 and 3 are plan sides 1 and 3; no side carries 9.
  EXPECT_EQ(def.FirstSide, 1);
  EXPECT_EQ(def.SecondSide, 0);
  ASSERT_EQ(CountListNodes(def.FirstAlong), 1);
  EXPECT_EQ(def.FirstAlong.Nodes.front().Kind, TermLength);
  EXPECT_EQ(def.FirstAlong.Nodes.front().Number, 3);
  EXPECT_EQ(def.FirstAlong.Nodes.front().Divisor, 2);
  EXPECT_EQ(def.SecondAcross.Nodes.front().Number, 0);
  EXPECT_EQ(CountListNodes(def.FirstAcross), 0);
}

TEST_F(StructureTest, MirroringReversesTheSlotsInUse) {
  ASSERT_TRUE(CompileShapes(
      "count 8 0\n"
      "shape 8 0 0 0 0 0\n"
      "code 10000\n"
      "side 3000 90 default blank select1=11000 select2=10000\n"
      "side 2000 90 select3=00100\n"
      "side 3000 90 select1=01000\n"
      "side 2000 90\n"
      "ridge 1 1 always\n"
      "term first-along width 1 2\n"
      "term second-along height 3 1\n"));
  // Slot 3 is the highest in use (side 2's selection 3): slots 1..3 swap
  // end for end.
  ASSERT_TRUE(BuildFromShape(8, {0, 0, 0, 0, 0}, true));
  Structure& s = CurrentStructure();
  EXPECT_EQ(s.ShapeCode, (SlotFlags{0, 0, 1, 0, 0}));
  EXPECT_EQ(GetListNode(s.PlanSides, 1)->Selections[0], (SlotFlags{0, 1, 1, 0, 0}));
  EXPECT_EQ(GetListNode(s.PlanSides, 1)->Selections[1], (SlotFlags{0, 0, 1, 0, 0}));
  EXPECT_EQ(GetListNode(s.PlanSides, 2)->Selections[2], (SlotFlags{1, 0, 0, 0, 0}));
  EXPECT_EQ(GetListNode(s.PlanSides, 3)->Selections[0], (SlotFlags{0, 1, 0, 0, 0}));
  const RidgeDef& def = s.RidgeDefs.Nodes.front();
  EXPECT_EQ(def.FirstAlong.Nodes.front().Number, 3);
  EXPECT_EQ(def.SecondAlong.Nodes.front().Number, 1);

  // Read again for a stored structure, the shape is mirrored the same way.
  for (PlanSide& side : s.PlanSides.Nodes) side.Selections = {};
  s.ShapeCode = {};
  ASSERT_TRUE(SetupExistingPlanAndRoofFromShapes());
  EXPECT_EQ(s.ShapeCode, (SlotFlags{0, 0, 1, 0, 0}));
  EXPECT_EQ(GetListNode(s.PlanSides, 1)->Selections[0], (SlotFlags{0, 1, 1, 0, 0}));
  EXPECT_EQ(GetListNode(s.PlanSides, 2)->Selections[2], (SlotFlags{1, 0, 0, 0, 0}));
  EXPECT_EQ(s.RidgeDefs.Nodes.front().FirstAlong.Nodes.front().Number, 3);
}

// Overwrites byte Offset of 130-byte record N of the shape file.
void PatchShapeFile(const std::string& path, int32_t n, int offset, uint8_t value) {
  std::string file = test::ReadWholeFile(path);
  file[static_cast<std::size_t>(n - 1) * Rec + static_cast<std::size_t>(offset)] = static_cast<char>(value);
  test::WriteWholeFile(path, file);
}

// The 130-byte record number at which a shape's key points.
int32_t FirstRecordOf(const std::string& path, const std::string& key) {
  platform::DosFile f;
  EXPECT_EQ(platform::OpenFile(f, path, platform::FileMode::ReadOnly), platform::IoOk);
  int32_t node = ShapeKeyTree, target = 0;
  bool multi = false;
  IndexSearch(f, key, node, target, multi);
  platform::CloseFile(f);
  return target;
}

// Builds shape Number of the damaged file: false, a reason, no sides, no
// fatal error.
void ExpectRefused(int16_t number, std::array<int16_t, ShapeParameters> params, const std::string& reason) {
  bool built = true;
  EXPECT_NO_THROW(built = StructureTest::BuildFromShape(number, params));
  EXPECT_FALSE(built);
  EXPECT_NE(ShapeFiles.Fault.find(reason), std::string::npos) << ShapeFiles.Fault;
  EXPECT_EQ(CountListNodes(CurrentStructure().PlanSides), 0);
  EXPECT_EQ(CurrentStructure().SideCount, 0);
  EXPECT_EQ(CurrentStructure().SegmentCount, 0);
  EXPECT_NE(test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG").find("KELVOR.SHP: " + ShapeFiles.Fault),
            std::string::npos);
}

TEST_F(StructureTest, ADamagedShapeFileIsRefusedWithAReason) {
  CompileDemoShapes();
  const std::string path = Top / "KELVOR.SHP";
  const std::string good = test::ReadWholeFile(path);
  const std::string house = MakeShapeKey(-1, {0, 0, 0, 0, 0});
  const int32_t first = FirstRecordOf(path, house);

  // The house is the last shape: cut in its second record, its last record
  // is gone.
  test::WriteWholeFile(path, good.substr(0, static_cast<std::size_t>(first) * Rec + 40));
  ExpectRefused(-1, {0, 0, 0, 0, 0}, "runs on past the end of the file");

  // Without its last-record flag the house runs to the end of the file.
  test::WriteWholeFile(path, good);
  PatchShapeFile(path, first + 3, 80, 0);
  ExpectRefused(-1, {0, 0, 0, 0, 0}, "runs on past the end of the file");

  // Cut inside the index.
  test::WriteWholeFile(path, good.substr(0, 100));
  ExpectRefused(1, {0, 0, 0, 0, 0}, "too short to hold its index");
  test::WriteWholeFile(path, good.substr(0, 300));
  ExpectRefused(1, {0, 0, 0, 0, 0}, "the index is damaged");

  // A side of no length, and a side angle of 400.
  test::WriteWholeFile(path, good);
  PatchShapeFile(path, first, 111, 0);
  ExpectRefused(-1, {0, 0, 0, 0, 0}, "a side length of 0");
  test::WriteWholeFile(path, good);
  std::string file = good;
  PutFloat6(reinterpret_cast<uint8_t*>(file.data()) + static_cast<std::size_t>(first - 1) * Rec + 117, 400);
  test::WriteWholeFile(path, file);
  ExpectRefused(-1, {0, 0, 0, 0, 0}, "a side angle of 400");

  // The index node of the house's key points at record 0: the target's
  // four bytes at the node's start, the key's length (12) at 14.
  file = good;
  const std::string node = std::string(1, '\x0c') + house;
  const std::size_t at = file.find(node);
  ASSERT_NE(at, std::string::npos);
  PutI32(reinterpret_cast<uint8_t*>(file.data()) + at - 14, 0);
  test::WriteWholeFile(path, file);
  ExpectRefused(-1, {0, 0, 0, 0, 0}, "starts past the end of the file");

  // A key that is not there.
  test::WriteWholeFile(path, good);
  ExpectRefused(9, {0, 0, 0, 0, 0}, "no shape 9 0 0 0 0 0");

  // No file.
  std::filesystem::remove(path);
  ExpectRefused(1, {0, 0, 0, 0, 0}, "cannot be opened");
}

TEST_F(StructureTest, ABadTermCounts0AndIsLogged) {
  CompileDemoShapes();
  const std::string path = Top / "KELVOR.SHP";
  // The lean-to: wall, side, front, side, its ridge definition and the one
  // term: the second end along the wall by the wall's length.
  const int32_t term = FirstRecordOf(path, MakeShapeKey(1, {0, 0, 0, 0, 0})) + 5;
  PatchShapeFile(path, term, 123, 9);
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0})) << ShapeFiles.Fault;
  const Ridge& ridge = CurrentStructure().Ridges.Nodes.front();
  EXPECT_EQ(ridge.SecondAlong, 0);
  EXPECT_NE(test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG").find("term kind 9 counts 0"), std::string::npos);

  // A divisor of 0 and a width term of slot 7 count 0 as well.
  CompileDemoShapes();
  PatchShapeFile(path, term, 105, 0);
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  EXPECT_EQ(CurrentStructure().Ridges.Nodes.front().SecondAlong, 0);
  CompileDemoShapes();
  PatchShapeFile(path, term, 123, TermWidth);
  PatchShapeFile(path, term, 124, 7);
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  EXPECT_EQ(CurrentStructure().Ridges.Nodes.front().SecondAlong, 0);
  std::string log = test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG");
  EXPECT_NE(log.find("divisor 0"), std::string::npos);
  EXPECT_NE(log.find("dimension slot 7"), std::string::npos);
}

TEST_F(StructureTest, AStoredStructureTakesWhatItsShapeGivesAgain) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(2, {3, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  // What a design record does not keep: selections, the first two side
  // flags, roof-shape side numbers and the ridge definitions.
  for (PlanSide& side : s.PlanSides.Nodes) {
    side.Selections = {};
    side.SegmentDefault = side.Blank = 0;
    side.RoofShapeSide = 0;
    side.Length += 10;  // the operator's edit, which stays
  }
  FreeRidgeDefs(s.RidgeDefs);
  s.ShapeCode = {};
  ASSERT_TRUE(SetupExistingPlanAndRoofFromShapes());
  const PlanSide& wall = s.PlanSides.Nodes.front();
  EXPECT_EQ(wall.SegmentDefault, 1);
  EXPECT_EQ(wall.Blank, 1);
  EXPECT_EQ(wall.Selections[0], (SlotFlags{1, 0, 0, 0, 0}));
  EXPECT_NEAR(wall.Length, 3610, 1e-9);
  EXPECT_EQ(GetListNode(s.PlanSides, 6)->RoofShapeSide, 4);
  EXPECT_EQ(s.ShapeCode, (SlotFlags{1, 0, 0, 0, 0}));
  EXPECT_EQ(CountListNodes(s.RidgeDefs), 1);

  // The shape file now gives the Victorian a short side after its bow: the
  // design's six sides are kept as they are, and the operator is told why.
  std::string source = test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/data/demo/shapes.txt");
  const std::string bow = "side 3600 180 bowA=1\n";
  source.insert(source.find(bow) + bow.size(), "side 100 180\n");
  ASSERT_TRUE(CompileShapes(source));
  s.PlanSides.Nodes.front().Blank = 0;
  FreeRidgeDefs(s.RidgeDefs);
  EXPECT_FALSE(SetupExistingPlanAndRoofFromShapes());
  EXPECT_NE(ShapeFiles.Fault.find("now gives 7 sides and the design has 6"), std::string::npos) << ShapeFiles.Fault;
  EXPECT_EQ(CountListNodes(s.PlanSides), 6);
  EXPECT_EQ(s.PlanSides.Nodes.front().Blank, 0);
  EXPECT_EQ(CountListNodes(s.RidgeDefs), 0);
  EXPECT_NE(test::ReadWholeFile(Env.DataDirectory + "ERROR.LOG").find("the design's sides are kept"), std::string::npos);

  // A key the file no longer holds ends the program.
  s.FoundShapeKey = MakeShapeKey(9, {0, 0, 0, 0, 0});
  EXPECT_EQ(test::FatalOf([] { SetupExistingPlanAndRoofFromShapes(); }).first,
            "Error in SetupExistingPlanAndRoofFromShapes");
}

}  // namespace
}  // namespace kelvor
