/*
 * Turns one window design into a parts list and costs it. DoWindowBD opens the shared WindowStep,
 * sets up the glazing, then puts the outer frame, bars, sashes, glazing, counted items and sill in
 * turn into BDList. The put helpers raise WindowStep.Counts as they go, so the labour minutes can
 * only be worked out after the last of them. Box sizes pass through box.Work, which is worked out
 * anew for the sash, its member outline, the glazing line and the glass; a helper must therefore
 * measure right after the calculation it relies on.
 */
#include "calc/windows/window_parts.h"

#include <array>
#include <string>

#include "calc/partslist/component_puts.h"
#include "calc/partslist/costing.h"
#include "calc/partslist/glass_put.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/putting_parts.h"
#include "calc/windows/box_members.h"
#include "calc/windows/reverse_bar_frame.h"
#include "calc/windows/window_bars.h"
#include "calc/windows/window_fields.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "model/box_outlines.h"
#include "model/glazing.h"
#include "model/quick_setup.h"
#include "setupdata/setup_tables.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int16_t OriginWindowWidth = 22, OriginWindowHeight = 23;
constexpr int16_t OriginSashGasket = 26;
constexpr int16_t OriginFurniture1 = 27, OriginFurniture2 = 28;
constexpr int16_t OriginGlazingGasket = 41;
constexpr int16_t OriginPaneWidth = 42, OriginPaneHeight = 43;
constexpr int16_t OriginFlaggedPair = 44, OriginFlaggedBox = 45;

// The window step named in the puts' fatal errors while DoWindowBD runs,
// however it ends.
struct WindowStepScope {
  // WindowStep holds the addresses of the caller's boxes and descriptor, so they must not stay in
  // it once the call is over.
  ~WindowStepScope() { EndWindowStep(); }
};

// Gives for example "SASH OF BOX 3", the component part of the name shown in a fatal error.
std::string OfBox(const char* what, const WindowBox& box) {
  return std::string(what) + " OF BOX " + std::to_string(box.BoxNumber);
}

// Later steps only ever raise GlassNotFound, GlassSizeOutOfRange and Error to 1, so without this
// reset a result from an earlier calculation of the same descriptor would remain.
void ClearResults(WindowSpec& descriptor) {
  descriptor.GlassSizeOutOfRange = descriptor.NoGridPrice = descriptor.GlassNotFound = descriptor.Error =
      descriptor.SetupWarning = 0;
}

// For parts whose cut and priced lengths are the same, unlike bars, where the two can differ. The
// arguments are taken by value, so the caller's copy keeps its own lengths.
void PutLength(const ItemLinkList& links, PutArgs args, double length) {
  args.FirstLength = args.SecondLength = length;
  Put2List(links, args);
}

const ItemLinkList& SystemList(const SetupRecord& system, int offset) {
  return ListAt(system, PLSystemLayout, offset);
}

// The first box (not internal) whose glazing cannot be set up: a bead,
// gasket or finish group it does not find.
const WindowBox* BoxWithoutGlazing(BoxList& list, WindowSpec& descriptor) {
  // Runs the glazing set-up again box by box, because SetWindowQuick reports only that something
  // failed, not where. Returns nullptr when no single box fails, and the caller then names the
  // glazing without a box.
  for (WindowBox& box : list.Nodes) {
    if (box.Internal) continue;
    bool notFound = false;
    SetBoxGlassUnit(box, descriptor, notFound);
    if (notFound) return &box;
  }
  return nullptr;
}

// The member flags of the boxes (their first layout): a box whose right
// member ends at a four-way crossing is a flagged box; a member that runs
// on past its box, not at a crossing, is a flagged member pair.
void CountMemberFlags(const BoxList& list, WindowCounts& counts) {
  // One box can add up to four pairs: a top running right and a left running below, neither at a
  // crossing, add 2. A member at a crossing adds no pair; only the right member's crossing counts,
  // as a flagged box.
  for (const WindowBox& box : list.Nodes) {
    const MemberLayout& m = box.Members[0];
    if (m.RightCrossing) ++counts.FlaggedBoxes;
    counts.FlaggedPairs += (m.TopRunsRight && !m.TopCrossing) + (m.BottomRunsRight && !m.BottomCrossing) +
                           (m.LeftRunsBelow && !m.LeftCrossing) + (m.RightRunsBelow && !m.RightCrossing);
  }
}

