/*
 * Fills in the derived values of a design's boxes in place: head angles and frame profiles, then
 * opener details and sizes, then hinges and furniture, and at last the glass. A box above level 0
 * takes its opener from the internal box around it, and an internal box copies its hinges and
 * furniture to the level 1 boxes inside it. Failed hinge and furniture searches are gathered as
 * flags on the descriptor, which the pass over the whole list clears first.
 */
#include "model/quick_setup.h"

#include <utility>

#include "foundation/error_log.h"
#include "model/box_outlines.h"
#include "model/box_sizes.h"
#include "model/furniture.h"
#include "model/glazing.h"
#include "model/member_sizes.h"
#include "model/opener_details.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// The opener code of the window's outer frame.
constexpr int16_t OuterFrameCode = 255;

// Codes 0 and 255 both count as not opening, so neither leads to a hinge or furniture search.
bool IsOpening(const WindowBox& box) { return box.OpenerCode != 0 && box.OpenerCode != OuterFrameCode; }

// The box whose opener governs Box: itself at level 0, else the internal
// box that encloses it.
const WindowBox& GoverningBox(BoxList& list, WindowBox& box) {
  if (box.Level == 0) return box;
  BoxCursor cursor = list.Nodes.begin();
  const WindowBox* internal = FindInternalBox(list, cursor, box);
  // With no enclosing internal box found, the box answers for itself.
  return internal ? *internal : box;
}

// Hinges and furniture for the sash size of an opening box (its member
// outline); a fixed pane has none. The boxes inside an internal box share
// its furniture and hinges.
void SetBoxHingeLimits(BoxList& list, WindowBox& box, WindowSpec& descriptor) {
  if (IsOpening(box)) {
    // The outline has to be worked out first, because the width and height are read from box.Work.
    CalcBoxMemberOutline(box);
    const double width = box.Work.RightX - box.Work.LeftX;
    const double height = box.Work.BottomY - box.Work.TopY;
    // Hinge positions count from 1 in the search but from 0 in the array: position 1 is stored in
    // Hinges[0], position 6 in Hinges[5].
    for (int32_t k = 1; k <= 6; ++k) {
      int32_t hinge = 0;
      bool notFound = false;
      FindBoxHinge(box, k, width, height, hinge, notFound);
      box.Hinges[static_cast<std::size_t>(k - 1)] = static_cast<int16_t>(hinge);
      if (notFound) descriptor.HingeNotFound = 1;
    }
    int32_t furniture = 0;
    bool notFound = false;
    FindBoxFurniture(box, width, height, furniture, notFound);
    box.FurnitureNumber = static_cast<int16_t>(furniture);
    if (notFound) descriptor.FurnitureNotFound = 1;
    SetHandFurnitureValues(box);
  } else {
    // Wipes what an earlier opener may have left, so a box turned into a fixed pane keeps no
    // hinges.
    box.Hinges.fill(0);
    box.FurnitureNumber = 0;
    ClearHandFurnitureValues(box);
  }
  if (!box.Internal) return;
  for (WindowBox& inner : list.Nodes)
    if (&inner != &box && inner.Level == 1 && BoxInsideBox(inner, box)) {
      inner.FurnitureNumber = box.FurnitureNumber;
      inner.Hinges = box.Hinges;
    }
}

}  // namespace

void SetBoxHeadAngles(WindowBox& box) {
  const double a = box.RakeAngle;
  box.CornerTopRight = 90 - a;
  box.CornerRake = 180 - a;
  box.CornerTopLeft = 90 + a;
  // Y grows downwards, so the larger value is the lower head. A rake of 30 gives 60 at the top
  // right and 120 at the top left; the swap makes that 120 and 60, and the rake's 150 stays.
  if (box.HeadYLeft > box.HeadYRight) std::swap(box.CornerTopRight, box.CornerTopLeft);
}

