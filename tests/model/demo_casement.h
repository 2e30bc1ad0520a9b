#pragma once
// Windows of the demo fabricator's casement system as the window designer
// sets them up on data/demo/KVRUTILS.DFT, in one of the system's four
// profile finishes; above all the demo casement, 1200 x 1200 with a mullion
// and two side-hung sashes. The demo setup must be loaded.
#include <gtest/gtest.h>

#include <vector>

#include "model/equal_division.h"
#include "model/furniture.h"
#include "model/member_flags.h"
#include "model/box_numbering.h"
#include "model/setup_lookups.h"
#include "model/window_setup.h"
#include "tests/model/box_fixtures.h"

namespace kelvor::test {

// Boxes already drawn make a window of the casement system Width x Height
// as the designer draws it: glazed (choice 1) with the system's first
// default sill, its outline's rake applied, members assigned and the boxes
// numbered as a design reset leaves them.
inline void DrawDemoBoxes(BoxList& boxes, WindowSpec& descriptor, int32_t width, int32_t height) {
  descriptor.Width = width;
  descriptor.Height = height;
  descriptor.SystemChoice = 1;
  DecodeSystemChoice(descriptor);
  descriptor.EqualDivisionMode = 1;
  descriptor.SillNumber = 2;
  ApplyOutlineRake(boxes);
  AssignBoxMembers(boxes, false, descriptor);
  NumberBoxes(boxes);
}

// The window of the boxes between the grid lines Xs and Ys with their
// opener codes (0 fixed), drawn as above.
inline void DrawDemoWindow(BoxList& boxes, WindowSpec& descriptor, const std::vector<int32_t>& xs,
                           const std::vector<int32_t>& ys, const std::vector<int16_t>& openers) {
  MakeGrid(boxes, xs, ys);
  for (std::size_t n = 0; n < openers.size(); ++n) BoxAt(boxes, static_cast<int32_t>(n + 1)).OpenerCode = openers[n];
  DrawDemoBoxes(boxes, descriptor, xs.back(), ys.back());
}

// The demo casement: 1200 x 1200, a mullion at 600, a left-hand (7) and a
// right-hand (8) side-hung sash.
inline void DrawDemoCasement(BoxList& boxes, WindowSpec& descriptor) {
  DrawDemoWindow(boxes, descriptor, {0, 600, 1200}, {0, 1200}, {7, 8});
}

// What the designer's finish choice F does to the window: the frame, its
// members, the sill and each sash become their variants in the finish, and
// the beads are to suit it. Every variant must exist.
inline void ApplyDemoFinish(BoxList& boxes, WindowSpec& descriptor, int32_t f) {
  bool notFound = false;
  int32_t frame = descriptor.FrameProfile;
  FindProfileForFinish(frame, f, notFound);
  ASSERT_FALSE(notFound);
  descriptor.FrameProfile = static_cast<int16_t>(frame);
  descriptor.FrameFinish = static_cast<int16_t>(f);
  descriptor.SillFinish = static_cast<int16_t>(f);
  FindSillForFinish(descriptor, notFound);
  ASSERT_FALSE(notFound);
  for (WindowBox& b : boxes.Nodes) {
    for (int16_t* p : {&b.Profiles.Top, &b.Profiles.Bottom, &b.Profiles.Left, &b.Profiles.Right}) {
      int32_t profile = *p;
      FindProfileForFinish(profile, f, notFound);
      ASSERT_FALSE(notFound);
      *p = static_cast<int16_t>(profile);
    }
    b.RightProfileFinish = b.BottomProfileFinish = static_cast<int16_t>(f);
    int32_t sash = b.SashProfile;
    FindProfileForFinish(sash, f, notFound);
    ASSERT_FALSE(notFound);
    b.SashProfile = static_cast<int16_t>(sash);
    b.SashFinish = b.BeadFinish = static_cast<int16_t>(f);
  }
}

// A drawn window set up with the window system, its boxes divided equally
// when asked, in finish F and with its sill length.
inline void SetUpDrawnWindow(BoxList& boxes, WindowSpec& descriptor, int32_t f, bool divideEqually) {
  SetupWindowWithSystem(boxes, descriptor);
  if (divideEqually) DoSetupEqual(boxes, descriptor, true, 0, 0);
  ApplyDemoFinish(boxes, descriptor, f);
  CalcSillLength(descriptor);
}

// The window of the grid lines Xs and Ys with its opener codes, as
// DrawDemoWindow draws it, set up with the window system, its boxes divided
// equally when asked, in finish F and with its sill length.
inline void SetUpDemoWindow(BoxList& boxes, WindowSpec& descriptor, int32_t f, const std::vector<int32_t>& xs,
                            const std::vector<int32_t>& ys, const std::vector<int16_t>& openers,
                            bool divideEqually = true) {
  FreeListNodes(boxes);
  descriptor = WindowSpec{};
  DrawDemoWindow(boxes, descriptor, xs, ys, openers);
  SetUpDrawnWindow(boxes, descriptor, f, divideEqually);
}

// The demo casement set up in finish F.
inline void SetUpDemoCasement(BoxList& boxes, WindowSpec& descriptor, int32_t f) {
  SetUpDemoWindow(boxes, descriptor, f, {0, 600, 1200}, {0, 1200}, {7, 8});
}

}  // namespace kelvor::test
