// The output channel, in bytes a second: a 66-line page of 132 columns
// printed 100 times to a file, every byte through the channel's byte loop
// with its look for Escape, as a long condensed report goes. A report of a
// hundred pages wants at least 2 MB a second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "drivers/output_channel.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

void BM_OutputChannelPages(benchmark::State& state) {
  test::TempDir dir;
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path);
  InitOutputChannel();
  OutputDeviceRecord printer;
  printer.Port = "BENCH.PRN";
  std::string line;
  for (int column = 0; line.size() < 132; ++column) line += static_cast<char>('A' + column % 26);
  int64_t bytes = 0;
  for (auto _ : state) {
    std::filesystem::remove("BENCH.PRN");
    OpenOutputs(printer, true, false, false);
    for (int page = 0; page < 100; ++page) {
      for (int row = 0; row < 66; ++row) OutLine(line);
      OutCodes("\x0C");
    }
    CloseOutputs();
    bytes += 100 * (66 * 134 + 1);
  }
  state.SetBytesProcessed(bytes);
  std::filesystem::current_path(before);
}

BENCHMARK(BM_OutputChannelPages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
