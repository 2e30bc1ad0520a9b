/*
 * Fills in a window design from the system number in its descriptor, working down from the system
 * record to opener details, furniture, beads, side profiles and sash. The frame profile is settled
 * first, because the sides of frame kind copy it from the descriptor. Each box then takes its
 * opener from itself at level 0, or from the internal box around it at other levels. Within a box
 * the order matters too: the furniture type refines the opener details, and the sash is read from
 * the refined ones.
 */
#include "model/window_setup.h"

#include <algorithm>

#include "foundation/error_log.h"
#include "model/furniture.h"
#include "model/opener_details.h"
#include "model/profiles.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// An opener line runs along the box's top (bottom).
bool OpenerLineOnTop(const WindowBox& b) { return b.OpenerLines.OpenerBottomOnTop || b.OpenerLines.OpenerTopOnTop; }
bool OpenerLineOnBottom(const WindowBox& b) {
  return b.OpenerLines.OpenerBottomOnBottom || b.OpenerLines.OpenerTopOnBottom;
}

// The profile a side of the box takes from the system by the side's kind;
// a kind the system does not fill keeps the side's profile.
int32_t SideProfileFromSystem(const WindowBox& b, int side, const WindowSpec& descriptor) {
  const int32_t system = descriptor.WindowSystem;
  const bool vertical = side == SideLeft || side == SideRight;
  // A side counts as inner when its box is above level 0 and the side's Frame flag is unset. This
  // is tested before the opener lines, so an inner bar never gets the alternative transom.
  const bool inner = b.Level > 0 && !SideValue(b.Frame, side);
  switch (SideValue(b.SideKinds, side)) {
    case SideKindFrame: return descriptor.FrameProfile;
    case SideKindBar:
      if (inner) return PLSystemProfile(system, vertical ? InnerMullionSlot : InnerTransomSlot);
      if (vertical) return PLSystemProfile(system, MullionSlot);
      // Vertical sides have already returned, so the side is the top or the bottom here, and each
      // looks at the opener lines along its own edge.
      if (side == SideTop ? OpenerLineOnTop(b) : OpenerLineOnBottom(b))
        return PLSystemProfile(system, AlternativeTransomSlot);
      return PLSystemProfile(system, TransomSlot);
    case SideKindSpecial4:
    case SideKindSpecial5: {
      const SetupRecord* rec = TableRecord(SetupTables.PLSystems, system);
      // Offsets count bytes: adding 2 steps over one 16-bit number to the second entry of
      // Profiles2.
      const int offset =
          SideValue(b.SideKinds, side) == SideKindSpecial4 ? PLSystemRec::Profiles2 : PLSystemRec::Profiles2 + 2;
      return rec ? GetInt16Field(*rec, offset) : 0;
    }
    default: return SideValue(b.Profiles, side);
  }
}

// Takes the largest of four consecutive 16-bit fields starting at the given offset. Values of 0,
// 12, 7 and 0 give 12; a null record, or fields with nothing above 0, give 0.
int32_t LargestOf(const SetupRecord* rec, int first) {
  int32_t largest = 0;
  for (int k = 0; rec && k < 4; ++k) largest = std::max(largest, GetInt16Field(*rec, first + 2 * k));
  return largest;
}

}  // namespace

void ClearBoxFurniture(WindowBox& box) {
  box.FurnitureNumber = 0;
  box.FurnitureType = 0;
  box.FurnitureFinish = 0;
  ClearHandFurnitureValues(box);
}

// Reads box.OpenerDetailsNumber, so that number must be final before the call. A missing record
// and an empty sash field both arrive as 0 and raise the same fatal error.
void SetSashExt(WindowBox& box, int32_t openerCode) {
  if (openerCode <= 0) {
    box.SashProfile = 0;
    box.SashFinish = 0;
    return;
  }
  const SetupRecord* opener = TableRecord(SetupTables.Openers, box.OpenerDetailsNumber);
  box.SashProfile = static_cast<int16_t>(opener ? GetInt16Field(*opener, OpenerRec::N2) : 0);
  if (box.SashProfile == 0) FatalError("SashExt=0 in SetSashExt", "", 0);
  box.SashFinish = static_cast<int16_t>(GetProfileFinish(box.SashProfile));
}

