// A damaged shape file is refused with a reason or builds a structure whose
// passes run, never a crash, a read past its end or a hang: the input is the
// file, read under the keys of the demo shapes, for a new structure and for
// one read back.
#include <array>

#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"
#include "model/plan_passes.h"
#include "model/ridges.h"
#include "model/roof_classification.h"
#include "model/roof_heights.h"
#include "model/shape_file.h"
#include "model/structure_lists.h"

using namespace kelvor;

namespace {

// The passes of a new structure's set-up, in their order.
void RunPasses() {
  bool failed = false;
  UpdatePlanSides();
  UpdateRoofSegments();
  RebuildRidges(true, failed);
  UpdateRidges();
  CalcAllEaveHeights();
  ClassifyRoofSegments();
  CRBHeight();
  UpdateAllSegments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > ShapeRecordSize * 1024) return 0;
  fuzz::FreshProgramState();
  RecordFilesInit();
  MathsInit();
  InitStructureTable();
  ShapeFileInit();
  ShapeFiles.Directory = fuzz::ScratchDirectory();
  fuzz::WriteInput("KELVOR.SHP", data, size);
  const std::array<std::array<int16_t, 6>, 6> keys = {{
      {1, 0, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0}, {2, 5, 0, 0, 0, 0},
      {3, 0, 0, 0, 0, 0}, {4, 2, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0},
  }};
  for (const auto& k : keys) {
    try {
      FreeStructure();
      Structure& s = CurrentStructure();
      s.ShapeNumber = k[0];
      s.FoundShapeKey = MakeShapeKey(k[0], {k[1], k[2], k[3], k[4], k[5]});
      s.EnteredShapeKey = s.FoundShapeKey;
      s.RoofSystemNumber = k[0] > 0 ? 1 : 0;
      s.RightToLeft = k[0] == 3;
      if (!SetupPlanAndRoofFromShape()) continue;
      RunPasses();
      SetupExistingPlanAndRoofFromShapes();
    } catch (const FatalExit&) {
    }
  }
  InitStructureTable();
  return 0;
}
