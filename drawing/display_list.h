#pragma once
// The display list: a drawing as a chain of lines, arcs and texts in whole
// drawing units, newest first, each with its pen, and the rectangle that the
// entities' end points cover. The drawing producers add to it; the screen,
// the printers, the plotters and the DXF writer read it.
#include <cstdint>
#include <list>
#include <string>

namespace kelvor {

struct DisplayListEntity {
  // 0 for a line or a text; otherwise an arc from (X1, Y1) to (X2, Y2)
  // turning through Sweep degrees, the sign giving the direction.
  double Sweep = 0;
  // A text's box: (X1, Y1) one corner, (X2, Y2) the other, Y2 the baseline.
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  uint16_t Pen = 0;  // low 7 bits the pen number, bit 7 the second line style
  bool Plotted = false;  // work flag of the plotter output
  std::string Text;      // empty for lines and arcs
};

struct DisplayList {
  // The chain from the first entity, newest first; empty while spilled.
  std::list<DisplayListEntity> Entities;
  int32_t MinX = 0;
  int32_t MaxX = 0;
  int32_t MinY = 0;
  int32_t MaxY = 0;
  bool Spilled = false;  // the entities live in the scratch file
};

}  // namespace kelvor