// The outer frame: a box of the window's whole outline with the window
// system's corners, its hinges and the items per window width and height.
void PutOuterFrame(BoxList& list, WindowSpec& descriptor, const SetupRecord* system) {
  NameWindowComponent("FRAME");
  WindowBox frame;
  SetupHingeBox(list, frame, descriptor);
  const bool reverseBars = WindowSystemFlag(WindowSystemField::ReverseBars);
  PutBoxMembers(frame, FrameMemberSet(system), WindowFinish(), reverseBars, descriptor.Width, descriptor.Height);
  // Adds the welds of the segmented sides to the window's counts, so it has to run before the
  // labour is worked out.
  if (reverseBars) PutReverseBarFrame(frame);
  // Names the frame again for the hinge puts, whatever component the member puts have named
  // meanwhile.
  NameWindowComponent("FRAME");
  PutBoxHinge(frame, 1, descriptor.Width, descriptor.Height, descriptor.Width, descriptor.Height);
  // Members and hinge are put even without a system record; only the two item lists below are read
  // from it.
  if (!system) return;
  PutLength(SystemList(*system, WindowSystemField::WindowWidthItems),
            WindowPutArgs(1, WindowFinish(), 0, descriptor.Width, descriptor.Height, OriginWindowWidth),
            descriptor.Width);
  PutLength(SystemList(*system, WindowSystemField::WindowHeightItems),
            WindowPutArgs(2, WindowFinish(), 0, descriptor.Width, descriptor.Height, OriginWindowHeight),
            descriptor.Height);
}

// An opening box of the window's frame: its sash members, hinges,
// furniture and the sash's gaskets.
void PutSash(WindowBox& box) {
  NameWindowComponent(OfBox("SASH", box));
  ++WindowStep.Counts.Boxes;
  CalcBoxSashSize(box);
  // Whole sizes handed on with the puts. A raked box keeps 0 for both, while its real lengths are
  // still measured below.
  int32_t width = 0, height = 0;
  if (!box.Raked) {
    width = TruncEps(box.Work.RightX - box.Work.LeftX);
    height = TruncEps(box.Work.BottomY - box.Work.TopY);
  }
  const SetupRecord* opener = TableRecord(SetupTables.Openers, box.OpenerDetailsNumber);
  PutBoxMembers(box, SashMemberSet(opener), box.SashFinish, false, width, height);
  CalcBoxMemberOutline(box);
  // Measured again because CalcBoxMemberOutline has just reworked the outline. These unrounded
  // values are the lengths for hinges and furniture; width and height from the earlier outline
  // serve as sizes only.
  const double sashWidth = box.Work.RightX - box.Work.LeftX, sashHeight = box.Work.BottomY - box.Work.TopY;
  for (int slot = 1; slot <= 6; ++slot) PutBoxHinge(box, slot, width, height, sashWidth, sashHeight);
  const SetupRecord* furniture =
      box.FurnitureNumber > 0 ? TableRecord(SetupTables.Furniture, box.FurnitureNumber) : nullptr;
  // A box of opener group 2 gets furniture only if TestBoxOptionBits holds as well; for other
  // openers a furniture record is enough.
  if (furniture && (!IsOpenerGroup2(box) || TestBoxOptionBits(box))) {
    PutLength(ListAt(*furniture, FurnitureLayout, FurnitureRec::L1),
              WindowPutArgs(1, box.FurnitureFinish, box.BoxNumber, width, height, OriginFurniture1), sashWidth);
    PutLength(ListAt(*furniture, FurnitureLayout, FurnitureRec::L2),
              WindowPutArgs(2, box.FurnitureFinish, box.BoxNumber, width, height, OriginFurniture2), sashHeight);
  }
  // Counted before the opener check, so a sash without an opener record still brings its labour
  // minutes.
  ++WindowStep.Counts.Sashes;
  if (!opener) return;
  double top = 0, bottom = 0, left = 0, right = 0, flat = 0, perimeter = 0;
  CalcBoxSideLengths(box, top, bottom, left, right, flat, perimeter);
  // The opener links two gaskets, the first in the sash's finish and the second in the frame's.
  // Each runs the sash's whole perimeter, and a link of 0 or less means there is none.
  const struct {
    int Field;
    int16_t Finish;
  } gaskets[] = {{OpenerRec::S3, box.SashFinish}, {OpenerRec::S4, WindowFinish()}};
  for (const auto& g : gaskets) {
    const int32_t n = GetInt16Field(*opener, g.Field);
    const SetupRecord* gasket = n > 0 ? TableRecord(SetupTables.Gaskets, n) : nullptr;
    if (gasket)
      PutLength(ListAt(*gasket, GasketLayout, GasketRec::L1),
                WindowPutArgs(0, g.Finish, box.BoxNumber, width, height, OriginSashGasket), perimeter);
  }
}

