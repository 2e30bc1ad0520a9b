// The glass order and the glass summary of the demo casement's two equal
// panes, printed to a file and read back: one merged order line against
// two summary lines, the total area worked by hand, a supplier of none of
// the glass, and the no-total-area switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/windows/window_parts.h"
#include "documents/glass_order.h"
#include "model/module_allowances.h"
#include "setupdata/fixed_blocks.h"
#include "tests/documents/document_test_support.h"
#include "tests/model/demo_casement.h"

namespace kelvor {
namespace {

using test::Columns;
using test::PrintedLines;

// The glass summary's window steps and the two no-total-area switches by
// their places in the forty report toggles.
constexpr int SummaryWindowSteps = 34, SummaryNoTotalArea = 35, OrderNoTotalArea = 36;
void SetToggle(int n, bool on) { FixedBlocks.Toggles40[static_cast<std::size_t>(n - 1)] = on; }

class GlassOrderTest : public test::DocumentTest {
 protected:
  BoxList Boxes;
  WindowSpec Descriptor;
  int32_t Supplier = 0;

  void SetUp() override {
    test::DocumentTest::SetUp();
    FixedBlocks.PaperLengths.Kinds[7].NormalWidth = 80;
    SetToggle(SummaryWindowSteps, true);
    SetToggle(SummaryNoTotalArea, false);
    SetToggle(OrderNoTotalArea, false);
    test::CalculateDemoCasement(Boxes, Descriptor);
    for (RewindBDList(); const PartsListEntry* e = CurrentBDRecord(); NextBDRecord())
      if (e->Kind == EntryGlassPane) Supplier = GetGlassSupplier(e->Glass.GlassType);
    ASSERT_GT(Supplier, 0);
  }
  void TearDown() override {
    FreeListNodes(Boxes);
    test::DocumentTest::TearDown();
  }

  // The document of Kind for the casement with Supplier: its window step,
  // then the closing call, on the printing pass.
  std::vector<std::string> Print(uint8_t kind, int32_t supplier) {
    ReportRun run;
    run.Kind = kind;
    run.GlassSupplier = supplier;
    run.PrintingPass = true;
    run.DocumentPrinted = false;
    ReportStep step = test::DemoCasementStep(Boxes, Descriptor);
    const std::string bytes = Printed([&] {
      PrintGlassOrder(run, step, true);
      ReportStep closing;
      closing.Flags = StepClosing;
      PrintGlassOrder(run, closing, true);
    });
    Printed_ = run.DocumentPrinted;
    return PrintedLines(bytes);
  }
  bool Printed_ = false;
};

// The unit lines: a number in characters 2 to 3 and sizes at 45 and 50.
std::vector<std::string> UnitLines(const std::vector<std::string>& lines) {
  std::vector<std::string> units;
  for (const std::string& l : lines)
    if (Columns(l, 2, 3).find_first_not_of(" 0123456789") == std::string::npos &&
        Columns(l, 2, 3) != "  " && Columns(l, 45, 48) == " 425" && Columns(l, 50, 53) == "1016")
      units.push_back(l);
  return units;
}

bool HasText(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(GlassOrderTest, TwoEqualPanesMakeOneOrderLineOfTwoAndTwoSummaryLines) {
  const std::vector<std::string> order = Print(ReportGlassOrder, Supplier);
  EXPECT_TRUE(Printed_);
  const std::vector<std::string> ordered = UnitLines(order);
  ASSERT_EQ(ordered.size(), 1u);
  EXPECT_EQ(Columns(ordered[0], 2, 3), " 1");
  EXPECT_EQ(Columns(ordered[0], 41, 43), "  2");
  EXPECT_TRUE(HasText(order, "INVOICE ADDRESS :"));
  EXPECT_TRUE(HasText(order, "DELIVERY ADDRESS :"));
  // 2 x 425 x 1016 mm = 2 x 0.4318 m2 = 0.8636, to three decimals.
  EXPECT_TRUE(HasText(order, "TOTAL AREA :    0.864m2"));

  const std::vector<std::string> summary = UnitLines(Print(ReportGlassSummary, Supplier));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(Columns(summary[0], 2, 3), " 1");
  EXPECT_EQ(Columns(summary[1], 2, 3), " 2");
  for (const std::string& l : summary) EXPECT_EQ(Columns(l, 41, 43), "  1");
}

TEST_F(GlassOrderTest, ASupplierOfNoneOfTheGlassPrintsNothingAtAll) {
  const std::vector<std::string> lines = Print(ReportGlassOrder, Supplier + 1);
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(Printed_);
}

TEST_F(GlassOrderTest, TheNoTotalAreaSwitchEndsTheDocumentAtTheTableBottom) {
  for (auto [kind, toggle] : {std::pair{ReportGlassOrder, OrderNoTotalArea}, std::pair{ReportGlassSummary, SummaryNoTotalArea}}) {
    SetToggle(toggle, true);
    const std::vector<std::string> lines = Print(kind, Supplier);
    EXPECT_FALSE(HasText(lines, "TOTAL AREA")) << int(kind);
    // The last unit line is followed by the table's bottom with its
    // junctions, then only the page's empty box sides.
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
      return Columns(l, 45, 48) == " 425";
    });
    ASSERT_NE(last, lines.rend());
    const std::string& bottom = *(last.base());
    EXPECT_EQ(bottom[0], '\xC8');
    EXPECT_EQ(bottom[3], '\xCF');
    SetToggle(toggle, false);
  }
}

// The summary's caption of a structure's roof step over segment 3: "ROOF
// SEGMENT 3", or "ROOF" when the roof is described by its segments alone.
TEST_F(GlassOrderTest, ARoofStepIsCaptionedByItsSegmentUnlessTheRoofIsInRoofMode) {
  SetToggle(34, true);  // the summary's roof steps (toggle 9.8)
  for (const bool roofMode : {false, true}) {
    CurrentStructure().RoofMode = roofMode;
    ReportRun run;
    run.Kind = ReportGlassSummary;
    run.GlassSupplier = Supplier;
    run.PrintingPass = true;
    run.ItemStyleName = "VICTORIAN";
    ReportStep step = test::DemoCasementStep(Boxes, Descriptor);
    step.Flags = StepFirst | StepRoof;
    step.Side = 3;
    const std::vector<std::string> lines = PrintedLines(Printed([&] { PrintGlassOrder(run, step, true); }));
    EXPECT_EQ(HasText(lines, "ROOF SEGMENT 3"), !roofMode) << roofMode;
    // The caption's line between the box's sides.
    const auto roofLine = [](const std::string& l) {
      const std::size_t a = l.find_first_not_of(" \xB3\xBA"), b = l.find_last_not_of(" \xB3\xBA");
      return a != std::string::npos && l.substr(a, b - a + 1).rfind("ROOF", 0) == 0;
    };
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), roofLine), 1) << roofMode;
    EXPECT_EQ(HasText(lines, roofMode ? "ROOF" : "ROOF SEGMENT 3"), true);
  }
  CurrentStructure().RoofMode = 0;
}

// The casement's first unit made a right-angled triangle of 425 by 1016 mm
// (hypotenuse 1101.3 mm, angles 90, 67.3 and 22.7): on the glass summary,
// through the 9-pin printer and read back by its decoder, its line reads
// "SEE BELOW" and the outline strip under it is drawn in dots between box
// sides with the separator at column 4.
TEST_F(GlassOrderTest, AShapedUnitPrintsSeeBelowAndItsOutlineStrip) {
  for (RewindBDList(); PartsListEntry* e = CurrentBDRecord(); NextBDRecord())
    if (e->Kind == EntryGlassPane && e->Glass.Present == 1) {
      e->ShapeCode = 3;
      e->Glass.ShapeClass = 2;
      e->Glass.Sides = {425, 1016, 1101.3, 0, 0, 0};
      e->Glass.Angles = {90, 67.3, 22.7, 0, 0, 0};
      RewriteBDRecord();
      break;
    }
  const test::PrintedPage page = PrintedOnPrinter(ReportGlassSummary, [&] {
    ReportRun run;
    run.Kind = ReportGlassSummary;
    run.GlassSupplier = Supplier;
    run.PrintingPass = true;
    ReportStep step = test::DemoCasementStep(Boxes, Descriptor);
    PrintGlassOrder(run, step, true);
    ReportStep closing;
    closing.Flags = StepClosing;
    PrintGlassOrder(run, closing, true);
  });

  int seeBelow = -1;
  for (const auto& [n, text] : page.Lines)
    if (text.find("SEE BELOW") != std::string::npos) {
      EXPECT_EQ(seeBelow, -1) << "one shaped unit, one line";
      seeBelow = n;
      EXPECT_EQ(Columns(text, 2, 3), " 1");
    }
  ASSERT_GE(seeBelow, 0);
  // The rectangular second unit keeps its sizes on a line of its own.
  std::vector<std::string> texts;
  for (const auto& [n, text] : page.Lines) texts.push_back(text);
  ASSERT_EQ(UnitLines(texts).size(), 1u);
  EXPECT_EQ(Columns(UnitLines(texts)[0], 2, 3), " 2");
  // The strip: the line under the unit's line has the box sides and the
  // separator, and dots start below the unit's line (a text line is 12
  // dot rows at 72 to the inch).
  const std::string& under = page.Lines.at(seeBelow + 1);
  EXPECT_EQ(under[0], '\xBA');
  EXPECT_EQ(under[3], '\xB3');
  ASSERT_FALSE(page.Dots.empty());
  int top = 1 << 30;
  for (const auto& [column, row] : page.Dots) top = std::min(top, row);
  EXPECT_GE(top, (seeBelow + 1) * 12);
  EXPECT_LT(top, (seeBelow + 8) * 12);
}

}  // namespace
}  // namespace kelvor
