// OPTIMISATION DETAILS and the two label-details screens on the demo
// setup: the optimisation type stored by its place in its list, each other
// line on its line of the miscellaneous settings as the saved block holds
// them, the search limits refused when they do not fit; the label geometry
// refused at the first count or size that is not above 0, and the flags and
// options each on its own byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_file.h"
#include "setupscreens/label_details_setup.h"
#include "setupscreens/optimisation_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

using OptimisationLabelsTest = SetupsFixture;

// The miscellaneous block as the setup file holds it: entry k - 1 is its
// line k.
std::vector<std::string> MiscBlock() {
  SetupWriter out;
  WriteMiscSettings(out);
  return SplitLines(out.Text);
}

// Line 1 picks the batch bins from list 658 (one bin for the whole batch,
// per order item, per unit, per piece made): the fourth item stores 4 on
// misc line 4.
TEST_F(OptimisationLabelsTest, TheTypeIsStoredByItsPlaceInTheList) {
  FixedBlocks.Misc.OptimisationNumber = 1;
  PushPicked(3);
  PushF(10);
  OptimisationSetup();
  EXPECT_EQ(FixedBlocks.Misc.OptimisationNumber, 4);
  EXPECT_EQ(MiscBlock()[3], "  4");

  // A number the list has no item for is shown as itself, which is no
  // item's text: stored, it gives 0.
  FixedBlocks.Misc.OptimisationNumber = 9;
  PushF(10);
  OptimisationSetup();
  EXPECT_EQ(FixedBlocks.Misc.OptimisationNumber, 0);
}

// Lines 2 to 14 on misc lines 1, 2, 16, 8, 7, 6, 5, 3, 9, 10, 15, 11, 12.
TEST_F(OptimisationLabelsTest, EachLineIsItsMiscellaneousLine) {
  struct Case {
    int Line;
    const char* Typed;  // "Y": the box turned over from N
    int MiscLine;
    const char* Saved;
  };
  const Case cases[] = {
      {2, "1.5", 1, "      1.50"},  {3, "2.25", 2, "      2.25"}, {4, "Y", 16, "Y"},  {5, "Y", 8, "Y"},
      {6, "Y", 7, "Y"},              {7, "Y", 6, "Y"},            {8, "Y", 5, "Y"},   {9, "12", 3, "     12.00"},
      {10, "7.5", 9, "      7.50"},  {11, "250", 10, "250"},      {12, "999", 15, "999"}, {13, "Y", 11, "Y"},
      {14, "Y", 12, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    MiscSettings& m = FixedBlocks.Misc;
    m.SawCut1 = m.SawCut2 = m.OptimisationValue = m.BarOptimiserValue = 0;
    m.FillDepthLimit = m.FillLimit2 = 0;
    m.OptimisationFlags = {};
    m.OptimisationReportFlags = {};
    m.BarLengthFlag = false;
    const std::vector<std::string> before = MiscBlock();
    PushDown(c.Line - 1);
    if (std::string(c.Typed) == "Y") {
      PushChar(' ');
    } else {
      PushCtrlY();
      PushText(c.Typed);
    }
    PushF(10);
    OptimisationSetup();
    const std::vector<std::string> after = MiscBlock();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
      if (static_cast<int>(k) + 1 == c.MiscLine)
        EXPECT_EQ(after[k], c.Saved);
      else
        EXPECT_EQ(after[k], before[k]) << "misc line " << k + 1;
    }
  }
}

TEST_F(OptimisationLabelsTest, SearchLimitsMustFitSixteenBits) {
  for (int line : {11, 12}) {
    SCOPED_TRACE(line);
    PushDown(line - 1);
    PushCtrlY();
    PushText("40000");
    EXPECT_TRUE(RefusedWithNothingStored(OptimisationSetup));
  }
}

// Numbers 1, 2, 6 and 7 (labels across and down, label width and height)
// must be above 0, number 10 not negative. A refused number keeps the
// screen at its line with nothing stored: typed again there, 5 is stored
// in that place.
TEST_F(OptimisationLabelsTest, LabelGeometryIsRefusedAtItsLine) {
  struct Case {
    const char* What;
    bool (*Screen)();
    LabelPrinterRecord* Labels;
    int Line;
    const char* Typed;
    bool Refused;
  };
  MiscSettings& m = FixedBlocks.Misc;
  const Case cases[] = {
      {"profile 10 = 0", ProfileLabelSetup, &m.ProfileLabels, 10, "0", false},
      {"profile 1 = 0", ProfileLabelSetup, &m.ProfileLabels, 1, "0", true},
      {"glass 7 = -1", GlassLabelSetup, &m.GlassLabels, 7, "-1", true},
      {"glass 2 = 0", GlassLabelSetup, &m.GlassLabels, 2, "0", true},
      {"glass 10 = -2", GlassLabelSetup, &m.GlassLabels, 10, "-2", true},
      {"profile 3 = 0", ProfileLabelSetup, &m.ProfileLabels, 3, "0", false},
      {"profile 6 = 40000", ProfileLabelSetup, &m.ProfileLabels, 6, "40000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    c.Labels->Geometry = {3, 8, 4, 6, 2, 38, 21, 0, 4, 1};
    LabelPrinterRecord want = *c.Labels;
    want.Geometry[static_cast<std::size_t>(c.Line - 1)] = c.Refused ? 5 : std::stoi(c.Typed);
    int beeps = Beeps();
    PushDown(c.Line - 1);
    PushCtrlY();
    PushText(c.Typed);
    PushF(10);
    if (c.Refused) {
      PushCtrlY();
      PushText("5");
      PushF(10);
    }
    c.Screen();
    EXPECT_EQ(Beeps() - beeps, c.Refused ? 1 : 0);
    EXPECT_EQ(c.Labels->Geometry, want.Geometry);
  }
}

// Line 11 is the second flag, line 12 the first; lines 13 to 18 the six
// options in order.
TEST_F(OptimisationLabelsTest, LabelSwitchesAreTheirBytes) {
  LabelPrinterRecord& labels = FixedBlocks.Misc.GlassLabels;
  for (int line = 11; line <= 18; ++line) {
    SCOPED_TRACE(line);
    labels.Flags = {};
    labels.Options = {};
    PushDown(line - 1);
    PushChar(' ');
    PushF(10);
    GlassLabelSetup();
    std::array<bool, 2> flags{};
    std::array<bool, 6> options{};
    if (line == 11) flags[1] = true;
    if (line == 12) flags[0] = true;
    if (line >= 13) options[static_cast<std::size_t>(line - 13)] = true;
    EXPECT_EQ(labels.Flags, flags);
    EXPECT_EQ(labels.Options, options);
  }
}

}  // namespace
}  // namespace kelvor
