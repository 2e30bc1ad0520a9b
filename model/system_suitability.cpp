/*
 * Decides whether a window system can make a design, finds the first that can among a list of
 * candidates, and gives a new design its starting size. The test goes from checks on the system
 * record to checks on each box, and the first failure ends it. The search puts each candidate
 * through that same test.
 */
#include "model/system_suitability.h"

#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "model/box_numbering.h"
#include "model/box_resize.h"
#include "model/equal_division.h"
#include "model/opener_details.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The head-slope permissions: a head lower at the right (the left drop
// smaller), lower at the left, and a level head.
constexpr int HeadLowerRight = PLSystemRec::HeadSlopes, HeadLowerLeft = PLSystemRec::HeadSlopes + 1,
              HeadLevel = PLSystemRec::HeadSlopes + 2;
constexpr int32_t PaneSize = 600;

std::string StyleMaskOf(const SetupRecord& system) { return GetTextField(system, PLSystemRec::StyleMask); }

// Some window system with a style mask claims the name.
bool AnyOtherSystemClaims(const std::string& name) {
  // The system being tested needs no exclusion: this is asked only when its own mask is empty, and
  // empty masks are skipped.
  for (int32_t k = 1; k <= CountTableRecords(SetupTables.PLSystems); ++k) {
    const std::string mask = StyleMaskOf(*TableRecord(SetupTables.PLSystems, k));
    if (!mask.empty() && MatchMask(mask, name)) return true;
  }
  return false;
}

int32_t Kind4Profile(const SetupRecord& system) { return GetInt16Field(system, PLSystemRec::Profiles2); }
int32_t Kind5Profile(const SetupRecord& system) { return GetInt16Field(system, PLSystemRec::Profiles2 + 2); }

// The system has the members a box's right side and bottom need.
bool SystemHasBoxMembers(const WindowBox& b, const SetupRecord& system, int32_t s) {
  // A bar between two boxes is the right side of one or the bottom of the other, so left and top
  // sides need no test.
  if (!b.Outline.Right) {
    // A bar is an inner one when it divides a sash: the box lies inside one and this side is not
    // on the sash's frame.
    const bool inner = b.Level > 0 && !b.Frame.Right;
    if (b.SideKinds.Right == SideKindBar && PLSystemProfile(s, inner ? InnerMullionSlot : MullionSlot) == 0)
      return false;
    if (b.SideKinds.Right == SideKindSpecial4 && Kind4Profile(system) == 0) return false;
    if (b.SideKinds.Right == SideKindSpecial5 && Kind5Profile(system) == 0) return false;
  }
  if (!b.Outline.Bottom) {
    const bool inner = b.Level > 0 && !b.Frame.Bottom;
    // An inner transom needs one profile, an outer one both the transom and its alternative.
    if (b.SideKinds.Bottom == SideKindBar &&
        (inner ? PLSystemProfile(s, InnerTransomSlot) == 0
               : PLSystemProfile(s, TransomSlot) == 0 || PLSystemProfile(s, AlternativeTransomSlot) == 0))
      return false;
    if (b.SideKinds.Bottom == SideKindSpecial4 && Kind4Profile(system) == 0) return false;
  }
  return true;
}

}  // namespace

bool SystemSuitsDesign(const std::string& styleName, const BoxList& boxes, const WindowSpec& descriptor) {
  const int32_t s = descriptor.WindowSystem;
  if (s <= 0) return true;
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, s);
  if (!system) return false;
  if (PLSystemProfile(s, FirstFrameSlot) == 0 || PLSystemProfile(s, SecondFrameSlot) == 0) return false;
  const std::string mask = StyleMaskOf(*system);
  if (!(Env.DebugBits & DebugSuitability)) {
    // Only the first 12 characters take part in the mask tests; a shorter name is used whole.
    const std::string name = styleName.substr(0, 12);
    if (mask.empty() ? AnyOtherSystemClaims(name) : !MatchMask(mask, name)) return false;
  }
  // Drops are measured down, so the smaller one is the higher end: 0 at the left and 300 at the
  // right make a head lower at the right.
  const int offset = descriptor.HeadDropLeft == descriptor.HeadDropRight ? HeadLevel
                     : descriptor.HeadDropLeft < descriptor.HeadDropRight ? HeadLowerRight
                                                              : HeadLowerLeft;
  if (!GetFlagField(*system, offset)) return false;
  for (const WindowBox& b : boxes.Nodes) {
    if (!SystemHasBoxMembers(b, *system, s)) return false;
    if (mask.empty() && b.OpenerCode != 0 && FindOpenerDetailsNo(b.OpenerCode, 1, 0, descriptor) == 0) return false;
  }
  return true;
}

bool FindSystemForDesign(const std::string& styleName, const BoxList& boxes, WindowSpec& descriptor,
                         const PickList& candidates) {
  // Each candidate is tried on a copy, so that a search that finds none
  // leaves the descriptor as it was.
  for (const PickListNode& candidate : candidates.Nodes) {
    WindowSpec trial = descriptor;
    // Candidate values must be real system numbers that fit 16 bits: SystemSuitsDesign passes any
    // design when the number is 0 or less.
    trial.WindowSystem = static_cast<int16_t>(candidate.Value);
    EncodeSystemChoice(trial);
    if (SystemSuitsDesign(styleName, boxes, trial)) {
      descriptor = trial;
      return true;
    }
  }
  // Reached when nothing suited or there was nothing to try; only the latter counts as success.
  return candidates.Nodes.empty();
}

void SizeWindowByPanes(BoxList& boxes) {
  NumberBoxes(boxes);
  int32_t across = 0, up = 0;
  CountWindowPanes(boxes, across, up);
  // The list is both source and destination, so it is resized in place: 3 panes across and 2 up
  // give 1800 by 1200.
  ResizeBoxList(boxes, boxes, 0, 0, PaneSize * across, PaneSize * up);
}

}  // namespace kelvor
