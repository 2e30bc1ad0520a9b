// The page raster, in pages a second: a 66-line page of the Epson LQ 24 pin
// printed to a file, 33 of its lines beside a picture as wide as the screen
// (15 to 624, 330 rows of a hatched drawing in colour 0 on colour 15, copied
// from the screen in 33 bands of 10 rows), then the rest of the page as
// text. The target is 50 pages a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "drivers/output_channel.h"
#include "drivers/output_jobs.h"
#include "drivers/page_buffers.h"
#include "drivers/printers/printer_drivers.h"
#include "drivers/raster_bands.h"
#include "platform/graphics.h"
#include "setupdata/fixed_blocks.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

void BM_PageRaster(benchmark::State& state) {
  test::TempDir dir;
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path);
  platform::InitGraphics();
  InitOutputChannel();
  InitPrinterDrivers();
  FixedBlocksInit();
  FixedBlocks.PaperLengths.Kinds[0] = {66, 80, 132};
  FixedBlocks.PaperLengths.PageBufferSize = 66;
  FixedBlocks.Devices.Printer.Port = "BENCH.PRN";
  FixedBlocks.Devices.Printer.DriverNumber = 3;

  const int left = 15, top = 10, right = 624, bottom = 339;
  platform::SetActivePage(1);
  platform::SetFillStyle(platform::FillStyle::Solid, 15);
  platform::Bar(left, top, right, bottom);
  platform::SetColour(0);
  platform::Rectangle(left, top, right, bottom);
  for (int x = left; x < right; x += 12) platform::Line(x, top, std::min(x + 330, right), bottom);

  PageBuffer page;
  bool failed = false;
  NewPageBuffer(page, failed);
  for (int n = 1; n <= 66; ++n) page.Lines[static_cast<std::size_t>(n - 1)] = "TEXT OF LINE " + std::to_string(n);
  int64_t pages = 0;
  for (auto _ : state) {
    std::filesystem::remove("BENCH.PRN");
    StartReport(1, false, failed);
    NewBandBuffer(Channel.Metrics.PageRasterWidth, failed);
    RasterPicture& p = RasterBands.Picture;
    p = RasterPicture{};
    p.Left = left;
    p.Top = top;
    p.Right = right;
    p.Bottom = bottom;
    p.Page = &page;
    p.PictureOn = true;
    CurrentPrinter().PrinterPageRaster();
    for (int n = p.LinesPrinted + 1; n <= 66; ++n) OutLine(page.Lines[static_cast<std::size_t>(n - 1)]);
    OutCodes("\x0C");
    EndPrinter();
    FreeBandBuffer();
    ++pages;
  }
  state.counters["pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  platform::SetActivePage(0);
  std::filesystem::current_path(before);
}

BENCHMARK(BM_PageRaster)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor
