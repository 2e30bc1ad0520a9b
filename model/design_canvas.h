#pragma once
// The drawing area of the window designer, in which a new default window is
// placed; the designer sets it to the size it draws at.
#include <cstdint>

namespace kelvor {

struct DesignCanvasState {
  int16_t Width = 1000;
  int16_t Height = 1000;
};
extern DesignCanvasState DesignCanvas;

}  // namespace kelvor
