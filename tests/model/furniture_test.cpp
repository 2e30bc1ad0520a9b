#include "model/furniture.h"

#include <gtest/gtest.h>

#include "setupdata/roof_systems.h"
#include "tests/model/box_fixtures.h"
#include "tests/model/setup_fixtures.h"

namespace kelvor {
namespace {

class FurnitureTest : public ::testing::Test {
 protected:
  test::CalcUnits Units;

  // A hinge for sashes Width x Height within the ranges, next in chain
  // Next; any hand and any head unless set.
  static SetupRecord& AddHinge(int32_t widthLow, int32_t widthHigh, int32_t next) {
    namespace H = HingeRec;
    SetupRecord& h = test::AddRecord(SetupTables.Hinges, HingeLayout);
    SetInt32Field(h, H::N3, 99999);
    SetInt32Field(h, H::N4, widthLow);
    SetInt32Field(h, H::N5, widthHigh);
    SetInt32Field(h, H::N7, 99999);
    SetFlagField(h, H::G1, true);
    SetFlagField(h, H::G3, true);
    SetInt16Field(h, H::N1, next);
    return h;
  }
  static SetupRecord& AddFurniture(int32_t next) {
    namespace F = FurnitureRec;
    SetupRecord& f = test::AddRecord(SetupTables.Furniture, FurnitureLayout);
    SetInt32Field(f, F::N3, 99999);
    SetInt32Field(f, F::N5, 99999);
    SetFlagField(f, F::G2, true);
    SetFlagField(f, F::G4, true);
    SetInt16Field(f, F::N1, next);
    return f;
  }
};

TEST_F(FurnitureTest, HingesAreTheFirstOfTheChainThatSuitsTheSash) {
  // 1 -> 2 -> 3 -> 2: widths 250-399, 400-549 and 550-699; the loop never
  // comes back to hinge 1.
  AddHinge(250, 399, 2);
  AddHinge(400, 549, 3);
  AddHinge(550, 699, 2);
  int32_t hinge = 0;
  bool notFound = true;
  FindHinge(1, 7, 1, 0, false, true, 500, 1100, hinge, notFound);
  EXPECT_EQ(hinge, 2);
  EXPECT_FALSE(notFound);
  FindHinge(1, 7, 1, 0, false, true, 800, 1100, hinge, notFound);
  EXPECT_TRUE(notFound);  // the loop ends the walk
  EXPECT_GE(hinge, 2);
  FindHinge(1, 7, 1, 0, false, false, 800, 1100, hinge, notFound);
  EXPECT_FALSE(notFound);  // a position that needs no hinge
  EXPECT_EQ(hinge, 0);
  FindHinge(0, 7, 1, 0, false, true, 500, 1100, hinge, notFound);
  EXPECT_EQ(hinge, 0);
  EXPECT_FALSE(notFound);
  // Rules of finish, type, hand and head on hinge 2.
  SetupRecord& h = *TableRecord(SetupTables.Hinges, 2);
  SetInt16Field(h, HingeRec::N8, 3);
  FindHinge(2, 7, 1, 0, false, true, 500, 1100, hinge, notFound);
  EXPECT_TRUE(notFound);
  FindHinge(2, 7, 0, 0, false, true, 500, 1100, hinge, notFound);  // any finish asked
  EXPECT_FALSE(notFound);
  SetFlagField(h, HingeRec::G1, false);  // only hand 1 (codes 8, 11, 13, 15, 17, 19)
  SetByteField(h, HingeRec::G2, 1);
  FindHinge(2, 7, 3, 0, false, true, 500, 1100, hinge, notFound);
  EXPECT_TRUE(notFound);
  FindHinge(2, 17, 3, 0, false, true, 500, 1100, hinge, notFound);
  EXPECT_FALSE(notFound);
  // The hinge's stock links in a finish group with no member in the finish.
  test::AddStockGroup(7, {test::FinishLink(1, 1)});
  ListAt(h, HingeLayout, HingeRec::L2).Links = {test::Link(-1)};
  FindHinge(2, 17, 3, 0, false, false, 500, 1100, hinge, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(hinge, 2);
}

TEST_F(FurnitureTest, BoxHingesAndFurnitureComeFromTheOpenerDetails) {
  AddHinge(250, 900, 0);
  SetupRecord& o = test::AddRecord(SetupTables.Openers, OpenerLayout);
  SetInt16Field(o, OpenerRec::V1, 1);
  SetFlagField(o, OpenerRec::H1, true);
  SetInt16Field(o, OpenerRec::V3, 1);  // position 3 named but not required
  SetInt16Field(o, OpenerRec::N4, 1);
  // Furniture 1 is for level heads only (head value 1), 2 for any head.
  SetupRecord& level = AddFurniture(2);
  SetFlagField(level, FurnitureRec::G4, false);
  SetByteField(level, FurnitureRec::G5, 1);
  AddFurniture(1);
  WindowBox box = test::MakeBox(0, 0, 600, 1000, {1, 1, 1, 1});
  box.OpenerCode = 7;
  int32_t n = -1;
  bool notFound = true;
  FindBoxHinge(box, 1, 600, 1000, n, notFound);
  EXPECT_EQ(n, 0);  // no opener details
  box.OpenerDetailsNumber = 1;
  FindBoxHinge(box, 1, 600, 1000, n, notFound);
  EXPECT_EQ(n, 1);
  FindBoxHinge(box, 3, 950, 1000, n, notFound);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(notFound);
  FindBoxHinge(box, 1, 950, 1000, n, notFound);
  EXPECT_TRUE(notFound);
  FindBoxFurniture(box, 600, 1000, n, notFound);
  EXPECT_EQ(n, 1);
  box.Raked = 1;  // a raked head matches only an any-head rule or head value 0
  FindBoxFurniture(box, 600, 1000, n, notFound);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(notFound);
}

TEST_F(FurnitureTest, HandValuesGoToTheOpenersHandGroup) {
  SetupRecord& f = AddFurniture(0);
  SetInt16Field(f, FurnitureRec::N7, 35);
  WindowBox box;
  box.FurnitureNumber = 1;
  struct Case {
    int16_t Code;
    std::array<int16_t, 3> Values;
  };
  for (const Case& c : std::vector<Case>{{7, {35, 0, 0}}, {18, {35, 0, 0}}, {8, {0, 35, 0}}, {17, {0, 35, 0}},
                                         {9, {0, 0, 35}}, {1, {0, 0, 0}}}) {
    SetFlagField(f, FurnitureRec::G1, true);
    box.OpenerCode = c.Code;
    SetHandFurnitureValues(box);
    EXPECT_EQ(box.HandFurniture, c.Values) << c.Code;
    SetFlagField(f, FurnitureRec::G1, false);  // the hand value is not enabled
    SetHandFurnitureValues(box);
    EXPECT_EQ(box.HandFurniture, (std::array<int16_t, 3>{})) << c.Code;
  }
}

TEST_F(FurnitureTest, FinishVariantsOfProfilesAndSills) {
  namespace E = ExtrusionRec;
  // Profiles 1 -> 2 -> 3 -> 1 named alike, white, rosewood and light oak;
  // profile 3 is of another kind. Compound 4 -> 5 -> 4: white and rosewood,
  // 5 with a member whose finish group has nothing in rosewood.
  test::AddProfile({.Finish = 1, .Link = 2});
  test::AddProfile({.Finish = 2, .Link = 3});
  test::AddProfile({.Finish = 3, .Link = 1});
  SetFlagField(*TableRecord(SetupTables.Extrusions, 3), E::G1, true);
  const int32_t member = test::AddProfile({});
  test::AddStockGroup(7, {test::FinishLink(1, 1)});
  ListAt(*TableRecord(SetupTables.Extrusions, member), ExtrusionLayout, E::L1).Links = {test::Link(-1)};
  const int32_t white = test::AddProfile({.Finish = 1, .Compound = true});
  const int32_t rosewood = test::AddProfile({.Finish = 2, .Link = white, .Compound = true, .Members = {member}});
  SetInt16Field(*TableRecord(SetupTables.Extrusions, white), E::N1, rosewood);
  int32_t profile = 1;
  bool notFound = true;
  FindProfileForFinish(profile, 2, notFound);
  EXPECT_EQ(profile, 2);
  EXPECT_FALSE(notFound);
  FindProfileForFinish(profile, 3, notFound);  // light oak is of another kind
  EXPECT_TRUE(notFound);
  EXPECT_EQ(profile, 2);
  profile = white;
  FindProfileForFinish(profile, 2, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(profile, white);
  // Sills 2 -> 3 -> 4 -> 2: white and rosewood of 150, rosewood of 180.
  test::AddRecord(SetupTables.Sills, SillLayout);
  for (auto [finish, length, next] : std::vector<std::tuple<int, double, int>>{{1, 150, 3}, {2, 180, 4}, {2, 150, 2}}) {
    SetupRecord& s = test::AddRecord(SetupTables.Sills, SillLayout);
    SetInt16Field(s, SillRec::N3, finish);
    SetRealField(s, SillRec::R2, length);
    SetInt16Field(s, SillRec::N1, next);
  }
  WindowSpec descriptor;
  descriptor.SillNumber = 2;
  descriptor.SillFinish = 2;
  FindSillForFinish(descriptor, notFound);
  EXPECT_EQ(descriptor.SillNumber, 4);  // the one of the same length
  EXPECT_FALSE(notFound);
  descriptor.SillFinish = 5;
  FindSillForFinish(descriptor, notFound);
  EXPECT_TRUE(notFound);
  EXPECT_EQ(descriptor.SillNumber, 4);
  descriptor.SillNumber = 1;  // no sill
  FindSillForFinish(descriptor, notFound);
  EXPECT_FALSE(notFound);
}

TEST_F(FurnitureTest, TheRoofSystemsHeightAddition) {
  SetRealField(test::AddRecord(SetupTables.RoofSystems, RoofSystemLayout), RoofSystemRec::HeightAdd, 35.5);
  double value = -1;
  GetRoofSystemHeightAdd(value);
  EXPECT_EQ(value, 0);
  CurrentStructure().RoofSystemNumber = 1;
  GetRoofSystemHeightAdd(value);
  EXPECT_DOUBLE_EQ(value, 35.5);
}

}  // namespace
}  // namespace kelvor
