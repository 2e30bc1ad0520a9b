#pragma once
// What the design-library tests share: an empty design library (and an
// empty style library, which a load reads the style index records from) in
// a temporary data directory, structures built by hand with a distinct value
// in every stored field, and the comparison of two structures field by
// field over everything a design chain stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/index_tree.h"
#include "jobs/order_files.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/design_library.h"
#include "model/design_library_check.h"
#include "model/structure_lists.h"
#include "tests/editors/style_library_support.h"
#include "tests/model/box_fixtures.h"

namespace kelvor::test {

// A single-user station with growing record files and empty libraries in
// Dir, the data directory.
inline void StartDesignLibraryUnits(const TempDir& dir) {
  StartStyleLibraryUnits(dir);
  DesignLibraryInit();
  OrderFilesInit();
  ASSERT_EQ(CreateDesignLibrary(dir.Dir()), 0);
}

inline void StartDesignLibrary(const TempDir& dir) {
  StartModelUnits(dir);
  StartDesignLibraryUnits(dir);
  InitStructureTable();
}

// The fixture of the library's tests: an empty library in a temporary
// directory; slot 2 of the structure table holds what slot 1 is expected
// to be.
class DesignLibraryFixture : public ::testing::Test {
 protected:
  TempDir Dir;
  void SetUp() override { StartDesignLibrary(Dir); }
  void TearDown() override {
    RecordFilesInit();
    DesignLibraryInit();
    InitStructureTable();
  }
  static Structure& Expected() { return StructureTable.Slots[1]; }
};

// How much a built design holds.
struct DesignSize {
  int Sides = 4;
  int Segments = 4;
  int ModulesPerSide = 2;
  int Ridges = 1;
  int RaftersPerSegment = 2;
  bool Answers = true;
};

// The size of the design of Variant, for tests that store many: from one
// side with nothing on it to seven sides with three modules each.
inline DesignSize SizeOfVariant(int variant) {
  const int sides = 1 + variant % 7;
  return {.Sides = sides,
          .Segments = sides - variant % 2,
          .ModulesPerSide = variant % 4,
          .Ridges = variant % 3,
          .RaftersPerSegment = variant % 5,
          .Answers = variant % 2 == 0};
}

// Fills the structure S (freed first) with Size's sides, segments, modules,
// ridges and rafters, every stored field a value of its own made from
// Variant, so that designs of two variants differ everywhere. Every third
// module is blank; the others hold a window of two lights.
inline void BuildDesign(Structure& s, const DesignSize& size, int variant) {
  const int16_t v = static_cast<int16_t>(variant);
  const int16_t slot = StructureTable.CurrentSlot;
  StructureTable.CurrentSlot = static_cast<int16_t>(&s - &StructureTable.Slots[0] + 1);
  FreeStructure();
  StructureTable.CurrentSlot = slot;
  s.ShapeNumber = static_cast<int16_t>(2 + v);
  s.TypeNumber = static_cast<int16_t>(3 + v);
  s.RoofSystemChoice = 1;
  s.SideCount = static_cast<int16_t>(size.Sides);
  s.SegmentCount = static_cast<int16_t>(size.Segments);
  s.TypeFlags = {1, 0, static_cast<uint8_t>(v % 2)};
  s.IntegerSizeFlag = 1;
  s.BaseHeight = 2100 + v;
  s.RoofBaseHeight = 2250.5 + v;
  s.Height = 3400 + v;
  s.TypeIntegerSize = 12 + v;
  s.RoofOptions = {1, 0, 1, 1, static_cast<uint8_t>(v % 2)};
  s.RoofSystemWord = static_cast<int16_t>(7 + v);
  s.RoofSystemSize = 25.5 + v;
  s.RightToLeft = static_cast<uint8_t>(v % 2);
  s.FurtherRoofOption = 1;
  for (int i = 0; i < DimensionSlots; ++i) {
    s.OverallHeights[i] = 1000 * (i + 1) + v;
    s.OverallWidths[i] = 2000 * (i + 1) + v;
  }
  s.EnteredShapeKey = "E" + std::to_string(variant) + " 3 0";
  s.FoundShapeKey = "F" + std::to_string(variant) + " 3 0";
  s.BatchBins = {11, 12, 13, 14};
  s.BatchNumbers = {100 + v, 200 + v};
  s.PlanComments[0] = "PLAN ONE " + std::to_string(variant);
  s.PlanComments[1] = std::string(40, 'P');
  s.PlanComments[2] = "PLAN THREE";
  s.RoofComments[0] = "ROOF ONE " + std::to_string(variant);
  s.RoofComments[1] = "ROOF TWO";
  s.RoofComments[2] = std::string(40, 'R');
  s.TechnicalWords = {5, static_cast<int16_t>(6 + v)};
  s.TechnicalValues = {1.25, 2.5 + v};
  s.SiteCode = "SITE" + std::to_string(variant);
  s.TypeSize = 44 + v;
  s.Finish = static_cast<int16_t>(2 + v);
  s.BoxGutterSize = 150 + v;
  for (int i = 1; i <= size.Sides; ++i) {
    PlanSide& side = NewPlanSide(s.PlanSides);
    side.Length = 1000 + 10 * i + v;
    side.Angle = 90 + i + v;
    side.StartBayPole = static_cast<int16_t>(i);
    side.EndBayPole = static_cast<int16_t>(i + 1);
    side.Raked = static_cast<uint8_t>(i % 2);
    side.RakeDirection = static_cast<uint8_t>((i + v) % 2);
    side.StartDimension = 30.5 + i;
    side.EndDimension = 40.5 + i + v;
    side.RoofSegmentNumber = static_cast<int16_t>(i <= size.Segments ? i : 0);
    side.StartFixed = 1;
    side.EndFixed = static_cast<uint8_t>(i % 2);
    side.BoxGutter = static_cast<uint8_t>(i == 2);
    for (int n = 1; n <= size.ModulesPerSide; ++n) {
      side.Modules[static_cast<std::size_t>(n - 1)] = std::make_unique<Module>();
      Module& m = *side.Modules[static_cast<std::size_t>(n - 1)];
      const int k = i * 100 + n;
      m.StyleName = "STYLE" + std::to_string(k % 1000);
      m.Height = 2000 + k + v;
      m.Packer = static_cast<int16_t>(1 + n);
      m.FirstSetupNumber = static_cast<int16_t>(n == 1);
      m.ConnectingPiece = static_cast<int16_t>(i);
      m.Links = {k, -k - v};
      m.Texts[0] = "TEXT " + std::to_string(k);
      m.Texts[2] = std::string(40, 'T');
      WindowSpec& w = m.Window;
      w.Height = 1800 + k;
      w.Width = 600 + k + v;
      w.HeadDropLeft = 10;
      w.HeadDropRight = 20 + v;
      w.RakeWidth = 5;
      w.Markup = 12.5 + v;
      w.SystemChoice = static_cast<int16_t>(1 + v % 3);
      w.EqualDivisionMode = 2;
      w.FrameProfile = static_cast<int16_t>(k % 50);
      w.SillNumber = 1;
      w.Mirrored = 1;
      w.Options = {1, 0, 1, static_cast<uint8_t>(n % 2)};
      w.Bin1 = static_cast<int16_t>(k % 7);
      w.BatchNumber = 300 + v;
      w.SillLength = 700 + k;
      m.Blank = static_cast<uint8_t>(k % 3 == 0);
      if (!m.Blank) MakeGrid(m.Boxes, {0, w.Width / 2, w.Width}, {0, w.Height});
      side.ModuleCount = static_cast<int16_t>(n);
    }
    side.CurrentModule = static_cast<int16_t>(size.ModulesPerSide > 0);
  }
  for (int i = 1; i <= size.Segments; ++i) {
    RoofSegment& g = NewRoofSegment(s.RoofSegments);
    g.NotAFacet = static_cast<uint8_t>(i == 1);
    g.GlassUnitDetails = {1, 2, 3, 4, static_cast<int16_t>(5 + v), 0};
    g.UnitType = static_cast<int16_t>(2 + i);
    g.Length = 1500 + i + v;
    g.Angle = 135 + i;
    g.NotRoofed = static_cast<uint8_t>(i == 2);
    g.FirstPlanSide = static_cast<int16_t>(i);
    g.SecondPlanSide = static_cast<int16_t>(i % size.Sides + 1);
    g.StoredByte = static_cast<uint8_t>(9 + v);
    g.StoredValues = {0.5 + i, -1.5 - v};
    g.RaftersUnderJoints = 1;
    g.SpacedRafters = static_cast<uint8_t>(v % 2);
    g.AutoRafters = 1;
    for (int k = 0; k < 14; ++k) g.Spacing1[static_cast<std::size_t>(k)] = 100 * k + i + v;
    for (int k = 0; k < 13; ++k) g.Spacing2[static_cast<std::size_t>(k)] = 50 * k + i;
    for (int k = 1; k <= size.RaftersPerSegment; ++k) {
      Rafter& r = GetNewLink(g.Rafters);
      r.Position = 250.0 * k + i + v;
      r.RoofLightStart = k == 1 ? 300 : 0;
      r.RoofLightLength = k == 1 ? 800 + v : 0;
      r.Kind = static_cast<uint8_t>(1 + k % 5);
      r.Creator = static_cast<uint8_t>(k % 2);
    }
  }
  for (int i = 1; i <= size.Ridges; ++i) {
    Ridge& r = NewRidge(s.Ridges);
    r.FirstSegment = static_cast<int16_t>(i);
    r.SecondSegment = static_cast<int16_t>(i + 1);
    r.FirstAlong = 100.5 * i;
    r.FirstAcross = 200 + v;
    r.SecondAlong = 300.25;
    r.SecondAcross = -400 - i;
  }
  LinkPlanSides(s.PlanSides, size.Sides);
  LinkRoofSegments(s.RoofSegments, size.Segments);
  s.Answered = size.Answers;
  s.Selections.fill(0);
  s.Numbers.fill(0);
  s.Options.fill(0);
  if (size.Answers) {
    s.Selections[0] = 2;
    s.Selections[25] = static_cast<int16_t>(3 + v);
    s.Numbers[1] = static_cast<int16_t>(1200 + v);
  }
}

// The current structure built so.
inline void BuildDesign(const DesignSize& size, int variant) { BuildDesign(CurrentStructure(), size, variant); }

// The stored fields of each record kind, for comparisons.
inline auto HeaderFields(const Structure& s) {
  return std::make_tuple(s.ShapeNumber, s.TypeNumber, s.RoofSystemChoice, s.SideCount, s.SegmentCount, s.TypeFlags,
                         s.IntegerSizeFlag, s.BaseHeight, s.RoofBaseHeight, s.Height, s.TypeIntegerSize,
                         s.RoofOptions, s.RoofSystemWord, s.RoofSystemSize, s.RightToLeft, s.FurtherRoofOption,
                         s.OverallHeights, s.OverallWidths, s.EnteredShapeKey.str(), s.FoundShapeKey.str(),
                         s.BatchBins, s.BatchNumbers, s.TechnicalWords, s.TechnicalValues, s.SiteCode.str(),
                         s.TypeSize, s.Finish, s.BoxGutterSize, s.Answered, s.Selections, s.Numbers);
}
inline auto CommentFields(const Structure& s) {
  return std::make_tuple(s.PlanComments[0].str(), s.PlanComments[1].str(), s.PlanComments[2].str(),
                         s.RoofComments[0].str(), s.RoofComments[1].str(), s.RoofComments[2].str());
}
inline auto SideFields(const PlanSide& d) {
  return std::make_tuple(d.Length, d.Angle, d.StartBayPole, d.EndBayPole, d.Raked, d.RakeDirection, d.StartDimension,
                         d.EndDimension, d.RoofSegmentNumber, d.StartFixed, d.EndFixed, d.BoxGutter, d.ModuleCount,
                         d.OwnNumber);
}
inline auto SegmentFields(const RoofSegment& g) {
  return std::make_tuple(g.NotAFacet, g.GlassUnitDetails, g.UnitType, g.Length, g.Angle, g.NotRoofed, g.FirstPlanSide,
                         g.SecondPlanSide, g.StoredByte, g.StoredValues, g.RaftersUnderJoints, g.SpacedRafters,
                         g.AutoRafters, g.Spacing1, g.Spacing2, g.OwnNumber);
}
inline auto SpecFields(const WindowSpec& w) {
  return std::make_tuple(w.Height, w.Width, w.HeadDropLeft, w.HeadDropRight, w.RakeWidth, w.Markup, w.SystemChoice,
                         w.EqualDivisionMode, w.FrameProfile, w.SillNumber, w.Mirrored, w.Options, w.Bin1,
                         w.BatchNumber, w.SillLength);
}
inline auto ModuleFields(const Module& m) {
  return std::make_tuple(m.StyleName.str(), m.Height, m.Packer, m.FirstSetupNumber, m.ConnectingPiece, m.Links,
                         m.Texts[0].str(), m.Texts[1].str(), m.Texts[2].str(), m.Blank, SpecFields(m.Window));
}
inline auto RidgeFields(const Ridge& r) {
  return std::make_tuple(r.FirstSegment, r.SecondSegment, r.FirstAlong, r.FirstAcross, r.SecondAlong, r.SecondAcross);
}
inline auto RafterFields(const Rafter& r) {
  return std::make_tuple(r.Position, r.RoofLightStart, r.RoofLightLength, r.Kind, r.Creator);
}

// Every stored field of A and B is the same; a blank module of A is blank
// in B, and every windowed module has the same boxes.
inline void ExpectSameStoredDesign(const Structure& a, const Structure& b) {
  EXPECT_EQ(HeaderFields(a), HeaderFields(b));
  EXPECT_EQ(CommentFields(a), CommentFields(b));
  ASSERT_EQ(a.PlanSides.Nodes.size(), b.PlanSides.Nodes.size());
  for (auto i = a.PlanSides.Nodes.begin(), j = b.PlanSides.Nodes.begin(); i != a.PlanSides.Nodes.end(); ++i, ++j) {
    SCOPED_TRACE("side " + std::to_string(i->OwnNumber));
    EXPECT_EQ(SideFields(*i), SideFields(*j));
    for (int32_t n = 1; n <= i->ModuleCount; ++n) {
      SCOPED_TRACE("module " + std::to_string(n));
      const Module* ma = SideModule(*i, n);
      const Module* mb = SideModule(*j, n);
      ASSERT_TRUE(ma && mb);
      EXPECT_EQ(ModuleFields(*ma), ModuleFields(*mb));
      if (!ma->Blank) {
        EXPECT_EQ(StoredBoxes(ma->Boxes), StoredBoxes(mb->Boxes));
      }
    }
  }
  ASSERT_EQ(a.RoofSegments.Nodes.size(), b.RoofSegments.Nodes.size());
  for (auto i = a.RoofSegments.Nodes.begin(), j = b.RoofSegments.Nodes.begin(); i != a.RoofSegments.Nodes.end();
       ++i, ++j) {
    EXPECT_EQ(SegmentFields(*i), SegmentFields(*j));
    ASSERT_EQ(i->Rafters.Nodes.size(), j->Rafters.Nodes.size());
    for (auto r = i->Rafters.Nodes.begin(), q = j->Rafters.Nodes.begin(); r != i->Rafters.Nodes.end(); ++r, ++q)
      EXPECT_EQ(RafterFields(*r), RafterFields(*q));
  }
  ASSERT_EQ(a.Ridges.Nodes.size(), b.Ridges.Nodes.size());
  for (auto i = a.Ridges.Nodes.begin(), j = b.Ridges.Nodes.begin(); i != a.Ridges.Nodes.end(); ++i, ++j)
    EXPECT_EQ(RidgeFields(*i), RidgeFields(*j));
}

// The library passes its integrity walk with no record lost.
inline void ExpectSoundLibrary() {
  DesignLibraryCheck check = CheckDesignLibrary();
  EXPECT_EQ(check.Fault, "");
  EXPECT_EQ(check.Lost, 0);
}

// The first record of the stored design of the kind and name; with the
// library open, the records of its chain.
inline DesignChainRecords StoredChain(DesignKind kind, const std::string& name) {
  int32_t node = DesignTree(kind), first = 0;
  bool multi = false;
  IndexSearch(DesignLibrary.Index, MakeStyleKey(name), node, first, multi);
  DesignChainRecords found;
  EXPECT_EQ(CheckDesignChain(DesignFile(kind), DesignLibrary.Boxes, first, found), "");
  return found;
}

inline int64_t FileBytes(const TempDir& dir, const char* name) {
  return static_cast<int64_t>(ReadWholeFile(dir / name).size());
}

}  // namespace kelvor::test
