// REPORT PAPER LENGTHS on the demo setup: the first screen edits kinds 1 to
// 10 and the second kinds 11 to 22, three lines a kind; a condensed width
// narrower than the normal one keeps the screen at its line with the values
// stored; a negative length is refused with nothing stored;
// and a raised page length sizes the next page buffer at once.
#include <gtest/gtest.h>

#include <string>

#include "drivers/page_buffers.h"
#include "setupdata/fixed_blocks.h"
#include "setupscreens/paper_lengths_setup.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

using PaperLengthsTest = SetupsFixture;

ReportPaperLengths::Kind& Kind(int k) { return FixedBlocks.PaperLengths.Kinds[static_cast<std::size_t>(k - 1)]; }

// Types Text on line Line (from 1) and leaves with F10 (the width typed
// keeps every condensed width at least the normal one).
void TypeOnLine(bool (*screen)(), int line, const std::string& text) {
  PushDown(line - 1);
  PushCtrlY();
  PushText(text);
  PushF(10);
  screen();
}

TEST_F(PaperLengthsTest, EachScreenStartsAtItsFirstKind) {
  struct Case {
    const char* What;
    bool (*Screen)();
    int Line;
    int Kind;
    int32_t ReportPaperLengths::Kind::*Value;
  };
  // Three lines a kind: line 3k - 2 is the page, 3k - 1 the normal width,
  // 3k the condensed width of the k-th kind shown.
  const Case cases[] = {
      {"first screen, line 1: kind 1 page", PaperLengthsSetup1, 1, 1, &ReportPaperLengths::Kind::PageLength},
      {"first screen, line 20: kind 7 normal", PaperLengthsSetup1, 20, 7, &ReportPaperLengths::Kind::NormalWidth},
      {"second screen, line 1: kind 11 page", PaperLengthsSetup2, 1, 11, &ReportPaperLengths::Kind::PageLength},
      {"second screen, line 36: kind 22 condensed", PaperLengthsSetup2, 36, 22,
       &ReportPaperLengths::Kind::CondensedWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    for (ReportPaperLengths::Kind& k : FixedBlocks.PaperLengths.Kinds) k = {66, 80, 137};
    TypeOnLine(c.Screen, c.Line, "100");
    for (int k = 1; k <= ReportKindCount; ++k) {
      ReportPaperLengths::Kind want{66, 80, 137};
      if (k == c.Kind) want.*c.Value = 100;
      EXPECT_EQ(Kind(k).PageLength, want.PageLength) << k;
      EXPECT_EQ(Kind(k).NormalWidth, want.NormalWidth) << k;
      EXPECT_EQ(Kind(k).CondensedWidth, want.CondensedWidth) << k;
    }
  }
}

// Kind 2 (lines 4 to 6): normal 80, condensed typed 60 is stored but the
// screen stays at line 6; typed 80 there, F10 leaves.
TEST_F(PaperLengthsTest, ANarrowCondensedWidthIsStoredButKeepsTheScreen) {
  Kind(2) = {66, 80, 137};
  int beeps = Beeps();
  PushDown(5);
  PushCtrlY();
  PushText("60");
  PushF(10);  // refused at line 6, stored
  PushNote();
  PushCtrlY();
  PushText("80");
  PushF(10);
  Setups.Screen = [] { PaperLengthsSetup1(); };
  Setups.OnNote = [] {
    EXPECT_EQ(Kind(2).CondensedWidth, 60);
    return true;
  };
  RunTestScreen();
  EXPECT_EQ(Beeps() - beeps, 1);
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_EQ(Kind(2).CondensedWidth, 80);
}

TEST_F(PaperLengthsTest, ANegativeLengthIsRefusedWithNothingStored) {
  for (const char* typed : {"-1", "-80"}) {
    SCOPED_TRACE(typed);
    PushCtrlY();
    PushText("70");  // line 1, would be stored but for line 2
    PushDown();
    PushCtrlY();
    PushText(typed);
    EXPECT_TRUE(RefusedWithNothingStored(PaperLengthsSetup2));
  }
}

// The page buffer is sized by the longest page: raised here above every
// other, the next buffer of the same run has that many lines.
TEST_F(PaperLengthsTest, ALongerPageSizesThePageBufferAtOnce) {
  int32_t longest = 0;
  for (const ReportPaperLengths::Kind& k : FixedBlocks.PaperLengths.Kinds) longest = std::max(longest, k.PageLength);
  ASSERT_EQ(FixedBlocks.PaperLengths.PageBufferSize, longest);
  const int32_t raised = longest + 30;
  TypeOnLine(PaperLengthsSetup2, 4, std::to_string(raised));  // kind 12's page
  EXPECT_EQ(Kind(12).PageLength, raised);
  PageBuffer buffer;
  bool failed = true;
  NewPageBuffer(buffer, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(buffer.Lines.size(), static_cast<std::size_t>(raised));
  FreePageBuffer(buffer);
}

}  // namespace
}  // namespace kelvor
