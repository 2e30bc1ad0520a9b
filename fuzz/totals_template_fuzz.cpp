// The totals block printed beside a damaged template file: whatever the
// file holds (no line ends, binary bytes, long lines, a lone ^Z), the block
// takes its fifteen lines at the foot of the page, every one of them the
// page's width, the template cut to its box, never a crash or a read past
// its end. The input is the template, QUOTET.DFT of the setup directory.
#include <fstream>
#include <iterator>
#include <string>

#include "calc/structure/order_totals.h"
#include "documents/report_options.h"
#include "documents/totals_block.h"
#include "drivers/output_channel.h"
#include "fuzz/fuzz_support.h"
#include "jobs/job_store.h"
#include "setupdata/fixed_blocks.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 1 << 20) return 0;
  fuzz::FreshProgramState();
  Env.SetupDirectory = fuzz::ScratchDirectory();
  // The block goes to the mirror copy of the scratch directory alone, so
  // that the process keeps its working directory.
  Env.PersonalDirectory = fuzz::ScratchDirectory();
  fuzz::WriteInput("QUOTET.DFT", data, size);

  // The job store's hand-worked order: windows 1200.00, extras 120.00, 5 %
  // off, carriage 25.00, VAT at 20 %.
  JobStoreInit();
  FixedBlocksInit();
  FixedBlocks.Company.TaxRate = 20;
  JobStore.HasExtras = true;
  JobStore.Order.DiscountPercent = 5;
  JobStore.Order.Carriage = 25;
  OrderGoods = OrderGoodsTotals{};
  OrderGoods.Windows = 1200;
  OrderGoods.Extras = 120;
  OrderGoods.Goods = 1320;
  ItemTypeRow& totals = OrderTotalsRecord();
  totals[OrderNet] = 1254;
  totals[OrderWithCarriage] = 1279;
  totals[OrderGross] = 1534.8;

  InitOutputChannel();
  InitReportOptions();
  OpenOutputs(OutputDeviceRecord{}, false, true, false);
  if (!Channel.OutputOn) __builtin_trap();
  Channel.LineWidth = 80;
  Channel.PageLines = 66;
  int row = 1;
  TotalsBlock(ReportOptions.InnerLineStyle, "QUOTET.DFT", row);
  CloseOutputs();
  if (row != 65) __builtin_trap();

  std::ifstream in(OutputCopyPath(MirrorFileName), std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 49 empty lines, then the block's fifteen of 80 characters each.
  std::size_t start = 0;
  for (int line = 1; line <= 64; ++line) {
    const std::size_t end = out.find("\r\n", start);
    if (end == std::string::npos) __builtin_trap();
    if (end - start != (line < 50 ? 0u : 80u)) __builtin_trap();
    start = end + 2;
  }
  if (start != out.size()) __builtin_trap();
  return 0;
}