// The beads of a pane, cut along its glazing line with mitred ends.
void PutBeads(WindowBox& box) {
  // Has to come before the sides are measured, so that the beads get the lengths of the glazing
  // line.
  CalcBoxGlazingSize(box);
  double top = 0, bottom = 0, left = 0, right = 0, flat = 0, total = 0;
  CalcBoxSideLengths(box, top, bottom, left, right, flat, total);
  struct BeadCut {
    int16_t Bead;
    int16_t Origin;
    uint8_t Member;
    double Angle1, Angle2, Length;
  };
  // Two beads meeting at a corner share its angle equally: a corner of 120 degrees gives each bead
  // 60. Square corners are passed as 0 in the cuts below.
  const double l = box.CornerTopLeft / 2, r = box.CornerTopRight / 2, i = box.CornerRake / 2;
  const SideWords& b = box.Beads;
  std::vector<BeadCut> cuts;
  int32_t size1 = 0, size2 = 0;
  if (!box.Raked) {
    cuts = {{b.Top, 37, 1, 0, 0, top}, {b.Bottom, 38, 2, 0, 0, bottom}, {b.Left, 39, 3, 0, 0, left},
            {b.Right, 40, 4, 0, 0, right}};
    size1 = TruncEps(top);
    size2 = TruncEps(left);
  } else {
    // A head with a level part needs two top beads, which meet at the rake corner and so both
    // carry i there. With the level part at the left, the sloping bead ends at the right with r;
    // at the right, it ends at the left with l. A head without a level part takes one bead between
    // r and l.
    if (box.FlatLeft)
      cuts = {{b.Top, 29, 1, i, 0, flat}, {b.Top, 30, 1, r, i, top}};
    else if (box.FlatRight)
      cuts = {{b.Top, 31, 1, 0, i, flat}, {b.Top, 32, 1, i, l, top}};
    else
      cuts = {{b.Top, 33, 1, r, l, top}};
    cuts.push_back({b.Bottom, 34, 2, 0, 0, bottom});
    cuts.push_back({b.Left, 35, 3, l, 0, left});
    cuts.push_back({b.Right, 36, 4, 0, r, right});
  }
  for (const BeadCut& c : cuts) {
    const SetupRecord* bead = c.Bead > 0 ? TableRecord(SetupTables.Beads, c.Bead) : nullptr;
    // A missing bead number or record drops this cut alone; the other sides are still put.
    if (!bead) continue;
    // Members 1 and 2, top and bottom, go as reference 1, the uprights as 2. The sizes stay 0 for
    // a raked pane.
    PutArgs args = WindowPutArgs(c.Member <= 2 ? 1 : 2, box.BeadFinish, box.BoxNumber, size1, size2, c.Origin);
    SetPutEnds(args, EndMitred, EndMitred, c.Angle1, c.Angle2);
    args.FlagByte = c.Member;
    PutLength(ListAt(*bead, BeadLayout, BeadRec::L1), args, c.Length);
  }
}

