/*
 * Works out the glazing of each box in a fixed order: glass size, glass unit, then gaskets and
 * beads. The order matters because the size decides between the large and the standard unit, and
 * the unit's thickness class then drives the chain searches. SetBoxesGlass runs this for a whole
 * design and gathers the misses into one flag without stopping at the first. The descriptor
 * supplies the window system and takes back the large-pane flag.
 */
#include "model/glazing.h"

#include "foundation/text_convert.h"
#include "model/box_outlines.h"
#include "model/code_matching.h"
#include "model/setup_chains.h"
#include "model/setup_lookups.h"
#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// The window system's flag that makes a pane large only when both its
// dimensions exceed the limit.
constexpr int BothDimensionsLarge = 204;
// The design modes whose glass is glazed from the conservatory side.
constexpr int32_t ConservatorySide = 0, HouseSide = 1;

// An unknown unit gives class 0, which FindGasket matches with any record but FindBead only with
// records of class 0.
int32_t ThicknessClass(int32_t unitSize) {
  const SetupRecord* unit = TableRecord(SetupTables.UnitTypes, unitSize);
  return unit ? GetByteField(*unit, UnitTypeRec::U1) : 0;
}

const SetupRecord* WindowSystem(const WindowSpec& descriptor) {
  return TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
}

// Above the limit by more than the tolerance of equal reals.
bool Exceeds(double value, double limit) { return value > limit && !RealEqual(value, limit); }

}  // namespace

void FindGasket(int32_t unitSize, int32_t first, int32_t& gasket, bool& notFound) {
  gasket = first;
  notFound = false;
  if (first == 0) return;
  const int32_t c = ThicknessClass(unitSize);
  int32_t found = FirstInChain(SetupTables.Gaskets, first, GasketRec::N1, [&](int32_t, const SetupRecord& rec) {
    return CodesMatch(GetInt16Field(rec, GasketRec::N2), c);
  });
  notFound = found == 0;
  if (found != 0) gasket = found;
}

void FindBead(int32_t unitSize, int32_t finish, int32_t first, int32_t& bead, bool& notFound) {
  bead = first;
  notFound = false;
  if (first == 0) return;
  const int32_t c = ThicknessClass(unitSize);
  int32_t found = FirstInChain(SetupTables.Beads, first, BeadRec::N1, [&](int32_t, const SetupRecord& rec) {
    // The class is compared directly, not through CodesMatch, so 0 is no wildcard here: for a unit
    // of class 3, a bead record of class 0 is refused where a gasket record would be accepted.
    int32_t cls = GetInt16Field(rec, BeadRec::N2);
    return CodesMatch(GetInt16Field(rec, BeadRec::N3), finish) && cls >= 0 && cls == c;
  });
  if (found == 0) {
    notFound = true;
    return;
  }
  // Only the first match is checked. If its groups fail, bead stays at first and later records are
  // not tried.
  CheckFinishGroups(ListAt(*TableRecord(SetupTables.Beads, found), BeadLayout, BeadRec::L1), finish, notFound);
  if (!notFound) bead = found;
}

void SetBoxGaskets(WindowBox& box, const WindowSpec& descriptor, bool& notFound) {
  notFound = false;
  if (box.Internal) return;
  const SetupRecord* system = WindowSystem(descriptor);
  int32_t first = system ? GetInt16Field(*system, PLSystemRec::Gaskets) : 0;
  // Offsets count bytes and the numbers are 16-bit, so the second gasket lies 2 further on.
  int32_t second = system ? GetInt16Field(*system, PLSystemRec::Gaskets + 2) : 0;
  if (const SetupRecord* opener = TableRecord(SetupTables.Openers, box.OpenerDetailsNumber)) {
    // Each gasket is overridden on its own: an opener that names only the second keeps the
    // system's first.
    if (GetInt16Field(*opener, OpenerRec::S1) > 0) first = GetInt16Field(*opener, OpenerRec::S1);
    if (GetInt16Field(*opener, OpenerRec::S2) > 0) second = GetInt16Field(*opener, OpenerRec::S2);
  }
  int32_t gasket = 0;
  bool missed = false;
  FindGasket(box.GlassUnit, first, gasket, missed);
  box.FirstGasket = static_cast<int16_t>(gasket);
  notFound = missed;
  FindGasket(box.GlassUnit, second, gasket, missed);
  box.SecondGasket = static_cast<int16_t>(gasket);
  notFound = notFound || missed;
}

