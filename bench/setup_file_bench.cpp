// Loading and saving a large setup file, in megabytes of setup file a second.
//
// The file is the demo setup scaled up: every record of every table, with its
// name and item links, repeated until the file holds at least 5 MB. The load
// is what start-up and every change of setup file pay: the lines read from
// the disk and every section read into the tables. The save writes the whole
// file to the disk as the setup menu does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"

namespace kelvor {
namespace {

constexpr std::size_t LeastFileBytes = 5 * 1000 * 1000;

void StartSetupUnits() {
  platform::SetHeapBudget(-1);
  SetupFileInit();
  SetupTablesInit();
  TextListsInit();
  FixedBlocksInit();
}

void LoadLines(std::vector<std::string> lines) {
  StartSetupUnits();
  SetupReader in;
  in.Lines = std::move(lines);
  LoadSetupLines(in);
}

// Repeats every record of the table and its name Times times over.
void RepeatTable(SetupTable<SetupRecord>& table, PickList* names, int times) {
  CopyBlock2LL(table);
  std::vector<const SetupRecord*> records;
  for (const SetupRecord& rec : table.Nodes.Nodes) records.push_back(&rec);
  std::vector<PickListNode> nodes;
  if (names)
    for (const PickListNode& node : names->Nodes) nodes.push_back(node);
  for (int t = 1; t < times; ++t) {
    for (const SetupRecord* rec : records) GetNewLink(table.Nodes) = CopySetupRecord(*rec);
    for (const PickListNode& node : nodes) {
      int32_t n = CountListNodes(*names) + 1;
      AddPickItem(node.Text ? *node.Text : node.Name.str(), *names, n, !node.Text);
      names->Nodes.back().Name = node.Name;
    }
  }
  CopyLL2Block(table);
}

// The demo setup with every table Times times as long, as the lines of its file.
std::vector<std::string> ScaledSetup(int times) {
  std::vector<std::string> demo;
  platform::ReadTextLines(std::string(KELVOR_SOURCE_DIR) + "/data/demo/KVRUTILS.DFT", demo);
  LoadLines(demo);
  SetupNameLists& n = SetupTables.Names;
  SetupTablesState& t = SetupTables;
  struct Named {
    SetupTable<SetupRecord>* Table;
    PickList* Names;
  };
  const std::vector<Named> tables = {
      {&t.StockItems, nullptr}, {&t.Extrusions, &n.Extrusions}, {&t.Furniture, &n.Furniture},
      {&t.Hinges, &n.Hinges},   {&t.Openers, &n.Openers},       {&t.Sills, &n.Sills},
      {&t.Beads, &n.Beads},     {&t.Gaskets, &n.Gaskets},       {&t.PLSystems, &n.PLSystems},
      {&t.Rafters, &n.Rafters}, {&t.RoofSystems, &n.RoofSystems}};
  for (const Named& table : tables) RepeatTable(*table.Table, table.Names, times);
  t.StockItemCount = CountTableRecords(t.StockItems);
  t.PLSystemCount = CountTableRecords(t.PLSystems);
  SetupWriter out;
  WriteSetupLines(out);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < out.Text.size();) {
    std::size_t end = out.Text.find("\r\n", start);
    lines.push_back(out.Text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::size_t TextBytes(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size() + 2;
  return bytes;
}

// The scaled setup, written once to a scratch file.
const std::string& ScaledSetupFile() {
  static const std::string path = [] {
    int times = 1;
    std::vector<std::string> lines = ScaledSetup(times);
    while (TextBytes(lines) < LeastFileBytes) {
      times = static_cast<int>(times * (LeastFileBytes * 1.1 / static_cast<double>(TextBytes(lines)))) + 1;
      lines = ScaledSetup(times);
    }
    std::string file = (std::filesystem::temp_directory_path() / "kelvor-bench-setup.dft").string();
    SetupWriter out;
    for (const std::string& line : lines) WriteSetupLine(out, line);
    platform::DosFile f;
    platform::CreateFile(f, file);
    platform::WriteAt(f, 0, out.Text.data(), out.Text.size());
    platform::CloseFile(f);
    return file;
  }();
  return path;
}

void BM_LoadSetupFile(benchmark::State& state) {
  const std::string& path = ScaledSetupFile();
  int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    std::vector<std::string> lines;
    platform::ReadTextLines(path, lines);
    LoadLines(std::move(lines));
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["stock_items"] = SetupTables.StockItemCount;
}

void BM_SaveSetupFile(benchmark::State& state) {
  const std::string& path = ScaledSetupFile();
  std::vector<std::string> lines;
  platform::ReadTextLines(path, lines);
  LoadLines(std::move(lines));
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvor-bench-save";
  std::filesystem::create_directories(dir);
  Env.SetupDirectory = dir.string() + "/";
  int64_t bytes = 0;
  for (auto _ : state) {
    SaveSetupFile();
    bytes = static_cast<int64_t>(std::filesystem::file_size(dir / SetupFileName));
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_LoadSetupFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSetupFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
