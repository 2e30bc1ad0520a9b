#pragma once
// A DXF file read back by a real reader: python3-ezdxf (Debian's
// /usr/bin/python3) through tests/drivers/dxf_entities.py, its lines,
// arcs and texts taken apart.
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace kelvor::test {

struct DxfReadBack {
  int Status = -1;
  std::string Output;  // what the reader printed
  std::vector<std::array<double, 4>> Lines;  // x1, y1, x2, y2
  std::vector<std::string> ArcRadii;  // with one decimal, as printed
  std::vector<std::string> Texts;     // each TEXT entity's line
};

inline DxfReadBack ReadDxfBack(const std::string& dir, const std::string& file) {
  DxfReadBack back;
  ProgramRun run = RunProgram("/bin/sh",
                              {"-c", "/usr/bin/python3 " + std::string(KELVOR_SOURCE_DIR) +
                                         "/tests/drivers/dxf_entities.py " + file + " 2>&1"},
                              dir, {});
  back.Status = run.Status;
  back.Output = run.Output;
  std::istringstream in(run.Output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind, layer, colour;
    fields >> kind >> layer >> colour;
    if (kind == "LINE") {
      std::array<double, 4> l{};
      for (int i = 0; i < 2; ++i) {
        std::string point;
        fields >> point;
        l[static_cast<std::size_t>(2 * i)] = std::stod(point.substr(0, point.find(',')));
        l[static_cast<std::size_t>(2 * i + 1)] = std::stod(point.substr(point.find(',') + 1));
      }
      back.Lines.push_back(l);
    } else if (kind == "ARC") {
      std::string centre, radius;
      fields >> centre >> radius;
      back.ArcRadii.push_back(radius);
    } else if (kind == "TEXT") {
      back.Texts.push_back(line);
    }
  }
  return back;
}

// The lines of Back with an end outside (0, 0)-(Width, Height).
inline int LinesOutside(const DxfReadBack& back, double width, double height) {
  int outside = 0;
  for (const auto& l : back.Lines)
    for (int i = 0; i < 2; ++i) {
      const double x = l[static_cast<std::size_t>(2 * i)], y = l[static_cast<std::size_t>(2 * i + 1)];
      if (x < 0 || x > width || y < 0 || y > height) {
        ++outside;
        break;
      }
    }
  return outside;
}

}  // namespace kelvor::test
