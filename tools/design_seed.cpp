// design-seed OUTPUT: writes a seed for the design-chain fuzz target: the
// design file and the box file of a library holding one conservatory of
// three sides and roof segments, with two modules a side (one of them
// blank), a ridge, rafters and the answers of its script, one after the
// other with the marker "@KVR3D@" between them, as the target reads them.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/record_file.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/structure_lists.h"
#include "model/structures.h"
#include "platform/dos_files.h"

using namespace kelvor;

namespace {

// The conservatory: sides of 2000 mm at right angles, a window of two
// lights in each side's first module.
void BuildSeedDesign() {
  Structure& s = CurrentStructure();
  s.SideCount = s.SegmentCount = 3;
  s.ShapeNumber = 1;
  s.TypeNumber = 1;
  s.RoofSystemChoice = 1;
  s.Height = 2400;
  for (int i = 1; i <= 3; ++i) {
    PlanSide& side = NewPlanSide(s.PlanSides);
    side.Length = 2000;
    side.Angle = 90;
    side.ModuleCount = 2;
    for (int n = 0; n < 2; ++n) {
      side.Modules[static_cast<std::size_t>(n)] = std::make_unique<Module>();
      Module& m = *side.Modules[static_cast<std::size_t>(n)];
      m.Window.Width = 1000;
      m.Window.Height = 2000;
      m.Window.SystemChoice = 1;
      m.Blank = n;
      if (m.Blank) continue;
      for (int32_t left : {0, 500}) {
        WindowBox& b = GetNewLink(m.Boxes);
        b.LeftX = left;
        b.RightX = left + 500;
        b.BottomY = 2000;
        b.Outline = SideBytes{left == 0, left != 0, 1, 1};
      }
    }
    RoofSegment& g = NewRoofSegment(s.RoofSegments);
    g.Length = 2000;
    g.Angle = 90;
    for (double p : {300.0, 1000.0}) GetNewLink(g.Rafters).Position = p;
  }
  Ridge& r = NewRidge(s.Ridges);
  r.FirstSegment = 1;
  r.SecondSegment = 3;
  LinkPlanSides(s.PlanSides, 3);
  LinkRoofSegments(s.RoofSegments, 3);
  s.Answered = 1;
  s.Selections[0] = 2;
  s.Numbers[1] = 900;
}

bool CreateRecordFile(const std::string& path, int size) {
  platform::DosFile f;
  std::string zeros(static_cast<std::size_t>(2 * size), '\0');
  bool ok = platform::CreateFile(f, path) == platform::IoOk && platform::WriteAt(f, 0, zeros.data(), zeros.size()) == 0;
  if (f.Handle >= 0) platform::CloseFile(f);
  return ok;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: design-seed OUTPUT\n");
    return 2;
  }
  const std::string out = argv[1];
  StartupGlobalsInit("/opt/kelvor/kelvor");
  ErrorUnitInit();
  BaseUnitInit();
  DosFilesInit();
  RecordFilesInit();
  AllowFileGrowth();
  InitStructureTable();
  const std::string design = out + ".con", box = out + ".box";
  if (!CreateRecordFile(design, DesignRecordSize) || !CreateRecordFile(box, BoxRecordSize)) {
    std::fprintf(stderr, "design-seed: cannot write beside %s\n", out.c_str());
    return 1;
  }
  BuildSeedDesign();
  try {
    platform::DosFile d, b;
    platform::OpenFile(d, design, platform::FileMode::ReadWrite);
    platform::OpenFile(b, box, platform::FileMode::ReadWrite);
    int32_t first = 0;
    WriteStructureChain(d, b, first, "SEED");
    platform::CloseFile(d);
    platform::CloseFile(b);
  } catch (const FatalExit&) {
    std::fprintf(stderr, "design-seed: the design could not be written\n");
    return 1;
  }
  std::ofstream(out, std::ios::binary) << FileText(design) << "@KVR3D@" << FileText(box);
  platform::EraseFile(design);
  platform::EraseFile(box);
  return 0;
}
