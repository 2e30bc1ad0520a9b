#include "model/box_outlines.h"

#include "model/box_sizes.h"
#include "model/profiles.h"
#include "model/raked_boxes.h"

namespace kelvor {

namespace {

// Moves the working outline of a level box in by Amounts times Factor (-1
// grows it); the working top follows the head.
void InsetLevelOutline(WindowBox& box, const SideReals& amounts, double factor) {
  WorkingOutline& w = box.Work;
  w.HeadYLeft += factor * amounts.Top;
  w.HeadYRight += factor * amounts.Top;
  w.TopY = w.HeadYLeft;
  w.BottomY -= factor * amounts.Bottom;
  w.LeftX += factor * amounts.Left;
  w.RightX -= factor * amounts.Right;
}

void InsetOutline(WindowBox& box, const SideReals& amounts, double factor) {
  if (box.Raked)
    InsetRakedOutline(box, amounts, factor);
  else
    InsetLevelOutline(box, amounts, factor);
}

// The outline inside the sight sizes and then, on the sides that carry a
// sash or lie on the box's frame, inside the further amounts (member
// offsets A and B with the sash allowance, or the sash allowance alone).
void MemberOutline(WindowBox& box, bool withOffsets) {
  SetWorkingOutline(box);
  WorkingOutline& w = box.Work;
  if (box.Raked) {
    InsetRakedOutline(box, box.SightSizes, 1);
  } else {
    w.HeadYLeft += box.SightSizes.Top;
    w.HeadYRight = w.HeadYLeft;
    w.BottomY -= box.SightSizes.Bottom;
    w.LeftX += box.SightSizes.Left;
    w.RightX -= box.SightSizes.Right;
  }
  const bool openerInFrame = box.Level == 0 && box.OpenerCode != 0;
  SideReals further;
  for (int s = 0; s < BoxSides; ++s) {
    if (!openerInFrame && !SideValue(box.Frame, s)) continue;
    double amount = SideValue(box.SashAllowances, s);
    if (withOffsets) amount += SideValue(box.MemberOffsetsA, s) + SideValue(box.MemberOffsetsB, s);
    SideValue(further, s) = amount;
  }
  if (box.Raked) {
    InsetRakedOutline(box, further, 1);
    return;
  }
  const bool topMoves = openerInFrame || box.Frame.Top;
  w.HeadYLeft += further.Top;
  w.HeadYRight += further.Top;
  if (topMoves) w.TopY = w.HeadYLeft;
  w.BottomY -= further.Bottom;
  w.LeftX += further.Left;
  w.RightX -= further.Right;
}

void SetGlassSize(WindowBox& box) {
  const WorkingOutline& w = box.Work;
  box.GlassWidth = w.RightX - w.LeftX;
  box.GlassHeight = w.BottomY - w.TopY;
  box.GlassArea = (box.GlassHeight / 1000) * (box.GlassWidth / 1000);
}

}  // namespace

void CalcBoxOffsetOutline(WindowBox& box) { MemberOutline(box, true); }

void CalcBoxMemberOutline(WindowBox& box) { MemberOutline(box, false); }

void CalcBoxGlazingSize(WindowBox& box) {
  CalcBoxOffsetOutline(box);
  InsetOutline(box, box.GlazingLineOffsets, 1);
}

void CalcBoxGlassSize(WindowBox& box) {
  CalcBoxOffsetOutline(box);
  InsetOutline(box, box.GlassOffsets, 1);
  SetGlassSize(box);
}

void CalcBoxInnerSize(WindowBox& box) {
  CalcBoxOffsetOutline(box);
  InsetOutline(box, box.InnerOffsets, 1);
  SetGlassSize(box);
}

void CalcBoxSashSize(WindowBox& box) {
  CalcBoxOffsetOutline(box);
  InsetOutline(box, box.SashExpansion, -1);
}

void CalcBoxSideLengths(const WindowBox& box, double& head, double& bottom, double& left, double& right, double& flat,
                        double& total) {
  const WorkingOutline& w = box.Work;
  if (box.Raked) {
    flat = w.RakeWidth;
    bottom = w.RightX - w.LeftX;
    left = w.BottomY - w.HeadYLeft;
    right = w.BottomY - w.HeadYRight;
    head = BoxHeadLengthR(box);
  } else {
    flat = 0;
    head = bottom = w.RightX - w.LeftX;
    left = right = w.BottomY - w.TopY;
  }
  total = bottom + flat + left + right + head;
}

}  // namespace kelvor