// The pane's glass, measured from its sides along the glass outline, and
// its glazing gaskets around it.
void PutPane(WindowBox& box, WindowSpec& descriptor) {
  // Relies on box.Work still holding the glass outline that PutGlazing worked out just before.
  double top = 0, bottom = 0, left = 0, right = 0, flat = 0, total = 0;
  CalcBoxSideLengths(box, top, bottom, left, right, flat, total);
  const WorkingOutline& w = box.Work;
  // Y grows downwards, so a side's height is the bottom less the head at that side. With the
  // bottom at 1000 and heads at 200 right and 0 left, the right side is 800 and the left 1000.
  const double width = w.RightX - w.LeftX, height = w.BottomY - w.HeadYRight, leftSide = w.BottomY - w.HeadYLeft;
  GlassPut pane;
  // Sides and angles go round from the bottom edge, up the right side, back across the head and
  // down the left, with unused places 0. A head level at the left with corners of 120 at the right
  // and 150 at the rake gives 90 + 90 + 120 + 150 + 90 = 540, the angle sum of a five-sided pane.
  if (!box.Raked) {
    pane.Sides = {width, height, width, height, 0, 0};
    pane.Angles = {90, 90, 90, 90, 0, 0};
  } else if (box.FlatLeft) {
    pane.Sides = {width, height, top, flat, leftSide, 0};
    pane.Angles = {90, 90, box.CornerTopRight, box.CornerRake, 90, 0};
  } else if (box.FlatRight) {
    pane.Sides = {width, height, flat, top, leftSide, 0};
    pane.Angles = {90, 90, 90, box.CornerRake, box.CornerTopLeft, 0};
  } else {
    pane.Sides = {width, height, top, leftSide, 0, 0};
    pane.Angles = {90, 90, box.CornerTopRight, box.CornerTopLeft, 0, 0};
  }
  double perimeter = 0;
  for (double side : pane.Sides) {
    // A side below 0 marks the descriptor instead of stopping the calculation; DoWindowBD hands
    // the mark to the costing.
    if (side < 0) descriptor.Error = 1;
    perimeter += side;
  }
  for (int16_t n : {box.FirstGasket, box.SecondGasket}) {
    const SetupRecord* gasket = n > 0 ? TableRecord(SetupTables.Gaskets, n) : nullptr;
    if (gasket)
      PutLength(ListAt(*gasket, GasketLayout, GasketRec::L1),
                WindowPutArgs(0, box.BeadFinish, box.BoxNumber, 0, 0, OriginGlazingGasket), perimeter);
  }
  SetGlassUnitWords(pane, box.GlassUnit, box.GlassUnitDetails);
  const PolygonShape noOutline;
  // The pane keeps only the address, so the empty outline must live until Put2ListGlass has
  // returned.
  pane.Outline = &noOutline;
  pane.Finish = box.BeadFinish;
  pane.SecondDimension = WindowStep.SecondDimension;
  pane.Component = box.BoxNumber;
  pane.Side = WindowStep.Side;
  pane.Present = true;
  // The glass is put in either case, but without a price when the window is not glazed or is
  // priced from the grid.
  pane.NoPrice = !descriptor.Glazed || descriptor.PriceFromGrid;
  GlassFlags flags;
  Put2ListGlass(pane, flags);
  // Set but not cleared here, so one failing pane marks the window even if later panes are found.
  if (flags.GlassNotFound) descriptor.GlassNotFound = 1;
  if (flags.SizeOutOfRange) descriptor.GlassSizeOutOfRange = 1;
}

// Every box that holds no other boxes: its beads, the items per pane width
// and height, and its glass with the glazing gaskets.
void PutGlazing(WindowBox& box, WindowSpec& descriptor, const SetupRecord* system) {
  NameWindowComponent(OfBox("GLAZING", box));
  ++WindowStep.Counts.Boxes;
  // A box with glass unit 1 or less gets no beads, glass or pane count, yet still counts as a box
  // and takes the items per pane width and height.
  const bool glazed = box.GlassUnit > 1;
  if (glazed) PutBeads(box);
  // Must follow PutBeads, which leaves the glazing line in box.Work; the pane items and PutPane
  // need the glass outline.
  CalcBoxGlassSize(box);
  const double width = box.Work.RightX - box.Work.LeftX, height = box.Work.BottomY - box.Work.TopY;
  if (system) {
    PutLength(SystemList(*system, WindowSystemField::PaneWidthItems),
              WindowPutArgs(1, box.BeadFinish, 0, TruncEps(width), TruncEps(height), OriginPaneWidth), width);
    PutLength(SystemList(*system, WindowSystemField::PaneHeightItems),
              WindowPutArgs(2, box.BeadFinish, 0, TruncEps(width), TruncEps(height), OriginPaneHeight), height);
  }
  if (!glazed) return;
  // The unglazed count is for panes with a glass unit in a window that is not glazed; boxes
  // without a unit have already returned.
  ++(descriptor.Glazed ? WindowStep.Counts.GlazedPanes : WindowStep.Counts.UnglazedPanes);
  PutPane(box, descriptor);
}

// The items put once for every flagged member pair and every flagged box.
void PutCountedItems(const WindowSpec& descriptor, const SetupRecord& system) {
  NameWindowComponent("FLAGGED MEMBERS");
  const struct {
    int List;
    int32_t Count;
    int16_t Origin;
  } counted[] = {{WindowSystemField::FlaggedPairItems, WindowStep.Counts.FlaggedPairs, OriginFlaggedPair},
                 {WindowSystemField::FlaggedBoxItems, WindowStep.Counts.FlaggedBoxes, OriginFlaggedBox}};
  for (const auto& c : counted) {
    PutArgs args = WindowPutArgs(0, WindowFinish(), 0, descriptor.Width, descriptor.Height, c.Origin);
    args.FirstLength = 1;
    // One put for each counted feature: a count of 3 walks the list three times, and 0 puts
    // nothing.
    for (int32_t k = 0; k < c.Count; ++k) Put2List(SystemList(system, c.List), args);
  }
}

