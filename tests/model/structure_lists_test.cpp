// Creating, linking, copying and freeing the lists of a structure, its saved
// roof system, and the default window of a module.
#include "model/structure_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/configuration.h"
#include "model/default_window.h"
#include "model/design_canvas.h"
#include "model/side_modules.h"
#include "setupdata/product_systems.h"
#include "tests/model/structure_fixtures.h"

namespace kelvor {
namespace {

using test::StructureTest;

// With a count of 1, LinkPlanSides has to wrap both neighbour numbers back to side 1. The address
// checks matter as well: RingNext and RingPrevious must return the very node held in the list, not
// null and not another side.
TEST_F(StructureTest, ARingOfOneSideIsItsOwnNeighbour) {
  LinkedList<PlanSide> ring;
  PlanSide& side = NewPlanSide(ring);
  LinkPlanSides(ring, 1);
  EXPECT_EQ(side.OwnNumber, 1);
  EXPECT_EQ(side.PreviousNumber, 1);
  EXPECT_EQ(side.NextNumber, 1);
  EXPECT_EQ(&RingNext(ring, side), &side);
  EXPECT_EQ(&RingPrevious(ring, side), &side);
}

// LinkPlanSides closes the source into a ring, so side 1 has 3 before it and side 3 has 1 after
// it. The copy is numbered straight through instead: with three sides the first has 0 before it
// and the last has 4 after it. Code that needs the copy's numbers to wrap must link it again.
TEST_F(StructureTest, ACopiedListIsNumberedAsACopy) {
  LinkedList<PlanSide> sides;
  for (int i = 0; i < 3; ++i) NewPlanSide(sides).Length = 1000 * (i + 1);
  LinkPlanSides(sides, 3);
  EXPECT_EQ(GetListNode(sides, 1)->PreviousNumber, 3);
  EXPECT_EQ(GetListNode(sides, 3)->NextNumber, 1);
  LinkedList<PlanSide> copy;
  NewPlanSide(copy);  // what the target held goes
  CopyPlanSideList(copy, sides, true);
  ASSERT_EQ(CountListNodes(copy), 3);
  const int16_t previous[] = {0, 1, 2}, next[] = {2, 3, 4};
  int i = 0;
  for (const PlanSide& side : copy.Nodes) {
    EXPECT_EQ(side.OwnNumber, i + 1);
    EXPECT_EQ(side.PreviousNumber, previous[i]);
    EXPECT_EQ(side.NextNumber, next[i]);
    EXPECT_EQ(side.Length, 1000 * (i + 1));
    ++i;
  }
  // Roof segment copies follow the same rule: 0 before the first and the count plus one, here 4,
  // after the last.
  LinkedList<RoofSegment> segments, segmentCopy;
  for (int k = 0; k < 3; ++k) NewRoofSegment(segments);
  CopyRoofSegmentList(segmentCopy, segments);
  EXPECT_EQ(GetListNode(segmentCopy, 1)->PreviousNumber, 0);
  EXPECT_EQ(GetListNode(segmentCopy, 3)->NextNumber, 4);
}

TEST_F(StructureTest, CopiesHaveModulesBoxesAndRaftersOfTheirOwn) {
  PlanSide source;
  source.Length = 2400;
  source.ModuleCount = 2;
  source.CurrentModule = 2;
  for (int i = 0; i < 2; ++i) {
    source.Modules[static_cast<std::size_t>(i)] = std::make_unique<Module>();
    source.Modules[static_cast<std::size_t>(i)]->StyleName = "CASEMENT";
    NewDefaultWindow(source.Modules[static_cast<std::size_t>(i)]->Boxes);
  }
  PlanSide target;
  // Copying must also empty the slots that the source leaves empty. If it only overwrote slots
  // with a module in the source, this one would survive in the target.
  target.Modules[5] = std::make_unique<Module>();  // a slot empty in the source
  CopyPlanSide(target, source, true);
  EXPECT_EQ(target.Length, 2400);
  EXPECT_EQ(target.CurrentModule, 2);
  EXPECT_FALSE(target.Modules[5]);
  ASSERT_TRUE(target.Modules[1]);
  // Modules are held by unique_ptr, so the copy has to allocate its own. A different address with
  // the same style name shows that it did.
  EXPECT_NE(target.Modules[1].get(), source.Modules[1].get());
  EXPECT_EQ(target.Modules[1]->StyleName.str(), "CASEMENT");
  EXPECT_EQ(CountListNodes(target.Modules[1]->Boxes), 1);
  // Freeing the copy's boxes leaves the source's.
  FreeSideModuleBoxes(target);
  EXPECT_EQ(CountListNodes(source.Modules[1]->Boxes), 1);
  // Without a deep copy the modules come without boxes.
  CopySideModules(target, source, false);
  EXPECT_EQ(CountListNodes(target.Modules[0]->Boxes), 0);
  EXPECT_EQ(CountListNodes(source.Modules[0]->Boxes), 1);

  // A roof segment list's copy takes copies of the rafters: freeing it
  // leaves the source its own.
  LinkedList<RoofSegment> segments;
  RoofSegment& s = NewRoofSegment(segments);
  for (double p : {300.0, 900.0}) GetNewLink(s.Rafters).Position = p;
  LinkedList<RoofSegment> copy;
  CopyRoofSegmentList(copy, segments);
  ASSERT_EQ(CountListNodes(copy.Nodes.front().Rafters), 2);
  // Changing the copy before freeing it tests two things: the source still reading 300 shows that
  // the values are separate, and its count of 2 shows that the nodes are too.
  copy.Nodes.front().Rafters.Nodes.front().Position = 111;
  FreeRoofSegmentList(copy);
  ASSERT_EQ(CountListNodes(s.Rafters), 2);
  EXPECT_EQ(s.Rafters.Nodes.front().Position, 300);

  LinkedList<Ridge> ridges, ridgeCopy;
  NewRidge(ridges).FirstAlong = 5;
  CopyRidgeList(ridgeCopy, ridges);
  EXPECT_EQ(ridgeCopy.Nodes.front().FirstAlong, 5);
}

// Traced by halves: 500 (1) and 200 (2) sort to 2, 1, while 200 (3) and 900 (4) stay 3, 4. Merging
// takes 3 before 2 at the tie, then 1, then 4. The sort is therefore not stable, and code that
// depends on the order of rafters at one position depends on this.
TEST_F(StructureTest, RaftersSortByPositionTheSecondHalfFirstAtEqualPositions) {
  LinkedList<Rafter> rafters;
  const double positions[] = {500, 200, 200, 900};
  for (int i = 0; i < 4; ++i) {
    Rafter& r = GetNewLink(rafters);
    r.Position = positions[i];
    r.MemberNumber = static_cast<int16_t>(i + 1);  // where it came from
  }
  SortRafterList(rafters);
  const double sorted[] = {200, 200, 500, 900};
  // The two rafters at 200 came from different halves: the second half's
  // (the third rafter) is taken first.
  const int16_t from[] = {3, 2, 1, 4};
  int i = 0;
  for (const Rafter& r : rafters.Nodes) {
    EXPECT_EQ(r.Position, sorted[i]);
    EXPECT_EQ(r.MemberNumber, from[i]);
    ++i;
  }
  LinkedList<Rafter> none;
  SortRafterList(none);
  EXPECT_EQ(CountListNodes(none), 0);
}

// BuildFromShape saves a copy of the roof system's table entry, and FreeStructure writes that copy
// back. Answers given for one structure therefore do not carry over into the next one that uses
// the same roof system.
TEST_F(StructureTest, FreeingAStructureGivesBackItsAnsweredRoofSystem) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  // This reference is used across several frees and rebuilds, so restoring the entry must write
  // into the same record, not replace it.
  SetupRecord& table = *TableRecord(SetupTables.RoofSystems, 1);
  const double spacing = GetRealField(table, RoofSystemRec::Spacing);
  // The question script's answers change the table entry.
  SetRealField(table, RoofSystemRec::Spacing, 650);
  FreeStructure();
  EXPECT_EQ(GetRealField(table, RoofSystemRec::Spacing), spacing);
  Structure& s = CurrentStructure();
  EXPECT_EQ(CountListNodes(s.PlanSides), 0);
  EXPECT_EQ(CountListNodes(s.RoofSegments), 0);
  EXPECT_EQ(CountListNodes(s.Ridges), 0);
  EXPECT_EQ(CountListNodes(s.RidgeDefs), 0);
  EXPECT_EQ(s.PlanShape.SideCount, 0);
  EXPECT_FALSE(s.SavedRoofSystem);
  EXPECT_EQ(s.ShapeNumber, 0);
  EXPECT_EQ(s.RoofSystemNumber, 0);
  EXPECT_EQ(s.Height, 3000);  // the other fields stay

