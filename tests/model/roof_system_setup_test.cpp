// What a structure takes from its roof system, from a roof system and
// components made in the test with every value of its own: the roof
// options and the further option from their flags, the size, word and
// finish, the facets' spacing rules, and the sizes of the rafter, flat
// roofing, box gutter, eaves beam, dentil rail and gutter it names.
#include "model/roof_system_setup.h"

#include <gtest/gtest.h>

#include <array>

#include "model/structure_lists.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

// Appends a record of Layout to Table with the reals Values at their
// offsets (and Int16 at Word, when given); answers its number.
int16_t AddComponent(SetupTable<SetupRecord>& table, const RecordLayout& layout,
                     std::initializer_list<std::pair<int, double>> values, int word = -1, int32_t wordValue = 0) {
  SetupRecord rec = NewSetupRecord(layout);
  for (const auto& [offset, value] : values) SetRealField(rec, offset, value);
  if (word >= 0) SetInt16Field(rec, word, wordValue);
  table.Block.push_back(std::move(rec));
  return static_cast<int16_t>(CountTableRecords(table));
}

class RoofSystemSetupTest : public StructureTest {
 protected:
  int16_t System = 0;
  SetupRecord& Roof() { return *TableRecord(SetupTables.RoofSystems, System); }

  void SetUp() override {
    StructureTest::SetUp();
    SetupTables.RoofSystems.Block.push_back(NewSetupRecord(RoofSystemLayout));
    System = static_cast<int16_t>(CountTableRecords(SetupTables.RoofSystems));
    Structure& s = CurrentStructure();
    s.RoofSystemNumber = System;
    s.ShapeNumber = 1;
    NewRoofSegment(s.RoofSegments);
    NewRoofSegment(s.RoofSegments);
  }
};

TEST_F(RoofSystemSetupTest, EachOptionComesFromItsOwnFlag) {
  // Flags 226 to 236 numbered 1 to 11: four runs set bit b of each flag's
  // number, so that no two flags are alike over the runs. Options 1 to 5
  // are flags 228, 232, 231, 235, 236 (numbers 3, 7, 6, 10, 11), the
  // further option flag 227 (2), the roof Y/N byte flag 233 (8).
  auto bit = [](int flag, int b) { return (((flag - 225) >> b) & 1) != 0; };
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    for (int flag = 226; flag <= 236; ++flag) SetFlagField(Roof(), flag, bit(flag, b));
    ApplyRoofSystem();
    SetRoofSizesFromSystem();
    const Structure& s = CurrentStructure();
    const std::array<uint8_t, 5> options = {bit(228, b), bit(232, b), bit(231, b), bit(235, b), bit(236, b)};
    EXPECT_EQ(s.RoofOptions, options);
    EXPECT_EQ(s.FurtherRoofOption, bit(227, b));
    EXPECT_EQ(s.RoofYN, bit(233, b));
  }
}

TEST_F(RoofSystemSetupTest, TheSystemsMeasuresAndSpacingGoEachToItsField) {
  SetInt16Field(Roof(), 6, 2);     // unit type
  SetInt16Field(Roof(), 10, 4);    // finish
  SetInt16Field(Roof(), 341, 5);   // main choice: the roof-system word
  SetRealField(Roof(), 343, 34.25);
  SetRealField(Roof(), 349, 34.75);  // the roof-system size
  SetFlagField(Roof(), 379, false);
  SetFlagField(Roof(), 380, true);
  // The 27 spacing values at 382 .. 544 by 6 hold their own offsets; 472
  // between them is the hip offset, not a spacing value.
  for (int offset = 382; offset <= 544; offset += 6) SetRealField(Roof(), offset, offset);
  SetRealField(Roof(), 472, 9999);
  ApplyRoofSystem();
  const Structure& s = CurrentStructure();
  EXPECT_EQ(std::make_tuple(s.RoofSystemSize, s.RoofSystemWord, s.Finish), std::make_tuple(34.75, 5, 4));
  for (const RoofSegment& g : s.RoofSegments.Nodes) {
    EXPECT_EQ(g.UnitType, 2);
    EXPECT_EQ(std::make_tuple(g.RaftersUnderJoints, g.SpacedRafters, g.AutoRafters), std::make_tuple(0, 1, 1));
    for (std::size_t k = 0; k < g.Spacing1.size(); ++k) EXPECT_EQ(g.Spacing1[k], 382 + 6.0 * k) << k;
    // Values 15 and 16 lie either side of the hip offset: 466 and 478.
    for (std::size_t k = 0; k < g.Spacing2.size(); ++k) EXPECT_EQ(g.Spacing2[k], (k == 0 ? 466 : 472 + 6.0 * k)) << k;
  }
}

