/*
 * Rebuilds the plan around one module so that it stands on a side of its own, then refreshes what
 * depends on the plan. SplitSideAtModule either blanks the module in place or has the side
 * measured and cut; the cut goes through InsertSide, which links a new side, fills its modules and
 * renumbers the roof segments' references. Measures, template and source side pass between these
 * steps in the shared SideEdit. The source side must keep its modules until the parts on either
 * hand have copied theirs.
 */
#include "model/side_editing.h"

#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "model/module_sizing.h"
#include "model/module_systems.h"
#include "model/plan_passes.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/side_junctions.h"
#include "model/side_modules.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "model/structure_walks.h"

namespace kelvor {

SideEditState SideEdit;

namespace {

// A side's angle is the corner at its start. The four corners of a full step, 90, 270, 270 and 90,
// add up to 720, four times a straight 180, so the part after the module runs in the same
// direction as the part before it.
constexpr double ReturnAngleIn = 90;
constexpr double ReturnAngleOut = 270;

// +1 at a corner that already turns out (270), -1 at one that turns in
// (90), else 0.
double CornerFactor(double angle) {
  if (RealEqual(angle, ReturnAngleOut)) return 1;
  if (RealEqual(angle, ReturnAngleIn)) return -1;
  return 0;
}

// The plan side before Side in list order; nullptr for the first.
PlanSide* ListPrevious(PlanSide& side) {
  LinkedList<PlanSide>& list = CurrentStructure().PlanSides;
  auto it = FindListNode(list, &side);
  return it == list.Nodes.begin() || it == list.Nodes.end() ? nullptr : &*std::prev(it);
}

// InsertSide, counted among the sides the split inserts.
PlanSide& Insert(PlanSide* after, double length, double angle, int32_t first, int32_t last, int16_t segment,
                 bool roofFlag1, bool roofFlag2, bool endFlag1, bool endFlag2) {
  ++SideEdit.InsertedSides;
  return InsertSide(after, length, angle, first, last, segment, roofFlag1, roofFlag2, endFlag1, endFlag2);
}

// The lengths of the part before the module, the part after it and the
// module's own side, and which end of its roof segment the side is.
void MeasureSplit(PlanSide& d, int32_t c) {
  // A module's JunctionAllowance is the joint to the next higher number, and the joints beside
  // module C go to the parts, not to its own side. With widths 600, 800 and 600, joints of 20,
  // deductions of 50 and C = 2, both parts measure 670 and the module's side 800, together the
  // full 2140.
  const bool rtl = CurrentStructure().RightToLeft;
  const int32_t n = d.ModuleCount;
  auto width = [&](int32_t k) { return SideModule(d, k) ? double(SideModule(d, k)->Window.Width) : 0.0; };
  auto junction = [&](int32_t k) { return SideModule(d, k) ? SideModule(d, k)->JunctionAllowance : 0.0; };
  double before = 0, after = 0;
  if (!rtl) {
    for (int32_t k = 1; k < c; ++k) before += width(k) + junction(k);
    for (int32_t k = c + 1; k <= n; ++k) after += width(k) + junction(k - 1);
  } else {
    // Modules run from the side's end: the joint before module K in plan
    // order is the junction after module K - 1.
    for (int32_t k = n; k > c; --k) before += width(k) + junction(k - 1);
    for (int32_t k = c - 1; k >= 1; --k) after += width(k) + junction(k);
  }
  // A deduction is added only to a part that has modules, so that 0 still means no part in
  // AddBefore and AddAfter; the module's own side takes the deduction when it is at that end.
  if (!RealEqual(before, 0)) before += d.StartDeduction;
  if (!RealEqual(after, 0)) after += d.EndDeduction;
  const int32_t startModule = rtl ? n : 1, endModule = rtl ? 1 : n;
  double module = width(c);
  if (c == startModule) module += d.StartDeduction;
  if (c == endModule) module += d.EndDeduction;
  SideEdit.Before = before;
  SideEdit.After = after;
  SideEdit.ModuleLength = module;
  SideEdit.RoofFlag1 = SideEdit.RoofFlag2 = false;
  double direction = 0;
  if (const RoofSegment* s = d.RoofSegmentNumber > 0 ? GetRoofThetap_p(d.RoofSegmentNumber, direction) : nullptr) {
    SideEdit.RoofFlag1 = s->FirstPlanSide == d.OwnNumber;
    SideEdit.RoofFlag2 = s->SecondPlanSide == d.OwnNumber;
  }
}

// The sides before the module (a part with the modules before it and a
// return, or a return alone, or the previous side lengthened where it
// already turns a right angle); the angle the module's side then takes, or
// 0 when it keeps its own.
double AddBefore(PlanSide& d, int32_t c) {
  const double p = SideEdit.Projection;
  if (!RealEqual(SideEdit.Before, 0)) {
    PlanSide& part =
        Insert(ListPrevious(d), SideEdit.Before, d.Angle, 1, c - 1, d.RoofSegmentNumber, SideEdit.RoofFlag1, false,
               false, false);
    Insert(&part, p, ReturnAngleIn, 0, 0, 0, false, false, false, true);
    return ReturnAngleOut;
  }
  const double k = CornerFactor(d.Angle);
  if (RealEqual(k, 0)) {
    // The old corner is shared between the return and the module's side: 225 becomes 135 and then
    // 270, and 135 + 270 = 225 + 180 leaves the module's direction as it was.
    Insert(ListPrevious(d), p, d.Angle - 90, 0, 0, 0, false, false, false, true);
    return ReturnAngleOut;
  }
  // The ring is used here, not ListPrevious, since the first side's neighbour is the last one. At
  // 270 the projection is added to its length; at 90 the factor -1 takes it off and turns the sign
  // of the end dimension.
  PlanSide& previous = RingPrevious(CurrentStructure().PlanSides, d);
  previous.Length += k * p;
  previous.Rescale = 1;
  previous.EndFixed = 1;
  previous.EndDimension = k * SideEdit.ReturnSize;
  return 0;
}

// The sides after the module, in the same way.
void AddAfter(PlanSide& d, int32_t c) {
  const double p = SideEdit.Projection;
  LinkedList<PlanSide>& ring = CurrentStructure().PlanSides;
  if (!RealEqual(SideEdit.After, 0)) {
    // Both inserts go directly after the module's side, so the later one, the return, ends up
    // between it and the part. This has to run before KeepCurrentModule drops modules C + 1
    // onward.
    Insert(&d, SideEdit.After, ReturnAngleIn, c + 1, d.ModuleCount, d.RoofSegmentNumber, false, SideEdit.RoofFlag2,
           false, false);
    Insert(&d, p, ReturnAngleOut, 0, 0, 0, false, false, true, false);
    return;
  }
  PlanSide& next = RingNext(ring, d);
  const double k = CornerFactor(next.Angle);
  if (RealEqual(k, 0)) {
    PlanSide& ret = Insert(&d, p, ReturnAngleOut, 0, 0, 0, false, false, true, false);
    RingNext(ring, ret).Angle -= 90;
    return;
  }
  next.Length += k * p;
  next.Rescale = 1;
  next.StartFixed = 1;
  next.StartDimension = k * SideEdit.ReturnSize;
}

// The module stays alone on its side, blank and marked for a new window.
void KeepCurrentModule(PlanSide& d, int32_t c) {
  // Module C is copied to slot 1 first, because SetNumModules below keeps only the lowest slot:
  // with C = 3 of 5, slots 2 to 5 are freed.
  if (c > 1) {
    Module* from = SideModule(d, c);
    Module* to = SideModule(d, 1);
    if (from && to) {
      static_cast<ModuleFields&>(*to) = *from;
      CopyBoxList(to->Boxes, from->Boxes);
    }
  }
  d.CurrentModule = 1;
  SetNumModules(d, 1, "", SideEdit.TemplateBoxes, SideEdit.TemplateSpec, SideEdit.TemplateStyle);
  if (Module* m = SideModule(d, 1)) {
    m->Blank = 1;
    m->Mark = 1;
  }
  d.Rescale = 1;
}

void StepModuleOut(PlanSide& d, int32_t c) {
  MakeDefaultWindow(SideEdit.TemplateBoxes, SideEdit.TemplateSpec, SideEdit.TemplateStyle);
  if (CurrentStructure().RightToLeft) {
    const int32_t n = d.ModuleCount;
    // Reversing the slots puts the modules in order from the side's start, so that lower numbers
    // lie before C in either direction. With five modules and C = 2, modules 5, 4, 3 become 1, 2,
    // 3 and C becomes 4. MeasureSplit reads the unreversed order and so has to run earlier.
    for (int32_t i = 1; i <= n / 2; ++i)
      std::swap(d.Modules[static_cast<std::size_t>(i - 1)], d.Modules[static_cast<std::size_t>(n - i)]);
    c = n + 1 - c;
  }
  const double angle = AddBefore(d, c);
  AddAfter(d, c);
  // An angle of 0 means the previous side's length was adjusted and the corner stays as it is.
  if (!RealEqual(angle, 0)) d.Angle = angle;
  d.Length = SideEdit.ModuleLength;
  KeepCurrentModule(d, c);
  double direction = 0;
  if (RoofSegment* s = d.RoofSegmentNumber > 0 ? GetRoofThetap_p(d.RoofSegmentNumber, direction) : nullptr) {
    if (RealEqual(SideEdit.Before, 0) && SideEdit.RoofFlag1) s->FirstPlanSide = d.OwnNumber;
    if (RealEqual(SideEdit.After, 0) && SideEdit.RoofFlag2) s->SecondPlanSide = d.OwnNumber;
  }
  d.BoxGutter = 1;
  FreeListNodes(SideEdit.TemplateBoxes);
}

// Every marked module of a side to be rescaled gets the default window.
void RefillMarkedModules() {
  PickList noCandidates;
  for (PlanSide& side : CurrentStructure().PlanSides.Nodes) {
    if (!side.Rescale) continue;
    for (int32_t i = 1; i <= side.ModuleCount; ++i) {
      Module* m = SideModule(side, i);
      if (!m || !m->Mark) continue;
      bool polesChanged = false, refreshedA = false, refreshedB = false, failed = false;
      PutStyleInModule(side, i, "", noCandidates, false, NoHook, NoHook, polesChanged, refreshedA, refreshedB, failed);
      if (Module* again = SideModule(side, i)) again->Packer = 1;
    }
  }
}

}  // namespace

PlanSide& InsertSide(PlanSide* after, double length, double angle, int32_t first, int32_t last, int16_t roofSegment,
                     bool roofFlag1, bool roofFlag2, bool endFlag1, bool endFlag2) {
  Structure& s = CurrentStructure();
  FreeShape(s.PlanShape);
  for (PlanSide& side : s.PlanSides.Nodes) side.OldNumber = side.OwnNumber;
  LinkedList<PlanSide> one;
  PlanSide& added = NewPlanSide(one);
  InsertListNode(one, after, s.PlanSides);
  ++s.SideCount;
  bool failed = false;
  NewShape(s.PlanShape, s.SideCount, failed);
  if (failed) FatalError("Out of Memory in InsertSide", "", s.SideCount);
  LinkPlanSides(s.PlanSides, s.SideCount);
  added.Length = length;
  added.Angle = angle;
  added.Rescale = 1;
  added.RoofSegmentNumber = roofSegment;
  added.BoxGutter = 0;
  added.CurrentModule = 1;
  added.StartFixed = endFlag1;
  added.StartDimension = endFlag1 ? SideEdit.ReturnSize : 0;
  added.EndFixed = endFlag2;
  added.EndDimension = endFlag2 ? SideEdit.ReturnSize : 0;
  double direction = 0;
  RoofSegment* segment = (roofFlag1 || roofFlag2) && roofSegment > 0 ? GetRoofThetap_p(roofSegment, direction) : nullptr;
  if (segment && roofFlag1) segment->FirstPlanSide = added.OwnNumber;
  if (segment && roofFlag2) segment->SecondPlanSide = added.OwnNumber;
  // Without a side being split there is nothing to copy from, so the template is used whatever
  // First says.
  if (first < 1 || !SideEdit.Side) {
    SetNumModules(added, 1, "", SideEdit.TemplateBoxes, SideEdit.TemplateSpec, SideEdit.TemplateStyle);
    if (Module* m = SideModule(added, 1)) m->Mark = 1;
  } else {
    SetNumModules(added, last - first + 1, "", SideEdit.TemplateBoxes, SideEdit.TemplateSpec, SideEdit.TemplateStyle);
    for (int32_t k = first; k <= last; ++k) {
      const Module* from = SideModule(*SideEdit.Side, k);
      Module* to = SideModule(added, k - first + 1);
      if (!from || !to) continue;
      static_cast<ModuleFields&>(*to) = *from;
      CopyBoxList(to->Boxes, from->Boxes);
    }
  }
  // Numbers of plan sides held by the roof segments follow the new ring.
  std::vector<int16_t> renumbered(static_cast<std::size_t>(s.SideCount) + 1, 0);
  for (const PlanSide& side : s.PlanSides.Nodes)
    if (side.OldNumber > 0 && side.OldNumber <= s.SideCount) renumbered[static_cast<std::size_t>(side.OldNumber)] = side.OwnNumber;
  // When the side numbered 3 comes out of LinkPlanSides as 4, entry 3 holds 4 and a segment naming
  // 3 then names 4. A 0 or a number above the count passes through unchanged.
  auto renumber = [&](int16_t n) { return n > 0 && n <= s.SideCount ? renumbered[static_cast<std::size_t>(n)] : n; };
  for (RoofSegment& g : s.RoofSegments.Nodes) {
    const bool given = &g == segment;
    // A number just given to the new side is already in the new numbering and must not be
    // translated a second time.
    if (!(given && roofFlag1)) g.FirstPlanSide = renumber(g.FirstPlanSide);
    if (!(given && roofFlag2)) g.SecondPlanSide = renumber(g.SecondPlanSide);
  }
  return added;
}

void SplitSideAtModule(PlanSide& side, bool& changed) {
  Structure& s = CurrentStructure();
  MarkAllSidesRescale(1);
  // Clearing the marks first limits the later refill to modules marked during this edit.
  MarkAllModules(0);
  SideEdit.Side = &side;
  SideEdit.ReturnSize = s.TypeIntegerSize;
  SideEdit.Projection = s.RoofSystemNumber < 1 ? 0 : s.TypeIntegerSize + s.BoxGutterSize - s.GutterSizes[5];
  const int32_t c = side.CurrentModule;
  // A projection of 0 is ruled out here because it would insert returns without length.
  const bool stepped = !RealEqual(SideEdit.Projection, 0) && IsEavesSide(side) && SideModule(side, c);
  if (!stepped) {
    if (Module* m = SideModule(side, c)) {
      m->Mark = 1;
      m->Blank = 1;
    }
    side.Rescale = 1;
  } else {
    MeasureSplit(side, c);
    StepModuleOut(side, c);
    UpdatePlanSides();
  }
  SideEdit.Side = nullptr;
  CalcSideEndOffsets();
  // This goes by the Blank flags and rewrites the start and end deductions of every side, so
  // MeasureSplit has to read the old deductions before it.
  ChooseBayPoles(changed);
  RefillMarkedModules();
  UpdateRoofSegments();
  UpdateRidges();
  ClassifyRoofSegments();
  ScaleAllPlanModules(true, true);
  UpdateAllSegments();
}

}  // namespace kelvor
