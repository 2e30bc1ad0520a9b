// The rafter-spacing form in its three layouts: which value each line shows,
// what a store reads back, and the first spacing that is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/roof/rafter_spacing_form.h"
#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "foundation/lists.h"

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

}  // namespace
}  // namespace kelvor
