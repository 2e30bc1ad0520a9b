#pragma once
// Plotted sheets read back by real consumers: a DXF file by python3-ezdxf
// (tests/drivers/dxf_entities.py lists its entities) and an HP-GL file
// rendered by hp2xx into a bitmap sized to its ink.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

inline ProgramRun RunShell(const std::filesystem::path& dir, const std::string& command) {
  return RunProgram("/bin/sh", {"-c", command + " 2>&1"}, dir.string(), {});
}

// What ezdxf finds in a DXF file: its lines, the ends of them outside the
// plot area (0, 0)-(Width, Height), and its arcs of Radius.
struct DxfSheet {
  int Lines = 0;
  int Outside = 0;
  int ArcsOfRadius = 0;
};

inline void ReadDxfSheet(const std::filesystem::path& dir, const std::string& file, double width, double height,
                         const std::string& radius, DxfSheet& sheet) {
  ProgramRun run =
      RunShell(dir, "/usr/bin/python3 " + std::string(KELVOR_SOURCE_DIR) + "/tests/drivers/dxf_entities.py " + file);
  ASSERT_EQ(run.Status, 0) << run.Output << " (python3-ezdxf: tools/install-deps.sh installs it)";
  std::istringstream in(run.Output);
  for (std::string kind, layer, colour; in >> kind;) {
    std::string rest;
    std::getline(in, rest);
    std::istringstream fields(rest);
    fields >> layer >> colour;
    if (kind == "LINE") {
      ++sheet.Lines;
      for (int i = 0; i < 2; ++i) {
        std::string point;
        fields >> point;
        double x = std::stod(point.substr(0, point.find(','))), y = std::stod(point.substr(point.find(',') + 1));
        sheet.Outside += !(x >= 0 && x <= width && y >= 0 && y <= height);
      }
    } else if (kind == "ARC") {
      std::string centre, r;
      fields >> centre >> r;
      sheet.ArcsOfRadius += r == radius;
    }
  }
}

// The shape (width over height) of the bitmap hp2xx renders from an HP-GL
// file, sized to the plot's ink.
inline void RenderHpglShape(const std::filesystem::path& dir, const std::string& file, double& shape) {
  ASSERT_EQ(RunShell(dir, "command -v hp2xx").Status, 0) << "hp2xx is missing: tools/install-deps.sh installs it";
  ProgramRun run = RunShell(dir, "hp2xx -N -m pbm -f SHEET.PBM " + file);
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::string pbm = ReadWholeFile((dir / "SHEET.PBM").string());
  ASSERT_EQ(pbm.compare(0, 2, "P4"), 0);
  std::istringstream header(pbm.substr(2, 40));
  int width = 0, height = 0;
  header >> width >> height;
  ASSERT_GT(height, 0);
  shape = static_cast<double>(width) / height;
}

}  // namespace kelvor::test
