// The production documents in the real program on a fresh demo
// installation, LPT1 a file: the demo order 000001 of a Victorian and four
// windows found through its customer's screen, F3 on its job header, the
// works order (cutting list, the fittings in the parts list, glazing) and
// then the cost breakdown for all items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "tests/e2e/setups_keys.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

// Main menu entry 5, the jobs menu, and its first entry.
const std::string CustomerRecordsKeys = Downs(4) + "key Enter\nkey Enter\n";

// Where Text stands in Printed, every time.
std::vector<std::size_t> Places(const std::string& printed, const std::string& text) {
  std::vector<std::size_t> at;
  for (std::size_t p = printed.find(text); p != std::string::npos; p = printed.find(text, p + 1)) at.push_back(p);
  return at;
}

struct ProductionDocumentsRunTest : InstalledProgramTest {};

TEST_F(ProductionDocumentsRunTest, TheWorksOrderAndTheCostBreakdownOfTheDemoOrderArePrinted) {
  Settings.push_back("TQLPT1=" + (Top / "LPT1.OUT"));
  WriteWholeFile(Top / "LPT1.OUT", "");  // the port, there before the run as a device is
  // Her orders (F8), the first; F3 and the report list from its first entry:
  // the works order (the second), all items, the printer started; then F3
  // again from the works order: the cost breakdown five entries on. The next
  // key comes after the printing, which reads and drops a key pressed
  // meanwhile.
  MakeEventFile("DOCS", LoginAs("DEMO", "DEMO") + CustomerRecordsKeys + "type \"HOLLOWAY\"\nkey F10\nkey Enter\n" +
                            "key F8\nkey Enter\nkey F3\n" + Downs(1) + "key Enter\ntype \"A\"\ntype \"S\"\nwait 5\n" +
                            "key F3\n" + Downs(5) + "key Enter\ntype \"A\"\ntype \"S\"\nwait 5\n" +
                            "key F10\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n" + LeaveKeys);
  const ProgramRun run = Run({"/P", "DOCS"});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(ReadWholeFile(Top / "data/ERROR.LOG"), "");
  const std::string printed = ReadWholeFile(Top / "LPT1.OUT");
  for (const char* text : {"WORKS ORDER - WINDOW", "WORKS ORDER - MISCELLANEOUS", "WORKS ORDER - ROOF",
                           "CUTTING LIST", "PARTS LIST", "GLAZING", "QUESTIONS & ANSWERS",
                           "COST BREAKDOWN - WINDOW", "COST BREAKDOWN - ROOF", "COST BREAKDOWN - ITEM TOTALS"})
    EXPECT_FALSE(Places(printed, text).empty()) << text;
  // The works order comes first; the cost breakdown's last page is the
  // order's totals.
  const std::vector<std::size_t> works = Places(printed, "WORKS ORDER - "), costs = Places(printed, "COST BREAKDOWN - ");
  ASSERT_FALSE(works.empty());
  ASSERT_FALSE(costs.empty());
  EXPECT_LT(works.back(), costs.front());
  EXPECT_EQ(printed.compare(costs.back(), 34, "COST BREAKDOWN - ORDER ITEM TOTALS"), 0);
}

}  // namespace
}  // namespace kelvor