void SetBoxQuick(BoxList& list, WindowBox& box, WindowSpec& descriptor) {
  SetBoxHeadAngles(box);
  // Sides off the window's outline keep the profile they already have.
  if (box.Outline.Top) box.Profiles.Top = descriptor.FrameProfile;
  if (box.Outline.Left) box.Profiles.Left = descriptor.FrameProfile;
  if (box.Outline.Bottom) {
    box.Profiles.Bottom = descriptor.FrameProfile;
    box.BottomProfileFinish = descriptor.FrameFinish;
  }
  if (box.Outline.Right) {
    box.Profiles.Right = descriptor.FrameProfile;
    box.RightProfileFinish = descriptor.FrameFinish;
  }
  const WindowBox& g = GoverningBox(list, box);
  SetBoxSizes(list, box, descriptor);
  // Tested after SetBoxSizes, which has just written the number. The governing box's opener
  // decides, so a number of 0 is accepted under a fixed one.
  if (IsOpening(g) && box.OpenerDetailsNumber == 0) FatalError("OpenerDetailsNo=0 in SetBoxQuick", "", g.OpenerCode);
  SetBoxHingeLimits(list, box, descriptor);
}

void SetBoxSizes(BoxList& list, WindowBox& box, const WindowSpec& descriptor) {
  const WindowBox& g = GoverningBox(list, box);
  box.OpenerDetailsNumber =
      static_cast<int16_t>(FindOpenerDetailsNo(g.OpenerCode, g.OpenerKindNumber, g.FurnitureType, descriptor));
  SetBoxMemberSizes(box, descriptor);
  SetBoxSashSizes(box);
}

void SetBoxesQuick(BoxList& list, WindowSpec& descriptor) {
  // Cleared once for the whole list, since SetBoxQuick raises these flags but does not lower them.
  descriptor.HingeNotFound = 0;
  descriptor.FurnitureNotFound = 0;
  for (WindowBox& box : list.Nodes) SetBoxQuick(list, box, descriptor);
}

void SetWindowQuick(BoxList& list, WindowSpec& descriptor, bool& glazingError) {
  SetBoxesQuick(list, descriptor);
  SetBoxesGlass(list, descriptor, glazingError);
}

void SetupHingeBox(const BoxList& list, WindowBox& box, WindowSpec& descriptor) {
  // A temporary list with one box lets the quick set-up run on the frame without touching the
  // design's own boxes.
  BoxList frame;
  WindowBox& outer = GetNewLink(frame);
  SetBoxFromWindow(descriptor, outer);
  outer.FurnitureType = 0;
  outer.SashProfile = descriptor.FrameProfile;
  outer.OpenerCode = OuterFrameCode;
  // SetBoxesQuick clears both flags, so the results of the design's own boxes are saved here and
  // put back afterwards.
  const uint8_t hingeNotFound = descriptor.HingeNotFound, furnitureNotFound = descriptor.FurnitureNotFound;
  SetBoxesQuick(frame, descriptor);
  descriptor.HingeNotFound = hingeNotFound;
  descriptor.FurnitureNotFound = furnitureNotFound;
  box = outer;
  // The set-up leaves its own working outlines: the frame is the window's
  // outline again.
  SetBoxFromWindow(descriptor, box);
  box.OpenerCode = OuterFrameCode;
  SetWorkingOutline(box);
  int32_t type = 0;
  for (const WindowBox& b : list.Nodes)
    if (b.FurnitureType > 0) {
      type = b.FurnitureType;
      break;
    }
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  int32_t hinge = 0;
  bool notFound = false;
  // The quick set-up finds no hinge for code 255, so the frame's hinge is looked up here directly.
  // A window system that is not in the table gives kit 0.
  FindHinge(system ? GetInt16Field(*system, PLSystemRec::HingeKit) : 0, OuterFrameCode, descriptor.FrameFinish, type,
            box.Raked, false, box.Work.RightX - box.Work.LeftX, box.Work.BottomY - box.Work.TopY, hinge, notFound);
  box.Hinges.fill(0);
  box.Hinges[0] = static_cast<int16_t>(hinge);
}

}  // namespace kelvor
