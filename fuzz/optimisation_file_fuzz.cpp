// A damaged OPTIM.$$$ (records of any variant, torn at its end, quantities,
// lengths, angles and counted texts of any value) is read and optimised
// without a crash, a hang or a fatal error: every piece of a record that
// gives pieces is placed in exactly one bar of its group. The search is
// exponential in the worst case, which damaged lengths (pieces of no or
// negative length, which all fit) reach: inputs of more than 64 pieces are
// only read, and the search limits are kept small.
#include "calc/batch/bar_optimisation.h"
#include "calc/batch/batch_files.h"
#include "foundation/configuration.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > OptimisationRecordBytes * 64) return 0;
  fuzz::FreshProgramState();
  Env.OptimisationDirectory = fuzz::ScratchDirectory();
  fuzz::WriteInput("OPTIM.$$$", data, size);
  platform::DosFile file;
  if (platform::OpenFile(file, OptimisationFilePath(), platform::FileMode::ReadOnly) != platform::IoOk) return 0;
  std::vector<OptimisationPiece> records;
  int64_t pieces = 0;
  OptimisationRecord record;
  for (int64_t n = 0; ReadOptimisationRecord(file, n, record); ++n) {
    if (record[0] == OptimisationContentsVariant && DecodeContentsLine(record.data()).size() > 255) __builtin_trap();
    if (record[0] != OptimisationPieceVariant) continue;
    records.push_back(DecodeOptimisationPiece(record.data()));
    if (records.back().Quantity > 0) pieces += records.back().Quantity;
  }
  platform::CloseFile(file);
  if (pieces > 64) return 0;
  OptimisationSettings s;
  s.SawCut = 3;
  s.PieceAllowance = 1;
  s.BothEndsCut = true;
  s.RequestedWastage = 5;
  s.MaximumDepth = 3;
  s.MaximumTries = 3;
  OptimisedGroups groups;
  try {
    BuildOptimisedBarsFromRecords(records, groups, s, false);
  } catch (const FatalExit&) {
    __builtin_trap();
  }
  int64_t placed = 0;
  for (const OptimisedGroup& g : groups) {
    for (const OptimisedPiece& p : g.Pieces)
      if (p.BarNumber < 1 || p.CutNumber < 1) __builtin_trap();
    placed += static_cast<int64_t>(g.Pieces.size());
  }
  if (placed != pieces) __builtin_trap();
  return 0;
}