void SetupWindowWithSystem(BoxList& list, WindowSpec& descriptor) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  // The first level 0 box on the top outline, in list order, decides the frame for the whole
  // design.
  for (const WindowBox& b : list.Nodes)
    if (b.Level == 0 && b.Outline.Top) {
      const int32_t slot = OpenerLineOnTop(b) ? SecondFrameSlot : FirstFrameSlot;
      descriptor.FrameProfile = static_cast<int16_t>(PLSystemProfile(descriptor.WindowSystem, slot));
      descriptor.FrameFinish = static_cast<int16_t>(GetProfileFinish(descriptor.FrameProfile));
      break;
    }
  const int32_t fixedPaneBead = LargestOf(system, PLSystemRec::Beads);
  for (WindowBox& b : list.Nodes) {
    const WindowBox* g = &b;
    if (b.Level != 0) {
      BoxCursor cursor = list.Nodes.begin();
      g = FindInternalBox(list, cursor, b);
      // Setup ends here for the whole list: earlier boxes are already filled in, while this one
      // and those after it are not.
      if (!g) return;
    }
    // The furniture type is not known yet, so this first lookup passes 0; its record serves to
    // find the furniture and the beads.
    b.OpenerDetailsNumber =
        static_cast<int16_t>(FindOpenerDetailsNo(g->OpenerCode, g->OpenerKindNumber, 0, descriptor));
    if (g->OpenerCode != 0) {
      if (b.OpenerDetailsNumber == 0) FatalError("OpenerDetailsNo=0 in SetupWindowWithSystem", "", 1);
      const SetupRecord& o = *TableRecord(SetupTables.Openers, b.OpenerDetailsNumber);
      const int32_t furniture = GetInt16Field(o, OpenerRec::N4);
      const SetupRecord* f = furniture > 0 ? TableRecord(SetupTables.Furniture, furniture) : nullptr;
      if (f) {
        b.FurnitureType = static_cast<int16_t>(GetInt16Field(*f, FurnitureRec::N6));
        b.FurnitureFinish = static_cast<int16_t>(GetFurnitureFinish(furniture));
      } else {
        ClearBoxFurniture(b);
      }
      b.FurnitureNumber = static_cast<int16_t>(f ? furniture : 0);
      SetHandFurnitureValues(b);
      b.BeadFinish = static_cast<int16_t>(GetBeadFinish(LargestOf(&o, OpenerRec::B1)));
      // Looks again with the type just found, which may select other details. The fatal error's
      // last argument tells the two lookups apart: 1 for the first, 2 for this one.
      b.OpenerDetailsNumber =
          static_cast<int16_t>(FindOpenerDetailsNo(g->OpenerCode, g->OpenerKindNumber, b.FurnitureType, descriptor));
      if (b.OpenerDetailsNumber == 0) FatalError("OpenerDetailsNo=0 in SetupWindowWithSystem", "", 2);
    } else {
      ClearBoxFurniture(b);
      b.BeadFinish = static_cast<int16_t>(GetBeadFinish(fixedPaneBead));
    }
    for (int s = 0; s < BoxSides; ++s)
      SideValue(b.Profiles, s) = static_cast<int16_t>(SideProfileFromSystem(b, s, descriptor));
    // The finishes are derived from the profiles assigned in the loop above, so they must come
    // after it.
    b.RightProfileFinish = static_cast<int16_t>(GetProfileFinish(b.Profiles.Right));
    b.BottomProfileFinish = static_cast<int16_t>(GetProfileFinish(b.Profiles.Bottom));
    SetSashExt(b, b.Level == 0 ? b.OpenerCode : g->OpenerCode);
    b.Glazed = 1;
    for (std::size_t w : {0u, 2u, 4u, 5u}) b.GlassUnitDetails[w] = 1;
  }
}

}  // namespace kelvor
