// Template fields: lines expanded for the customer ANNE MARSH directly, by
// collecting and replaying, with the running money amount; the codes of a
// cut piece of a demo bar item and of a glass pane; the roof system's
// question script; what a field that cannot be read gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/template_fields.h"
#include "model/design_library.h"
#include "model/structure_lists.h"
#include "model/structure_setup.h"
#include "setupdata/roof_scripts.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "tests/documents/document_test_support.h"

namespace kelvor {
namespace {

class TemplateFieldsTest : public test::DocumentTest {
 protected:
  LabelDataRecord Data;
  PartsListEntry Zeroed;  // the entry the works order expands its comments for

  void SetUp() override {
    test::DocumentTest::SetUp();
    JobStore.Header.FirstName = "ANNE";
    JobStore.Header.Surname = "MARSH";
    JobStore.Order.QuoteNo = "000042";
    Data.StepNumber = 5;
  }

  std::string Direct(const std::string& line, const PartsListEntry* entry, bool* found = nullptr) {
    std::string out;
    int32_t counter = 0;
    bool f = false;
    ExpandTemplateLine(Data, entry, 1, out, line, FieldDirect, counter, f);
    if (found) *found = f;
    return out;
  }

  std::string Field(const PartsListEntry* entry, int32_t code, int32_t multiplier = 1) {
    std::string value = "untouched";
    FormatField(Data, entry, multiplier, code, value);
    return value;
  }
};

TEST_F(TemplateFieldsTest, FieldsAreReplacedAtTheirColumnsCutToTheirWidths) {
  bool found = false;
  EXPECT_EQ(Direct("TO: <229 0>", &Zeroed, &found), "TO: ANNE MARSH");
  EXPECT_TRUE(found);
  // A width cuts the value; without one it is taken whole; a shorter value
  // leaves the field's blanks.
  EXPECT_EQ(Direct("<118 3>|<118>|<118 12>|", &Zeroed), "MAR    |MARSH|MARSH   |");
  // A first name missing: the surname alone.
  JobStore.Header.FirstName = "";
  EXPECT_EQ(Direct("<229 0>", &Zeroed), "MARSH  ");
  // "122,8" is no number: code 0, the step number in three characters.
  EXPECT_EQ(Direct("STEP<122,8>.", &Zeroed), "STEP  5    .");
  // A line without a complete field is copied whole; a "<" without its ">"
  // blanks the rest of the line; a ">" alone stays.
  EXPECT_EQ(Direct("NO FIELDS > HERE", &Zeroed, &found), "NO FIELDS > HERE");
  EXPECT_FALSE(found);
  EXPECT_EQ(Direct("OPEN <118 3", &Zeroed, &found), "OPEN       ");
  EXPECT_FALSE(found);
}

TEST_F(TemplateFieldsTest, DirectModeWithoutAnEntryLeavesTheFieldsBlank) {
  int32_t counter = 7;
  bool found = false;
  std::string out;
  ExpandTemplateLine(Data, nullptr, 1, out, "A<118 0>B<0 3>C", FieldDirect, counter, found);
  EXPECT_EQ(out, "A       B     C");
  EXPECT_TRUE(found);
  EXPECT_EQ(counter, 7);
  // With the entry each placed field counts.
  ExpandTemplateLine(Data, &Zeroed, 1, out, "A<118 0>B<0 3>C", FieldDirect, counter, found);
  EXPECT_EQ(out, "AMARSH  B  5  C");
  EXPECT_EQ(counter, 9);
}

TEST_F(TemplateFieldsTest, CollectedValuesComeBackInTheirOrder) {
  int32_t counter = 1;
  bool found = false;
  std::string out;
  ExpandTemplateLine(Data, &Zeroed, 1, out, "<119 0> <118 0> <0 3>", FieldCollect, counter, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(counter, 4);
  ASSERT_EQ(CountListNodes(TemplateFields.FieldValueList), 3);
  // The customer changes; the replayed line shows what was collected.
  JobStore.Header.FirstName = "JOHN";
  JobStore.Header.Surname = "SMITH";
  counter = 1;
  Data.StepNumber = 9;
  ExpandTemplateLine(Data, nullptr, 1, out, "[<1 0>][<1 0>][<1 0>][<1 0>]", FieldReplay, counter, found);
  EXPECT_EQ(out, "[ANNE ][MARSH][  5  ][     ]");
  EXPECT_EQ(counter, 5);
  // The label counters are placed directly whatever the mode.
  Data.LabelNumber = 12;
  counter = 1;
  ExpandTemplateLine(Data, &Zeroed, 1, out, "<25 0>", FieldReplay, counter, found);
  EXPECT_EQ(out, "  12  ");
}

// 215 clears the running amount; 217 adds the extras, 220 the carriage, 218
// the VAT on what has been added; 219 shows the amount.
TEST_F(TemplateFieldsTest, TheMoneyFieldsRunUpTheirAmount) {
  FixedBlocks.Company.TaxRate = 20;
  JobStore.HasExtras = true;
  JobStore.Extras.Quantity[0] = 3;
  JobStore.Extras.UnitPrice[0] = 40.00;
  JobStore.Order.Carriage = 25.00;
  TemplateFields.FieldAccumulator = 999;
  int32_t counter = 1;
  bool found = false;
  std::string out;
  ExpandTemplateLine(Data, nullptr, 1, out, "<215 0><217 0><220 0><219 0><218 0><219 0>", FieldCollect, counter,
                     found);
  std::vector<std::string> values;
  for (const PickListNode& node : TemplateFields.FieldValueList.Nodes) values.push_back(node.Text.value_or("?"));
  // 120.00; 120 + 25 = 145.00; VAT 145 x 20 / 100 = 29.00; 145 + 29 = 174.00.
  EXPECT_EQ(values, (std::vector<std::string>{"", "   120.00", "    25.00", "   145.00", "    29.00", "   174.00"}));
  // The order's discount: 5 % of 174.00 off, -8.70, leaving 165.30.
  JobStore.Order.DiscountPercent = 5;
  EXPECT_EQ(Field(nullptr, 480), "5.0% DISCOUNT");
  EXPECT_EQ(Field(nullptr, 481), "    -8.70");
  EXPECT_EQ(Field(nullptr, 219), "   165.30");
  JobStore.Order.DiscountPercent = 0;
  EXPECT_EQ(Field(nullptr, 480), "");
  EXPECT_EQ(Field(nullptr, 481), "");
  EXPECT_EQ(Field(nullptr, 482), "0.0% DISCOUNT");
  EXPECT_EQ(Field(nullptr, 219), "   165.30");
}

// A cut piece of the demo's first bar item (given item number 14 here), and
// a glass pane: each code's value as its format gives it.
TEST_F(TemplateFieldsTest, TheCodesOfACutPieceAndOfAGlassPane) {
  SetupRecord& bar = *TableRecord(SetupTables.StockItems, 1);
  ASSERT_TRUE(GetFlagField(bar, StockItemRec::F8));
  PartsListEntry piece;
  piece.Kind = EntryStockItem;
  piece.StockItem = 1;
  piece.Quantity = 3;
  piece.Component = 12;       // position 12
  piece.FlagByte = 3;         // end type L
  piece.Stock.Reference = 1;  // a width piece
  piece.Stock.CutLength = 1234.4;
  piece.Stock.EndAngle1 = 67.5;
  piece.Stock.Extra1 = 22.5;  // byte 121
  piece.Stock.Extra2 = 45;    // byte 127
  piece.Stock.EndCode1 = 2;   // M
  piece.Stock.Size1 = 600;
  piece.Stock.Size2 = 900;
  piece.Stock.Note = "DRAIN SLOTS";
  piece.WastageQuantity = 88.2;  // byte 45
  piece.HoleBlockCount = 1;
  piece.Holes[0].Count = 3;
  piece.Holes[0].Values = {150, 400, 400};
  const std::string code = GetTextField(bar, StockItemRec::C2);
  struct Case {
    int32_t Code;
    std::string Value;
  };
  const Case cases[] = {
      {9, "  6"},          // 2 x 3 pieces
      {186, "    6"},      // the same in 5
      {10, "1234"},        // cut length 4.0
      {100, "1234"},       // 0.0
      {103, "   1234"},    // 7.0
      {108, "1234w"},      // 0.0 and the width mark
      {112, "   1234w"},   // 7.0 and the mark
      {151, "12L"},        // position 12, end L
      {12, "  88"},        // the cost of byte 45, 4.0
      {31, "22.5"},        // an odd angle, 4.1
      {32, "23"},          // 2.0
      {34, ""},            // 45 degrees is not odd
      {138, "67.5"},       // the first end's angle
      {1, "M"},            // end cut 2
      {2, ""},             // none
      {28, "DRAIN SLOTS"},
      {185, " 600 x  900"},
      {189, " 7406"},      // 2 x 3 x 1234.4
      {181, "L/H 150 400 400"},
      {182, "L/H 150 550 950"},
      {183, ""},           // no right-hand holes
      {167, code},
      {24, "  17"},        // the piece number
      {162, "CASEMENT"},   // the step's style
      {147, ""},           // a glass code on a stock item
      {500, ""},           // no such code
  };
  Data.PieceNumber = 17;
  Data.StyleName = "CASEMENT";
  for (const Case& c : cases) EXPECT_EQ(Field(&piece, c.Code, 2), c.Value) << "code " << c.Code;
  // Without an entry the entry's codes give nothing.
  EXPECT_EQ(Field(nullptr, 10), "");
  EXPECT_EQ(Field(nullptr, 9), "");

  // An item not measured by length keeps only its code, description, sizes
  // and totals.
  SetFlagField(bar, StockItemRec::F8, false);
  EXPECT_EQ(Field(&piece, 10, 2), "");
  EXPECT_EQ(Field(&piece, 181, 2), "");
  EXPECT_EQ(Field(&piece, 189, 2), "    6");
  EXPECT_EQ(Field(&piece, 167, 2), code);

  // A glass pane: names from the setup lists, blank for 0, "ERROR" for an
  // item the list has not; its sides and angles.
  PartsListEntry pane;
  pane.Kind = EntryGlassPane;
  pane.ShapeCode = 4;
  pane.Glass.Words = {1, 1, 0, 99, 0, 0, 0};  // unit type; types 86 and 90
  pane.Glass.Sides = {800, 600, 790, 610, 0, 0};
  pane.Glass.Angles = {90, 88.5, 91.5, 90, 0, 0};
  EXPECT_EQ(Field(&pane, 146), PickItemName(SetupTables.Names.GlassTypes, 1, ""));
  EXPECT_EQ(Field(&pane, 144), "ERROR");
  EXPECT_EQ(Field(&pane, 143), "");
  EXPECT_EQ(Field(&pane, 169), " 800");
  EXPECT_EQ(Field(&pane, 171), " 790");  // four sides: the third shows
  EXPECT_EQ(Field(&pane, 176), "88.5");
  EXPECT_EQ(Field(&pane, 175), "");      // square
  pane.ShapeCode = 2;                    // a rectangle: no third side
  EXPECT_EQ(Field(&pane, 171), "");
}

// The roof system's question script lists its questions for the documents:
// the question of the n-th listed question and its answer.
TEST_F(TemplateFieldsTest, ScriptFieldsTakeTheLinesTheQuestionScriptLists) {
  LoadQuestionScript();
  LoadVictorian();
  EXPECT_EQ(Field(nullptr, 280), "GLAZING");
  EXPECT_EQ(Field(nullptr, 281), "COLOUR");
  EXPECT_EQ(Field(nullptr, 282), "VENT");
  EXPECT_EQ(Field(nullptr, 283), "");  // no fourth listed question
  EXPECT_EQ(Field(nullptr, 195), "");  // not answered
  // The roof's angles: the facets' pitches in order, each that differs by
  // half a degree or more from the last one counted; the first side carries
  // no facet.
  const double pitches[] = {0, 25, 25.3, 30, 30.2, 45};
  std::size_t n = 0;
  for (RoofSegment& s : CurrentStructure().RoofSegments.Nodes) s.Pitch = pitches[n++ % 6];
  ASSERT_EQ(n, 6u);
  ASSERT_TRUE(CurrentStructure().RoofSegments.Nodes.front().NotAFacet);
  EXPECT_EQ(Field(nullptr, 14), "25");
  EXPECT_EQ(Field(nullptr, 15), "30");
  EXPECT_EQ(Field(nullptr, 16), "45");
  EXPECT_EQ(Field(nullptr, 17), "");
  EXPECT_EQ(Field(nullptr, 256), "30.0");
  FreeStructure();
}

}  // namespace
}  // namespace kelvor
