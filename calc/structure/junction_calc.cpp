#include "calc/structure/junction_calc.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "calc/partslist/component_puts.h"
#include "calc/partslist/parts_list.h"
#include "calc/partslist/position_lists.h"
#include "calc/partslist/putting_parts.h"
#include "calc/roof/roof_helpers.h"
#include "calc/structure/sill_runs.h"
#include "calc/structure/structure_steps.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "model/module_allowances.h"
#include "model/setup_lookups.h"
#include "model/side_modules.h"
#include "model/side_queries.h"
#include "model/structure_lists.h"
#include "model/structure_walks.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/structure_type_fields.h"
#include "setupdata/window_components.h"
#include "ui/screen.h"

namespace kelvor {

namespace {

constexpr int16_t OriginBayPole = 84, OriginPacker = 85, OriginConnectingPiece = 87, OriginPieceTop = 187;
// The roof system's two pole-top flags: the first lets every bay pole run
// up through the roof's deduction to the roof; the second does so at a
// corner where the roof meets a wall or a gable.
constexpr int PoleTopFlag1 = RoofSystemRec::Options;      // flag 226
constexpr int PoleTopFlag2 = RoofSystemRec::GutterFlags;  // flag 562
// The design model keeps no value by which a bay pole's item links would be
// chosen: its puts give none, so that a link's range does not apply.
constexpr double NoPoleValue = -1;

// Record N of a junction table; nullptr, with the side junctions' error
// byte set, for a number that names none.
const SetupRecord* JunctionSetup(const SetupTable<SetupRecord>& table, int32_t n) {
  const SetupRecord* rec = TableRecord(table, n);
  if (!rec) StructureErrorByte(SideJunctionsErrorByte) = 1;
  return rec;
}

int16_t FrameFinishOf(const PlanSide& side, int32_t k) {
  const Module* module = SideModule(side, k);
  return module ? module->Window.FrameFinish : 0;
}

// The height of a module's window at its left or right edge: the window
// height less the head's drop there.
double WindowHeightAt(const Module& module, bool left) {
  return module.Window.Height - (left ? module.Window.HeadDropLeft : module.Window.HeadDropRight);
}

// What a bay pole takes from the module at its corner on one side: the
// module's height (base and sill), its head allowance and the roof's
// deduction, and its window's height at its two edges, the lower first.
struct CornerModule {
  double Height = 0;
  double HeadAllowance = 0;
  double RoofDeduction = 0;
  double Low = 0;
  double High = 0;
};

CornerModule CornerModuleOf(PlanSide& side, int32_t k) {
  CornerModule c;
  c.Height = GetModuleHeight(side, k);
  c.HeadAllowance = GetModuleHeadAllowance(side, k);
  c.RoofDeduction = GetSideRoofDeduction(side);
  if (const Module* module = SideModule(side, k)) {
    c.Low = std::min(WindowHeightAt(*module, true), WindowHeightAt(*module, false));
    c.High = std::max(WindowHeightAt(*module, true), WindowHeightAt(*module, false));
  }
  return c;
}

// The positions along a post (a bay pole or a connecting piece) from Base
// to Top from module K of the side beside it, which lies after the post
// (the post at its left) or before it: the bottom of each box of its window
// whose side against the post is on the window's outline but whose bottom
// is not (where a transom meets the post), measured from Base and kept
// within the post; then the post's top.
PositionList PostPositions(PlanSide& side, int32_t k, bool after, double top, double base) {
  PositionList list;
  const double span = top - base;
  if (const Module* module = SideModule(side, k)) {
    const double offset = GetModuleHeight(side, k) - base;
    for (const WindowBox& box : module->Boxes.Nodes) {
      const bool meets = after ? box.Level == 0 && box.Outline.Left && !box.Outline.Bottom
                               : box.Outline.Right && !box.Outline.Bottom;
      if (meets) InsertListPosition(list, module->Window.Height - box.BottomY + offset, 0, span);
    }
  }
  InsertListPosition(list, span, -1, -1);
  return list;
}

// The arguments every junction put shares.
PutArgs JunctionArgs(int16_t reference, uint8_t code1, double angle, int16_t finish, double secondDimension,
                     int16_t component, const PlanSide& side, double length, int16_t origin) {
  PutArgs args;
  args.Reference = reference;
  args.EndCode1 = code1;
  args.EndCode2 = SquareEnd;
  args.EndAngle1 = args.PivotAngle1 = angle;
  args.Finish = finish;
  args.SecondDimension = secondDimension;
  args.Component = component;
  args.Side = side.OwnNumber;
  args.FirstLength = args.SecondLength = length;
  args.Origin = origin;
  return args;
}

// A bay pole or connecting piece with its two position lists and its
// reinforcement (cut square at its foot, at Angle at its top).
void PutPost(const ItemLinkList& links, int16_t reinforcement, PutArgs args, const PositionList& positions1,
             const PositionList& positions2) {
  args.Positions1 = &positions1;
  args.Positions2 = &positions2;
  Put2List(links, args);
  Put2ListRein(reinforcement, 2, args.EndAngle1, 0, 0, args.SecondDimension, args.Component, 0, args.Side, 0, 0,
               args.FirstLength);
}

// A pole's top cut against the roof over Side: end code 2 at the side's
// pitch + 90; square where the side has no pitch, no roof to be cut to.
void CutToPitch(const PlanSide& side, uint8_t& code, double& angle) {
  if (!HasPitch(side)) return;
  code = AngledEnd;
  angle = side.RoofPitch + 90;
}

// The pole runs up to the roof: the roof system's first pole-top flag, or
// its second at a corner where the roof meets a wall or a gable.
bool PoleToRoof(const PlanSide& previous, const PlanSide& side) {
  const SetupRecord* roof = CurrentRoofSystem();
  if (!roof) return false;
  const bool corner = side.WallAtStart || side.GableAtStart || previous.WallAtEnd || previous.GableAtEnd;
  return GetFlagField(*roof, PoleTopFlag1) || (GetFlagField(*roof, PoleTopFlag2) && corner);
}

// The bay pole at the corner between Previous and Side: from the higher (or,
// with level flag 2, the lower) of the two corner modules up to the windows'
// heads and their allowances. Where both sides carry a roof facet it stops
// under the roof's deduction (unless it runs up to the roof); where one does
// it stops under the deduction of that side, or, without a deduction pivot
// or when it runs up to the roof, it is cut to that side's pitch on the
// other's head; where neither does it is cut to the pitch beyond.
void PutBayPole(PlanSide& previous, PlanSide& side, PlanSide& beforePrevious, PlanSide& next) {
  const SetupRecord* pole = JunctionSetup(SetupTables.BayPoles, side.StartBayPole);
  if (!pole) return;
  NameSidePart(side, "BAY POLE");
  const Structure& st = CurrentStructure();
  const int32_t pk = LastModuleNo(previous), sk = FirstModuleNo(side);
  const CornerModule p = CornerModuleOf(previous, pk), s = CornerModuleOf(side, sk);
  int16_t finish = 0;
  if (!IsSolidSide(previous)) finish = FrameFinishOf(previous, pk);
  if (!IsSolidSide(side)) finish = FrameFinishOf(side, sk);
  const bool toRoof = PoleToRoof(previous, side);
  const double base = StructureTypeFlag(ConsSystemField::JunctionLevel2) ? std::min(p.Height, s.Height)
                                                                          : std::max(p.Height, s.Height);
  const bool pFacet = IsEavesSide(previous), sFacet = IsEavesSide(side);
  double top = 0, angle = 0;
  uint8_t code = SquareEnd;
  if (pFacet && sFacet) {
    top = p.Height + p.Low + p.HeadAllowance - (toRoof ? 0 : p.RoofDeduction);
  } else if (pFacet != sFacet && !toRoof && st.RoofDeductionPivot > 0) {
    const CornerModule& f = pFacet ? p : s;
    top = f.Height + f.Low + f.HeadAllowance - f.RoofDeduction;
  } else if (pFacet != sFacet) {
    const CornerModule& other = pFacet ? s : p;
    top = other.Height + other.Low + other.HeadAllowance;
    CutToPitch(pFacet ? previous : side, code, angle);
  } else if (side.NoRoofDeduction) {
    top = s.Height + s.High + s.HeadAllowance - s.RoofDeduction;
    CutToPitch(next, code, angle);
  } else {
    top = p.Height + p.High + p.HeadAllowance - p.RoofDeduction;
    CutToPitch(beforePrevious, code, angle);
  }
  PutPost(ListAt(*pole, BayPoleLayout, BayPoleRec::L1), static_cast<int16_t>(GetInt16Field(*pole, BayPoleRec::N2)),
          JunctionArgs(2, code, angle, finish, NoPoleValue, side.StartCorner, side, top - base, OriginBayPole),
          PostPositions(previous, pk, false, top, base), PostPositions(side, sk, true, top, base));
}

// The packers of Side: each run of neighbouring modules of one packer
// number, as long as their windows and the junctions between them, with
// the packer's reinforcement. Packer 0 puts nothing.
void PutPackers(PlanSide& side) {
  MarkAllModules(0);
  NameSidePart(side, "PACKER");
  for (int32_t i = 1; i <= side.ModuleCount; ++i) {
    const Module* first = SideModule(side, i);
    if (!first || first->Mark) continue;
    double length = 0;
    for (int32_t j = i; j <= side.ModuleCount; ++j) {
      Module* module = SideModule(side, j);
      if (!module || module->Packer != first->Packer) break;
      module->Mark = 1;
      length += module->Window.Width;
      if (j != side.ModuleCount) length += module->JunctionAllowance;
    }
    if (first->Packer <= 0) continue;
    const SetupRecord* packer = JunctionSetup(SetupTables.Packers, first->Packer);
    if (!packer) continue;
    PutArgs args = JunctionArgs(1, SquareEnd, 0, first->Window.FrameFinish, PitchValue(side), 0, side, length,
                                OriginPacker);
    Put2List(ListAt(*packer, PackerLayout, PackerRec::L1), args);
    Put2ListRein(static_cast<int16_t>(GetInt16Field(*packer, PackerRec::N1)), 1, 0, 0, 0, args.SecondDimension, 0, 0,
                 side.OwnNumber, 0, 0, length);
  }
}

// The top of module K's window at its left or right edge.
double ModuleTopAt(PlanSide& side, int32_t k, bool left) {
  return GetModuleHeight(side, k) + WindowHeightAt(*SideModule(side, k), left);
}

// The connecting piece between modules K and K + 1 of Side, from the higher
// (or, with level flag 1, the lower) of the two modules up to the higher of
// their heads where they meet; a raked window's piece is cut at its top, to
// the pitch of the side its head falls towards. Under a sloping roof its
// top piece runs from the higher (or, with level flag 3, the lower) of the
// two base heights up to the higher head with its allowance and the rise of
// the roof.
void PutConnectingPiece(PlanSide& previous, PlanSide& side, PlanSide& next, int32_t k,
                        const SetupRecord& piece) {
  const Module& a = *SideModule(side, k);
  const Module& b = *SideModule(side, k + 1);
  const int16_t finish = a.Window.FrameFinish, junction = a.JointNumber;
  uint8_t code = SquareEnd;
  double angle = 0;
  if (a.Window.Raked) {
    code = AngledEnd;
    const bool towardsNext = (a.Window.HeadDropLeft > a.Window.HeadDropRight) == (CurrentStructure().RightToLeft != 0);
    const PlanSide& beside = towardsNext ? next : previous;
    if (!RealClose(side.RoofPitch, 90) && HasPitch(beside)) angle = beside.RoofPitch + 90;
  }
  const double top = std::max(ModuleTopAt(side, k, false), ModuleTopAt(side, k + 1, true));
  const double ha = GetModuleHeight(side, k), hb = GetModuleHeight(side, k + 1);
  const double base = StructureTypeFlag(ConsSystemField::JunctionLevel1) ? std::min(ha, hb) : std::max(ha, hb);
  PutPost(ListAt(piece, ConnectingPieceLayout, ConnectingPieceRec::L1),
          static_cast<int16_t>(GetInt16Field(piece, ConnectingPieceRec::N2)),
          JunctionArgs(2, code, angle, finish, PitchValue(side), junction, side, top - base, OriginConnectingPiece),
          PostPositions(side, k, false, top, base), PostPositions(side, k + 1, true, top, base));

  if (side.NoRoofDeduction || !HasPitch(side) || RealClose(side.RoofPitch, 90)) return;
  const double rise = SideRise(side);
  auto headTop = [&](int32_t m) {
    return GetModuleHeight(side, m) + SideModule(side, m)->Window.Height + GetModuleHeadAllowance(side, m) + rise;
  };
  const double pieceTop = std::max(headTop(k), headTop(k + 1));
  const double pieceBase = StructureTypeFlag(ConsSystemField::JunctionLevel3) ? std::min(a.Height, b.Height)
                                                                              : std::max(a.Height, b.Height);
  Put2List(ListAt(piece, ConnectingPieceLayout, ConnectingPieceRec::L2),
           JunctionArgs(2, AngledEnd, (side.RoofPitch + 90) / 2, finish, PitchValue(side), junction, side,
                        pieceTop - pieceBase, OriginPieceTop));
}

// The connecting pieces between the windows of Side.
void PutConnectingPieces(PlanSide& previous, PlanSide& side, PlanSide& next) {
  NameSidePart(side, "CONNECTING PIECE");
  for (int32_t k = 1; k < side.ModuleCount; ++k) {
    const Module* a = SideModule(side, k);
    if (!Windowed(a) || !Windowed(SideModule(side, k + 1)) || a->ConnectingPiece == 0) continue;
    if (const SetupRecord* piece = JunctionSetup(SetupTables.ConnectingPieces, a->ConnectingPiece))
      PutConnectingPiece(previous, side, next, k, *piece);
  }
}

}  // namespace

void CalcSideJunctions(int16_t count, bool allSets) {
  ClearBDList();
  if (Env.LowMemoryMode) FreeIconCache();
  uint8_t& errorByte = StructureErrorByte(SideJunctionsErrorByte);
  errorByte = 0;
  const uint8_t mode = StructureTable.DesignMode;
  if (!IsConservatoryMode(mode) && !IsBayMode(mode)) return;

  int32_t cutEnds = 0;
  const std::vector<PlanSide*> sides = RingNodes(CurrentStructure().PlanSides);
  const std::size_t n = sides.size();
  for (std::size_t i = 0; i < n; ++i) {
    PlanSide& side = *sides[i];
    PlanSide& previous = *sides[(i + n - 1) % n];
    PlanSide& next = *sides[(i + 1) % n];
    if (side.StartBayPole > 0) PutBayPole(previous, side, *sides[(i + 2 * n - 2) % n], next);
    PutPackers(side);
    cutEnds += PutSideSills(previous, side, next);
    PutConnectingPieces(previous, side, next);
  }
  BDList.PutContext.clear();

  CostStructureStep(count, ItemTypeSideJunctions, ConsSystemField::JunctionMarkup,
                    ConsSystemField::JunctionLabourRate, ConsSystemField::JunctionPrepTimes,
                    cutEnds * StructureTypeReal(ConsSystemField::JunctionMinutesPerCut), allSets, errorByte);
}

}  // namespace kelvor