TEST_F(RoofSystemSetupTest, TheRoofSizesComeFromTheComponentsTheSystemNames) {
  // Two rafters: the first named, at offset 106, gives the sizes (A14 and
  // A18); the second, named later at 108 and 170, does not.
  const int16_t rafter = AddComponent(SetupTables.Rafters, RafterLayout, {{RafterRec::A14, 62.5}, {RafterRec::A18, 41.5}});
  const int16_t other = AddComponent(SetupTables.Rafters, RafterLayout, {{RafterRec::A14, 99}, {RafterRec::A18, 98}});
  SetInt16Field(Roof(), 106, rafter);
  SetInt16Field(Roof(), 108, other);
  SetInt16Field(Roof(), 170, other);
  // A box gutter (E3 150) and an eaves beam (E3 170, pivot E7 7), both of
  // the eaves-beam section; a dentil rail (D1 11, D2 22); a gutter of five
  // measures.
  const int16_t boxGutter = AddComponent(SetupTables.EavesBeams, EavesBeamLayout, {{EavesBeamRec::E3, 150}},
                                         EavesBeamRec::E7, 3);
  const int16_t eavesBeam = AddComponent(SetupTables.EavesBeams, EavesBeamLayout, {{EavesBeamRec::E3, 170}},
                                         EavesBeamRec::E7, 7);
  const int16_t dentil =
      AddComponent(SetupTables.DentilRails, DentilRailLayout, {{DentilRailRec::D1, 11}, {DentilRailRec::D2, 22}});
  const int16_t gutter = AddComponent(SetupTables.Gutters, GutterLayout,
                                      {{GutterRec::U1, 1}, {GutterRec::U2, 2}, {GutterRec::U3, 3},
                                       {GutterRec::U4, 4}, {GutterRec::U5, 5}});
  SetInt16Field(Roof(), 616, eavesBeam);
  SetInt16Field(Roof(), 618, boxGutter);
  SetInt16Field(Roof(), 620, dentil);
  SetInt16Field(Roof(), 624, gutter);
  SetRealField(Roof(), 361, 36.25);  // box-gutter page measure
  SetRealField(Roof(), 373, 37.5);  // gutter page measure
  SetRoofSizesFromSystem();
  const Structure& s = CurrentStructure();
  EXPECT_EQ(std::make_tuple(s.OverhangFactor, s.SecondRafterSize), std::make_tuple(62.5, 41.5));
  EXPECT_EQ(std::make_tuple(s.BoxGutterSize, s.RoofDeductionPivot, s.HeadAllowance), std::make_tuple(150.0, 7, 22.0));
  // Three gutter sizes, the gutter page's measure, the fourth size, the
  // box-gutter page's measure.
  EXPECT_EQ(s.GutterSizes, (std::array<double, 6>{2, 3, 4, 37.5, 5, 36.25}));
  EXPECT_EQ(std::make_tuple(s.FlatRoof, s.ShapeOneFlag), std::make_tuple(0, 1));

  // With flat roofing its F5 is the overhang factor and no rafter is read.
  const int16_t flat = AddComponent(SetupTables.FlatRoofs, FlatRoofLayout, {{FlatRoofRec::F4, 70}, {FlatRoofRec::F5, 80}});
  SetInt16Field(Roof(), 610, flat);
  CurrentStructure().ShapeNumber = 2;
  SetRoofSizesFromSystem();
  EXPECT_EQ(std::make_tuple(s.FlatRoof, s.OverhangFactor, s.ShapeOneFlag), std::make_tuple(1, 80.0, 0));

  // Without a roof system every size is 0 and the roof Y/N byte 1.
  CurrentStructure().RoofSystemNumber = 0;
  SetRoofSizesFromSystem();
  EXPECT_EQ(std::make_tuple(s.FlatRoof, s.OverhangFactor, s.BoxGutterSize, s.RoofDeductionPivot, s.HeadAllowance,
                            s.RoofYN),
            std::make_tuple(0, 0.0, 0.0, 0, 0.0, 1));
  EXPECT_EQ(s.GutterSizes, (std::array<double, 6>{}));
}

}  // namespace
}  // namespace kelvor
