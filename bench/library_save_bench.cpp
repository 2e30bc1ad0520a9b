// Saves through the record files' journal, in saves a second, with the
// syncs that make them survive a power loss and without them (TQSYNC=off):
// a conservatory of four sides with two windowed modules each saved again
// and again over its old chain in a design library of 50 designs, and a
// style of three lights saved over itself with its price list of 10 widths
// by 5 heights. Each save is one change: its old records to the journal,
// the journal synced and sealed, the records written, the files synced,
// the journal emptied.
#include <benchmark/benchmark.h>

#include <string>

#include "editors/styles/style_price_lists.h"
#include "foundation/group_journal.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

// The syncs as the benchmark's argument says (1 on, 0 off), and back.
struct SyncsFor {
  bool Old = Journals.Sync;
  explicit SyncsFor(const benchmark::State& state) { Journals.Sync = state.range(0) != 0; }
  ~SyncsFor() { Journals.Sync = Old; }
};

void Rate(benchmark::State& state, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DesignSave(benchmark::State& state) {
  test::TempDir dir;
  test::StartDesignLibrary(dir);
  const test::DesignSize size{.Sides = 4, .Segments = 4, .ModulesPerSide = 2};
  for (int i = 0; i < 50; ++i) {
    test::BuildDesign(size, i);
    SaveConsDesign("DESIGN" + std::to_string(i), false);
  }
  test::BuildDesign(size, 99);
  SyncsFor syncs(state);
  for (auto _ : state) {
    if (SaveConsDesign("DESIGN25", false) != DesignSaveResult::Saved) state.SkipWithError("not saved");
  }
  Rate(state, "saves_per_second");
  DesignLibraryInit();
  InitStructureTable();
}

void BM_StyleSave(benchmark::State& state) {
  test::TempDir dir;
  test::StartStyleLibrary(dir);
  BoxList design;
  test::LightsDesign(design, 3);
  WindowSpec descriptor;
  descriptor.SystemChoice = 1;
  PriceGrid grid;
  grid.LastRow = 10;
  grid.LastColumn = 5;
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 5; ++c) grid.Cells[r][c].Value = 100 * r + c;
  SyncsFor syncs(state);
  for (auto _ : state) {
    if (!WriteStyle("SASH3", design) || !WritePriceGrid("SASH3", grid, descriptor)) state.SkipWithError("not saved");
  }
  Rate(state, "style_saves_per_second");
  StyleLibraryInit();
  FreeListNodes(design);
}

BENCHMARK(BM_DesignSave)->ArgName("sync")->Arg(1)->Arg(0)->UseRealTime();
BENCHMARK(BM_StyleSave)->ArgName("sync")->Arg(1)->Arg(0)->UseRealTime();

}  // namespace
}  // namespace kelvor
