#pragma once
// The demo fabricator's casement window as the window designer sets it up
// on data/demo/KVRUTILS.DFT: 1200 x 1200 with a mullion at 600, a
// left-hand (7) and a right-hand (8) side-hung sash, in the casement system
// glazed (choice 1) with its first default sill, in one of the system's
// four profile finishes. The demo setup must be loaded.
#include <gtest/gtest.h>

#include "model/equal_division.h"
#include "model/furniture.h"
#include "model/member_flags.h"
#include "model/box_numbering.h"
#include "model/setup_lookups.h"
#include "model/window_setup.h"
#include "tests/model/box_fixtures.h"

namespace kelvor::test {

// The window as the designer draws it: members assigned and the boxes
// numbered as a design reset leaves them.
inline void DrawDemoCasement(BoxList& boxes, WindowSpec& spec) {
  MakeGrid(boxes, {0, 600, 1200}, {0, 1200});
  BoxAt(boxes, 1).OpenerCode = 7;
  BoxAt(boxes, 2).OpenerCode = 8;
  spec.Width = spec.Height = 1200;
  spec.SystemChoice = 1;
  DecodeSystemChoice(spec);
  spec.EqualDivisionMode = 1;
  spec.SillNumber = 2;
  ApplyOutlineRake(boxes);
  AssignBoxMembers(boxes, false, spec);
  NumberBoxes(boxes);
}

// What the designer's finish choice F does to the window: the frame, its
// members, the sill and each sash become their variants in the finish, and
// the beads are to suit it. Every variant must exist.
inline void ApplyDemoFinish(BoxList& boxes, WindowSpec& spec, int32_t f) {
  bool notFound = false;
  int32_t frame = spec.FrameProfile;
  FindProfileForFinish(frame, f, notFound);
  ASSERT_FALSE(notFound);
  spec.FrameProfile = static_cast<int16_t>(frame);
  spec.FrameFinish = static_cast<int16_t>(f);
  spec.SillFinish = static_cast<int16_t>(f);
  FindSillForFinish(spec, notFound);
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

// The whole set-up in finish F: drawn, set up with the window system,
// divided equally, in the finish, with its sill length.
inline void SetUpDemoCasement(BoxList& boxes, WindowSpec& spec, int32_t f) {
  FreeListNodes(boxes);
  spec = WindowSpec{};
  DrawDemoCasement(boxes, spec);
  SetupWindowWithSystem(boxes, spec);
  DoSetupEqual(boxes, spec, true, 0, 0);
  ApplyDemoFinish(boxes, spec, f);
  CalcSillLength(spec);
}

}  // namespace kelvor::test
