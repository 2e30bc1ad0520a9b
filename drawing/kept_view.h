#pragma once
// The 3D view's eye, matrices and drawing kept aside while a document
// draws a picture with a view of its own, and put back when it is done.
#include <cstdint>

#include "drawing/hidden_lines.h"

namespace kelvor {

struct KeptView {
  Point3D Eye;
  int16_t Azimuth = 0;
  double Distance = 0;
  TransformMatrix Camera;
  TransformMatrix View;
  DisplayListPtr Drawing;  // the main display list, moved out

  KeptView();
  ~KeptView();
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;
};

}  // namespace kelvor