// The sill of a stand-alone window or a house wall's window; conservatories
// and bays have theirs with the side junctions.
void PutWindowSill(const WindowSpec& descriptor) {
  const uint8_t mode = StructureTable.DesignMode;
  // A length of 0 or less means the window has no sill.
  if (!(IsWindowMode(mode) || IsHouseMode(mode)) || descriptor.SillLength <= 0) return;
  NameWindowComponent("SILL");
  SillPut sill;
  sill.Sill = descriptor.SillNumber;
  sill.EndCode1 = sill.EndCode2 = EndSquare;
  sill.Finish = descriptor.SillFinish;
  sill.SecondDimension = WindowStep.SecondDimension;
  sill.Side = WindowStep.Side;
  sill.NoExtensions = true;
  sill.FirstLength = sill.SecondLength = descriptor.SillLength;
  Put2ListSill(sill);
}

}  // namespace

// The tests go in order of precedence: a suppressed list gives 0 even for a style with fixed
// minutes, and a style's minutes apply even without a system record.
double WindowLabourMinutes(const SetupRecord* system, const WindowCounts& counts, const StyleIndexRecord& style) {
  if (BDList.Suppress) return 0;
  if (style.Value > 0) return style.Value;
  if (!system) return 0;
  // The order must match CountMinutes, as the two are paired by index. With 30 base minutes and 12
  // per sash, two sashes and no other counts give 2 * 12 + 30 = 54.
  const std::array<int32_t, 9> n = {counts.Boxes,    counts.Welds,    counts.FlaggedBoxes,
                                    counts.FlaggedPairs, counts.Transoms, counts.Mullions,
                                    counts.Sashes,   counts.GlazedPanes, counts.UnglazedPanes};
  double minutes = 0;
  for (std::size_t k = 0; k < n.size(); ++k)
    minutes += n[k] * GetRealField(*system, WindowSystemField::CountMinutes[k]);
  return minutes + GetRealField(*system, WindowSystemField::BaseMinutes);
}

void DoWindowBD(int16_t quantity, BoxList& boxes, WindowSpec& descriptor, const StyleIndexRecord& style,
                double secondDimension, int16_t side, bool allSets1, bool allSets2) {
  if (Env.LowMemoryMode) FreeIconCache();
  ClearBDList();
  ClearResults(descriptor);
  WindowStepScope scope;
  StartWindowStep(boxes, descriptor, secondDimension, side);
  bool glazingError = false;
  SetWindowQuick(boxes, descriptor, glazingError);
  if (glazingError) {
    const WindowBox* box = BoxWithoutGlazing(boxes, descriptor);
    NameWindowComponent(box ? OfBox("GLAZING", *box) : "GLAZING");
    FatalError("Bead/Gasket/Glass Error in DoWindowBD", BDList.PutContext, 1);
  }
  const SetupRecord* system = WindowStepSystem();
  // Must follow StartWindowStep, which sets the counts back to 0.
  CountMemberFlags(boxes, WindowStep.Counts);
  PutOuterFrame(boxes, descriptor, system);
  PutBars(BarMullion);
  PutBars(BarTransom);
  // A sash belongs to a level-0 box with an opener code, while glazing goes by whether a box is
  // internal. An opening box that is not internal passes through both walks and is counted twice
  // in Boxes.
  for (WindowBox& box : boxes.Nodes)
    if (box.Level == 0 && box.OpenerCode > 0) PutSash(box);
  for (WindowBox& box : boxes.Nodes)
    if (!box.Internal) PutGlazing(box, descriptor, system);
  if (system) PutCountedItems(descriptor, *system);
  PutWindowSill(descriptor);

  // A style's fixed labour stands for all of the window's: its parts then
  // bring neither their own minutes nor the preparation times of their ends.
  const bool fixedLabour = style.Value > 0;
  CostArgs cost;
  cost.Count = quantity;
  cost.ItemType = ItemTypeWindow;
  cost.Markup = (100 + descriptor.Markup) / 100;
  cost.LabourPerItem = !fixedLabour;
  // Read only now that the frame, bar, sash and glazing puts have finished raising the counts.
  cost.ElementMinutes = WindowLabourMinutes(system, WindowStep.Counts, style);
  cost.LabourRate = WindowSystemReal(WindowSystemField::LabourRate);
  if (system && !fixedLabour) cost.PrepTimes = static_cast<int16_t>(GetInt16Field(*system, PLSystemRec::PrepTimes));
  cost.AllSets1 = allSets1;
  cost.AllSets2 = allSets2;
  CostBDList(cost, descriptor.Error);
}

}  // namespace kelvor