  // With the structures debug bit the answered entry stays in the table.
  ASSERT_TRUE(BuildFromShape(1, {0, 0, 0, 0, 0}));
  SetRealField(table, RoofSystemRec::Spacing, 650);
  // The debug bits are global. They are set only around this one free, because they would change
  // what later frees do to the table.
  Env.DebugBits = DebugStructures;
  FreeStructure();
  Env.DebugBits = 0;
  EXPECT_EQ(GetRealField(table, RoofSystemRec::Spacing), 650);

  // A structure without a shape holds no copy: nothing is put back.
  SetRealField(table, RoofSystemRec::Spacing, spacing);
  // Number 1 names a real table entry, so the missing copy can only come from the structure having
  // no shape, not from a roof system that cannot be found.
  s.RoofSystemNumber = 1;
  GetPF_RF_BRS();
  EXPECT_FALSE(s.SavedRoofSystem);
  SaveRoofSystem();
  SetRealField(table, RoofSystemRec::Spacing, 650);
  FreeStructure();
  EXPECT_EQ(GetRealField(table, RoofSystemRec::Spacing), 650);
}

TEST_F(StructureTest, OutlinesThatCannotBeHadAreFatal) {
  Structure& s = CurrentStructure();
  // Even at one byte a side, 2000 sides cannot fit in the 1000 bytes left, so the allocation for
  // the sides fails whatever the size of a side.
  s.SideCount = 2000;
  StructureTest::LeaveHeap(1000);
  EXPECT_EQ(test::FatalOf([] { GetPF_RF_BRS(); }).first, "Out of Memory in GetPF_RF_BRS 2");
  platform::SetHeapBudget(-1);
  s.SideCount = 4;
  s.SegmentCount = 2000;
  // Room for exactly the four sides plus 1000 bytes lets the side outline succeed, so the failure
  // moves on to the 2000 segments and the message ends in 3 instead of 2.
  StructureTest::LeaveHeap(4 * ShapeSideBytes + 1000);
  EXPECT_EQ(test::FatalOf([] { GetPF_RF_BRS(); }).first, "Out of Memory in GetPF_RF_BRS 3");
}

TEST_F(StructureTest, TheDefaultWindowSitsInTheMiddleOfTheCanvas) {
  DesignCanvas.Width = 1000;
  DesignCanvas.Height = 800;
  BoxList boxes;
  // Two boxes are put in first to show that the default window replaces the list's contents,
  // leaving one box and not three.
  GetNewLink(boxes);
  GetNewLink(boxes);
  NewDefaultWindow(boxes);
  ASSERT_EQ(CountListNodes(boxes), 1);
  const WindowBox& b = boxes.Nodes.front();
  // The window spans from 30% to 70% of the canvas each way: 300 to 700 of the 1000 width, and 240
  // to 560 of the 800 height.
  EXPECT_EQ(b.LeftX, 300);
  EXPECT_EQ(b.RightX, 700);
  EXPECT_EQ(b.TopY, 240);
  EXPECT_EQ(b.BottomY, 560);
  EXPECT_EQ(b.HeadYLeft, 240);
  EXPECT_EQ(b.HeadYRight, 240);
  EXPECT_EQ(b.OpenerCode, 0);
  EXPECT_EQ(b.Outline.Left + b.Outline.Right + b.Outline.Top + b.Outline.Bottom, 4);
  EXPECT_EQ(b.Frame.Left + b.Frame.Right + b.Frame.Top + b.Frame.Bottom, 0);
  EXPECT_EQ(b.SideKinds.Top, SideKindFrame);
  EXPECT_EQ(b.RakeCosine, 1);
  EXPECT_EQ(b.RakeAngle, 90);
  EXPECT_EQ(b.GlassUnit, 1);
  EXPECT_EQ(b.GlassUnitDetails[5], 1);
  EXPECT_EQ(b.GlassChoice, 1);
  // The canvas is shared state, so it is put back to its defaults to keep this size from reaching
  // a later test.
  DesignCanvas = DesignCanvasState{};
}

TEST_F(StructureTest, EveryOpenerCodeBelongsToItsSet) {
  // Set A: 10, 11, 14, 15, 18, 19; set B: 7, 8, 9, 12, 13, 17; the other
  // codes to neither.
  const std::set<int16_t> a = {10, 11, 14, 15, 18, 19}, b = {7, 8, 9, 12, 13, 17};
  BoxList boxes;
  WindowBox& box = GetNewLink(boxes);
  // With the box on the top outline, the narrower set B query (true) must give the same answer as
  // the wide one for every code.
  box.Outline.Top = 1;
  for (int16_t code = 0; code <= 20; ++code) {
    box.OpenerCode = code;
    EXPECT_EQ(HasOpenerInSetA(boxes), a.count(code) == 1) << code;
    EXPECT_EQ(HasOpenerInSetB(boxes, false), b.count(code) == 1) << code;
    EXPECT_EQ(HasOpenerInSetB(boxes, true), b.count(code) == 1) << code;
  }
}

TEST_F(StructureTest, OpenerSetsAndTheOpeningFlag) {
  BoxList boxes;
  WindowBox& top = GetNewLink(boxes);
  top.Outline.Top = 1;
  WindowBox& below = GetNewLink(boxes);
  below.OpenerCode = 9;  // set B, but not on the top outline
  EXPECT_FALSE(HasOpenerInSetA(boxes));
  EXPECT_TRUE(HasOpenerInSetB(boxes, false));
  EXPECT_FALSE(HasOpenerInSetB(boxes, true));
  top.OpenerCode = 14;  // set A
  EXPECT_TRUE(HasOpenerInSetA(boxes));
  EXPECT_FALSE(HasOpenerInSetB(boxes, true));

  // Without the type's opening rule (flag 327) the flag follows set B.
  WindowSpec descriptor;
  // The opening rule is read through the structure's type number, so this must name the same
  // record whose flag is changed below.
  CurrentStructure().TypeNumber = 1;
  SetupRecord& type = *TableRecord(SetupTables.ConsSystems, 1);
  SetFlagField(type, ConsSystemRec::Toggles + 8, false);
  SetDesignOpenerFlagByType(boxes, descriptor);
  EXPECT_EQ(descriptor.Options[SpecOpening], 1);
  // With the rule: no opener of set A.
  SetFlagField(type, ConsSystemRec::Toggles + 8, true);
  SetDesignOpenerFlagByType(boxes, descriptor);
  EXPECT_EQ(descriptor.Options[SpecOpening], 0);
  // The lower box still has opener 9 of set B. The flag turns to 1 because no opener of set A is
  // left, so openers of other sets do not count against the rule.
  top.OpenerCode = 0;
  SetDesignOpenerFlagByType(boxes, descriptor);
  EXPECT_EQ(descriptor.Options[SpecOpening], 1);
  // The window system's rule is its flag 213.
  descriptor.WindowSystem = 1;
  SetupRecord& system = *TableRecord(SetupTables.PLSystems, 1);
  SetFlagField(system, PLSystemRec::Options + 10, false);
  // With no openers left, the two rules part: following set B gives 0, while "no opener of set A"
  // gives 1. The same boxes thus show which rule was used.
  below.OpenerCode = 0;
  SetDesignOpenerFlag(boxes, descriptor);
  EXPECT_EQ(descriptor.Options[SpecOpening], 0);
  SetFlagField(system, PLSystemRec::Options + 10, true);
  SetDesignOpenerFlag(boxes, descriptor);
  EXPECT_EQ(descriptor.Options[SpecOpening], 1);

  StyleIndexRecord record;
  // The fields start away from their initial values, so each check can fail. YesNo is the one that
  // starts at 1, not 0.
  record.Present = 1;
  record.MaxWidth = 2400;
  record.YesNo = 0;
  InitStyleIndexRec(record);
  EXPECT_EQ(record.Present, 0);
  EXPECT_EQ(record.MaxWidth, 0);
  EXPECT_EQ(record.YesNo, 1);
}

TEST_F(StructureTest, SolidSidesAndModuleMarks) {
  CompileDemoShapes();
  ASSERT_TRUE(BuildFromShape(3, {0, 0, 0, 0, 0}));
  Structure& s = CurrentStructure();
  // BuildFromShape gives no module to a blank side, so this side is solid for want of modules. The
  // second side has one module and becomes solid only when that module is blanked.
  PlanSide& wall = s.PlanSides.Nodes.front();
  PlanSide& side = *GetListNode(s.PlanSides, 2);
  EXPECT_TRUE(IsSolidSide(wall));  // no modules
  EXPECT_FALSE(IsSolidSide(side));
  side.Modules[0]->Blank = 1;
  EXPECT_TRUE(IsSolidSide(side));
  MarkAllModules(1);
  // Mark and SideMark are separate fields: marking all modules sets the first, marking one side's
  // modules sets the second.
  EXPECT_EQ(side.Modules[0]->Mark, 1);
  MarkSideModules(side, 1);
  EXPECT_EQ(side.Modules[0]->SideMark, 1);
  MarkAllSidesRescale(1);
  EXPECT_EQ(wall.Rescale, 1);
  EXPECT_FALSE(PlanIsConcave());
}

TEST_F(StructureTest, AResetDesignIsNumberedWithItsEditorMarksCleared) {
  BoxList boxes;
  NewDefaultWindow(boxes);
  WindowBox& b = boxes.Nodes.front();
  b.Marks[0] = b.Marks[2] = b.Marks[5] = 1;
  // The box is read through b after the reset, so ResetWindowDesign must work on the boxes in
  // place and not build new ones.
  ResetWindowDesign(boxes, WindowSpec{});
  EXPECT_EQ(b.BoxNumber, 1);
  EXPECT_EQ(b.Marks[0], 0);
  EXPECT_EQ(b.Marks[2], 0);
}

}  // namespace
}  // namespace kelvor
