/*
 * Holds the shared 3D view aside for the life of one object, so that the end of its scope brings
 * the view back.
 */
#include "drawing/kept_view.h"

#include <utility>

namespace kelvor {

KeptView::KeptView()
    : Eye(HiddenLine.ViewEye),
      Azimuth(HiddenLine.ViewAzimuth),
      Distance(HiddenLine.ViewDistance),
      Camera(HiddenLine.CameraMatrix),
      View(HiddenLine.ViewMatrix),
      Drawing(std::move(HiddenLine.MainDisplayList)) {}

KeptView::~KeptView() {
  // The picture drawn meanwhile is freed before the kept one returns.
  FreeDisplayList(HiddenLine.MainDisplayList);
  HiddenLine.MainDisplayList = std::move(Drawing);
  HiddenLine.ViewEye = Eye;
  HiddenLine.ViewAzimuth = Azimuth;
  HiddenLine.ViewDistance = Distance;
  HiddenLine.CameraMatrix = Camera;
  HiddenLine.ViewMatrix = View;
}

}  // namespace kelvor