void SetBoxBeads(WindowBox& box, const WindowSpec& descriptor, bool& notFound) {
  notFound = false;
  if (box.Internal) return;
  const SetupRecord* source = TableRecord(SetupTables.Openers, box.OpenerDetailsNumber);
  int offset = box.Raked ? OpenerRec::B5 : OpenerRec::B1;
  // Record and offset must change together, as each offset fits only its own layout. Unlike
  // gaskets, beads are not mixed: a 0 in the opener details means no bead on that side, not the
  // system's bead.
  if (!source) {
    source = WindowSystem(descriptor);
    offset = box.Raked ? PLSystemRec::Beads2 : PLSystemRec::Beads;
  }
  int16_t* beads[] = {&box.Beads.Top, &box.Beads.Bottom, &box.Beads.Left, &box.Beads.Right};
  for (int k = 0; k < 4; ++k) {
    // The four numbers lie in the order of the beads array, so k = 3, the right side, reads offset
    // + 6.
    int32_t first = source ? GetInt16Field(*source, offset + 2 * k) : 0;
    int32_t bead = 0;
    bool missed = false;
    FindBead(box.GlassUnit, box.BeadFinish, first, bead, missed);
    *beads[k] = static_cast<int16_t>(bead);
    notFound = notFound || missed;
  }
}

void SetBoxGlassUnit(WindowBox& box, WindowSpec& descriptor, bool& notFound) {
  notFound = false;
  // An unglazed box keeps the unit it has, and its gaskets and beads are still chosen from that
  // unit below.
  if (box.Glazed) {
    const int32_t side = IsConservatoryMode(StructureTable.DesignMode) ? ConservatorySide : HouseSide;
    const SetupRecord* system = WindowSystem(descriptor);
    bool large = false;
    int32_t unit = 0, glassWord = 0;
    if (system) {
      const double limit = GetInt32Field(*system, PLSystemRec::LargePaneSize);
      const bool wide = Exceeds(box.GlassWidth, limit), high = Exceeds(box.GlassHeight, limit);
      // The area alone can make a pane large, whatever the flag says. With a limit of 2000, glass
      // of 2500 x 1500 within the area limit is large without the flag and standard with it.
      large = Exceeds(box.GlassArea, GetRealField(*system, PLSystemRec::LargePaneArea)) ||
              (GetFlagField(*system, BothDimensionsLarge) ? wide && high : wide || high);
      // The large-pane number comes first in each pair, the standard one 2 bytes later.
      const int pick = large ? 0 : 2;
      unit = GetInt16Field(*system, PLSystemRec::UnitTypes + pick);
      glassWord = GetInt16Field(*system, PLSystemRec::GlassTypes + pick);
    }
    // Set but not cleared here, so one large pane marks the whole window; SetBoxesGlass resets it
    // before its loop.
    if (large) descriptor.LargePane = 1;
    box.GlassUnit = static_cast<int16_t>(unit);
    GetUnitSizeDetails(side, unit, box.GlassUnitDetails);
    // Must follow GetUnitSizeDetails, which refills the whole array: the system's glass type
    // replaces the unit's own for both outer and inner glass.
    box.GlassUnitDetails[1] = box.GlassUnitDetails[3] = static_cast<int16_t>(glassWord);
  }
  bool gasketMissed = false, beadMissed = false;
  SetBoxGaskets(box, descriptor, gasketMissed);
  SetBoxBeads(box, descriptor, beadMissed);
  notFound = gasketMissed || beadMissed;
}

void SetBoxesGlass(BoxList& list, WindowSpec& descriptor, bool& notFound) {
  notFound = false;
  descriptor.LargePane = 0;
  for (WindowBox& box : list.Nodes) {
    if (box.Internal) {
      // Cleared here because SetBoxGaskets and SetBoxBeads return early for internal boxes and
      // would leave old numbers standing.
      box.Beads = SideWords{};
      box.FirstGasket = box.SecondGasket = 0;
      continue;
    }
    CalcBoxGlassSize(box);
    bool missed = false;
    SetBoxGlassUnit(box, descriptor, missed);
    notFound = notFound || missed;
  }
}

void GetUnitSizeDetails(int32_t side, int32_t unitSize, std::array<int16_t, 6>& details) {
  details.fill(0);
  const SetupRecord* unit = unitSize == 0 ? nullptr : TableRecord(SetupTables.UnitTypes, unitSize);
  if (!unit) return;
  const int block = side == ConservatorySide ? UnitTypeRec::K1 : UnitTypeRec::M1;
  auto w = [&](int k) { return static_cast<int16_t>(GetInt16Field(*unit, block + 2 * k)); };
  // Reorders the record's words into the box's order: word 2 becomes detail 0, word 0 detail 1,
  // and the last two are swapped.
  details = {w(2), w(0), w(3), w(1), w(5), w(4)};
}

}  // namespace kelvor
