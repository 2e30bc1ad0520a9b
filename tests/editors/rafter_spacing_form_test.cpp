// The rafter-spacing form in its three layouts: which value each line shows,
// what a store reads back, and the first spacing that is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/roof/rafter_spacing_form.h"
#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "foundation/lists.h"
#include "tests/editors/picker_support.h"

namespace kelvor {
namespace {

// Count lines of whole numbers.
FormLineList Lines(int count) {
  FormLineList lines;
  for (int i = 0; i < count; ++i) {
    FormLine& line = GetNewLink(lines);
    line.Kind = '0';
    line.Width = 8;
  }
  return lines;
}

std::vector<std::string> Texts(const FormLineList& lines) {
  std::vector<std::string> texts;
  for (const FormLine& line : lines.Nodes) texts.push_back(TrimBoth(line.Text.str()));
  return texts;
}

// Switches on, off, on; the variant length 5; lengths 101 to 114.
RafterSpacingValues Sample() {
  RafterSpacingValues v;
  v.RaftersUnderJoints = true;
  v.AutomaticDistance = false;
  v.VariantSwitch = true;
  v.VariantLength = 5;
  for (std::size_t k = 0; k < v.Lengths.size(); ++k) v.Lengths[k] = 101 + static_cast<double>(k);
  return v;
}

// The line kinds 1 to 18 leave out 4 and 5 with the facet option, 6 with
// the extra option alone, and 4 to 6 with neither: 16, 17 and 15 lines.
TEST(RafterSpacingFormTest, EachLayoutShowsItsLinesInKindOrder) {
  const std::vector<std::string> rest = {"107", "108", "109", "110", "111", "112", "113", "114"};
  struct Case {
    bool Facet, Extra;
    std::vector<std::string> Head;
  };
  const Case cases[] = {
      {true, false, {"Y", "N", "101", "102", "103", "104", "105", "106"}},
      {false, true, {"Y", "N", "101", "Y", "5", "103", "104", "105", "106"}},
      {false, false, {"Y", "N", "101", "103", "104", "105", "106"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Facet) + std::to_string(c.Extra));
    std::vector<std::string> expected = c.Head;
    expected.insert(expected.end(), rest.begin(), rest.end());
    FormLineList lines = Lines(static_cast<int>(expected.size()));
    LoadRafterSpacingForm(c.Facet, c.Extra, lines, Sample());
    EXPECT_EQ(Texts(lines), expected);
  }
}

TEST(RafterSpacingFormTest, AStoreReadsTheShownLinesBackAndKeepsTheOthers) {
  FormLineList lines = Lines(17);
  RafterSpacingValues values = Sample();
  LoadRafterSpacingForm(false, true, lines, values);
  std::vector<std::string> typed = {"N", "Y", "300", "N", "7"};
  for (int k = 0; k < 5; ++k) GetListNode(lines, k + 1)->Text = typed[static_cast<std::size_t>(k)];
  GetListNode(lines, 17)->Text = "999";
  EXPECT_EQ(StoreRafterSpacingForm(false, true, lines, values), 0);
  EXPECT_FALSE(values.RaftersUnderJoints);
  EXPECT_TRUE(values.AutomaticDistance);
  EXPECT_FALSE(values.VariantSwitch);
  EXPECT_EQ(values.VariantLength, 7);
  EXPECT_EQ(values.Lengths[0], 300);
  EXPECT_EQ(values.Lengths[1], 102);  // the middle-rafter length is not on this layout
  EXPECT_EQ(values.Lengths[13], 999);
}

TEST(RafterSpacingFormTest, AFirstSpacingAbove0AndBelow200IsRefusedAtLine3AndNothingIsRead) {
  struct Case {
    const char* Typed;
    int Bad;
  };
  const Case cases[] = {{"199.9", 3}, {"0.1", 3}, {"200", 0}, {"0", 0}, {"-5", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    FormLineList lines = Lines(16);
    RafterSpacingValues values = Sample();
    LoadRafterSpacingForm(true, false, lines, values);
    GetListNode(lines, 1)->Text = "N";
    GetListNode(lines, 3)->Text = c.Typed;
    EXPECT_EQ(StoreRafterSpacingForm(true, false, lines, values), c.Bad);
    EXPECT_EQ(values.RaftersUnderJoints, c.Bad != 0);
    EXPECT_EQ(values.Lengths[0], c.Bad ? 101 : std::stod(c.Typed));
  }
}

// A segment whose ordinary lengths are 301 to 314 and whose bell-end
// lengths are 401 to 413, with its joint switch on and its spacing off.
RoofSegment SampleSegment(bool bellEnd) {
  RoofSegment s;
  s.TopEdge = bellEnd;
  s.RaftersUnderJoints = 1;
  s.SpacedRafters = 0;
  for (std::size_t k = 0; k < s.Spacing1.size(); ++k) s.Spacing1[k] = 301 + static_cast<double>(k);
  for (std::size_t k = 0; k < s.Spacing2.size(); ++k) s.Spacing2[k] = 401 + static_cast<double>(k);
  return s;
}

// A bell-end facet's form has no middle-rafter line: its thirteen lengths
// are lines 3 and 4 to 15 (kinds 3 and 7 to 18); an ordinary facet shows its
// fourteen on lines 3 to 16. A store writes each set back to its own
// fields and leaves the other set alone.
TEST(RafterSpacingFormTest, ASegmentShowsTheLengthsOfItsKindOfFacet) {
  struct Case {
    bool BellEnd;
    int Lines;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {true, 15, {"Y", "N", "401", "402", "403", "404", "405", "406", "407", "408", "409", "410", "411", "412", "413"}},
      {false, 16,
       {"Y", "N", "301", "302", "303", "304", "305", "306", "307", "308", "309", "310", "311", "312", "313", "314"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.BellEnd);
    RoofSegment segment = SampleSegment(c.BellEnd);
    FormLineList lines = Lines(c.Lines);
    LoadSegmentSpacingForm(segment, lines);
    EXPECT_EQ(Texts(lines), c.Expected);

    GetListNode(lines, 2)->Text = "Y";
    GetListNode(lines, 4)->Text = "777";  // kind 7 on a bell-end facet, kind 6 on an ordinary one
    GetListNode(lines, c.Lines)->Text = "999";  // kind 18
    EXPECT_EQ(StoreSegmentSpacingForm(segment, lines), 0);
    EXPECT_EQ(segment.SpacedRafters, 1);
    const RoofSegment before = SampleSegment(c.BellEnd);
    if (c.BellEnd) {
      EXPECT_EQ(segment.Spacing2[1], 777);
      EXPECT_EQ(segment.Spacing2[12], 999);
      EXPECT_EQ(segment.Spacing1, before.Spacing1);
    } else {
      EXPECT_EQ(segment.Spacing1[1], 777);
      EXPECT_EQ(segment.Spacing1[13], 999);
      EXPECT_EQ(segment.Spacing2, before.Spacing2);
    }
  }
}

class SegmentSpacingDialogTest : public test::PickerTest {};

// A maximum spacing of 150 sends the operator back to it; leaving with
// escape then keeps nothing that was typed. Typed again as 250 it is
// accepted with the rest of the form.
TEST_F(SegmentSpacingDialogTest, ARefusedSpacingIsKeptOnlyOnceItIsPutRight) {
  for (bool again : {false, true}) {
    SCOPED_TRACE(again);
    test::Waits.clear();
    RoofSegment segment = SampleSegment(false);
    const RoofSegment before = SampleSegment(false);
    Keys(" ");  // line 1: rafters under joints turned off
    PressKey(test::ScanDown);
    PressKey(test::ScanDown);
    PressKey(test::ScanCtrlY);
    Keys("150");
    PressKey(test::ScanF1);  // Continue: refused, back to line 3
    Pause();
    if (again) {
      PressKey(test::ScanCtrlY);
      Keys("250");
      PressKey(test::ScanF1);
    } else {
      Keys("\x1b");
    }
    EXPECT_EQ(SegmentSpacingDialog(segment), again);
    EXPECT_EQ(test::DialogsSeen(), std::vector<int16_t>{FacetSpacingDialog});
    if (again) {
      EXPECT_EQ(segment.Spacing1[0], 250);
      EXPECT_EQ(segment.RaftersUnderJoints, 0);
    } else {
      EXPECT_EQ(segment.Spacing1, before.Spacing1);
      EXPECT_EQ(segment.RaftersUnderJoints, 1);
    }
    EXPECT_EQ(segment.Spacing2, before.Spacing2);
  }
}

}  // namespace
}  // namespace kelvor
