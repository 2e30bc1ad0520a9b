/*
 * Exercises lists of form lines in memory and the fixed-size records they are stored in. A line is
 * either a plain field or carries a prompt, which the record keeps in place of the value text and
 * SplitPromptRecord turns back into a prompt after reading. The lists also keep a charge for the
 * memory of their lines and prompts, and several tests compare HeapTaken before and after to see
 * that all of it is given back. Positions in a list count from 1.
 */
#include "foundation/form_lines.h"

#include <gtest/gtest.h>

#include "tests/support/base_units.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "platform/memory_budget.h"

namespace kelvor {
namespace {

using platform::HeapTaken;

class FormLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartBaseUnits();
    // The budget is process-wide, so it is set again for each test in case an earlier one changed
    // it.
    platform::SetHeapBudget(-1);
  }
};

FormLine Field(int16_t row, uint8_t column, uint8_t width, char kind, const std::string& text = "") {
  FormLine line;
  line.Row = row;
  line.Column = column;
  line.Width = width;
  line.Kind = kind;
  line.Text = text;
  return line;
}

// The field and its prompt have separate places on the form. PromptBlock takes the column before
// the row, the reverse of the parameters here.
FormLine Prompted(int16_t row, uint8_t column, uint8_t width, int16_t promptRow, uint8_t promptColumn,
                  const std::string& prompt) {
  FormLine line = Field(row, column, width, 'A');
  line.Prompt = PromptBlock{promptColumn, promptRow, CountedText<100>(prompt)};
  return line;
}

// AppendFormLine adds the cost of a line and its prompt to the list's charge, so a test that
// compares the heap must release the list again.
FormLineList Lines(const std::vector<FormLine>& lines) {
  FormLineList list;
  for (const FormLine& line : lines) AppendFormLine(list, line);
  return list;
}

std::vector<std::string> Texts(const FormLineList& list) {
  std::vector<std::string> texts;
  for (const FormLine& line : list.Nodes) texts.push_back(line.Text);
  return texts;
}

TEST_F(FormLinesTest, FormLineRecordHasItsFieldsAtTheirOffsets) {
  // The two bytes of the row differ so that their order shows: 0x0102 is stored as 02 at offset 6
  // and 01 at offset 7.
  FormLine line = Field(0x0102, 35, 12, '2', "IGNORED WHEN A PROMPT");
  line.Reserved1 = {1, 2, 3, 4};
  line.Fresh = 1;
  line.Reserved2 = 9;
  line.Required = 1;
  line.Edited = 1;
  line.SavedText = "OLD";
  line.Spare = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  line.Prompt = PromptBlock{35, 12, CountedText<100>("NAME:")};
  std::array<uint8_t, FormLineRecordSize> bytes;
  // Filled beforehand so that the zero checks below prove the links and the unused text bytes are
  // really written.
  bytes.fill(0xEE);
  WriteFormLineRecord(line, bytes.data());

  for (int i : {0, 1, 2, 3, 231, 232, 233, 234, 235, 236, 237, 238}) EXPECT_EQ(bytes[i], 0) << i;  // links
  EXPECT_EQ(bytes[4], 35);
  EXPECT_EQ(bytes[5], 12);
  EXPECT_EQ(bytes[6], 0x02);
  EXPECT_EQ(bytes[7], 0x01);
  EXPECT_EQ(bytes[8], '2');
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 17), (std::vector<uint8_t>{1, 2, 3, 4, 1, 9, 1, 1}));
  // The value text in the file is the prompt record.
  EXPECT_EQ(bytes[17], 15);
  // Row and column take five digits each, followed by the text: 12, 35 and "NAME:" give 00012,
  // 00035 and NAME:, 15 characters in all, which is the length byte before them.
  EXPECT_EQ(std::string(bytes.begin() + 18, bytes.begin() + 33), "0001200035NAME:");
  EXPECT_EQ(bytes[33], 0);
  // The value text has room for 100 characters after its length byte at 17, so the saved text
  // starts at 118 and the spare bytes at 219.
  EXPECT_EQ(bytes[118], 3);
  EXPECT_EQ(std::string(bytes.begin() + 119, bytes.begin() + 122), "OLD");
  EXPECT_EQ(bytes[219], 11);
  EXPECT_EQ(bytes[230], 22);

  FormLine back = ReadFormLineRecord(bytes.data());
  // Reading leaves the prompt as ordinary text. Whoever needs the prompt has to call
  // SplitPromptRecord, which moves the text out and leaves the value empty.
  EXPECT_FALSE(back.Prompt);
  EXPECT_EQ(back.Text.str(), "0001200035NAME:");
  SplitPromptRecord(back);
  ASSERT_TRUE(back.Prompt);
  EXPECT_EQ(back.Prompt->Row, 12);
  EXPECT_EQ(back.Prompt->Column, 35);
  EXPECT_EQ(back.Prompt->Text.str(), "NAME:");
  EXPECT_TRUE(back.Text.empty());
  EXPECT_EQ(back.Row, 0x0102);
  EXPECT_EQ(back.Kind, '2');
  EXPECT_EQ(back.Fresh, 1);
  EXPECT_EQ(back.Reserved2, 9);
  EXPECT_EQ(back.Required, 1);
  EXPECT_EQ(back.Edited, 1);
  EXPECT_EQ(back.Reserved1, line.Reserved1);
  EXPECT_EQ(back.SavedText.str(), "OLD");
  EXPECT_EQ(back.Spare, line.Spare);
}

TEST_F(FormLinesTest, PromptRecordsSplitSafely) {
  struct Case {
    std::string Stored;
    bool HasPrompt;
    int16_t Row;
    uint8_t Column;
    std::string Text;
  };
  const Case cases[] = {
      {"0001200035NAME:", true, 12, 35, "NAME:"},
      {"", false, 0, 0, ""},
      {"0000300007", true, 3, 7, ""},  // a prompt at a place, without text
      {"12", true, 12, 0, ""},         // a short record reads what it has
  };
  // An empty record gives no prompt, while ten digits alone give a prompt with empty text. For
  // "12" the row is 12 and the missing column reads as 0.
  for (const Case& c : cases) {
    FormLine line = Field(1, 1, 5, 'A', c.Stored);
    SplitPromptRecord(line);
    ASSERT_EQ(line.Prompt.has_value(), c.HasPrompt) << c.Stored;
    EXPECT_TRUE(line.Text.empty());
    if (!c.HasPrompt) continue;
    EXPECT_EQ(line.Prompt->Row, c.Row) << c.Stored;
    EXPECT_EQ(line.Prompt->Column, c.Column) << c.Stored;
    EXPECT_EQ(line.Prompt->Text.str(), c.Text) << c.Stored;
  }
  // The record keeps 10 characters for the place: the text is cut to 90.
  std::string record = PromptRecordText(PromptBlock{4, 2, CountedText<100>(std::string(100, 'P'))});
  EXPECT_EQ(record.size(), 100u);
  EXPECT_EQ(record.substr(0, 10), "0000200004");
}

TEST_F(FormLinesTest, DisplayAndKeyBarRecords) {
  DisplayLine line;
  line.Coded = 1;
  line.Row = 7;
  line.Column = 3;
  // The escape ends before the T, which is not a hex digit. The control byte counts as a
  // character, so the stored length is 6.
  line.Text = "\x03TITLE";
  std::array<uint8_t, DisplayLineRecordSize> bytes;
  bytes.fill(0xEE);
  WriteDisplayLineRecord(line, bytes.data());
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 7);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 6);
  EXPECT_EQ(bytes[4], 3);
  EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 10), "TITLE");
  for (int i = 104; i < 108; ++i) EXPECT_EQ(bytes[i], 0) << i;  // the next link
  DisplayLine back = ReadDisplayLineRecord(bytes.data());
  EXPECT_EQ(back.Coded, 1);
  EXPECT_EQ(back.Row, 7);
  EXPECT_EQ(back.Column, 3);
  EXPECT_EQ(back.Text.str(), "\x03TITLE");

  KeyBarLabels labels;
  for (int i = 0; i < KeyBarLabelCount; ++i) labels.Labels[i] = "!";
  labels.Labels[0] = "SAVE_ALL !";
  // A label takes 21 bytes, a length and up to 20 characters, so the twelfth begins at 11 * 21 =
  // 231.
  labels.Labels[11] = std::string(25, 'X');  // cut to 20
  std::array<uint8_t, KeyBarLabelsSize> bar{};
  WriteKeyBarRecord(labels, bar.data());
  EXPECT_EQ(bar[0], 10);
  EXPECT_EQ(std::string(bar.begin() + 1, bar.begin() + 11), "SAVE_ALL !");
  EXPECT_EQ(bar[21], 1);
  EXPECT_EQ(bar[22], '!');
  EXPECT_EQ(bar[11 * 21], 20);
  KeyBarLabels read = ReadKeyBarRecord(bar.data());
  EXPECT_EQ(read.Labels[0].str(), "SAVE_ALL !");
  EXPECT_EQ(read.Labels[11].str(), std::string(20, 'X'));
}

TEST_F(FormLinesTest, FormLineTextAndSavedTexts) {
  FormLineList list = Lines({Field(1, 1, 5, 'A', "ONE"), Field(2, 1, 5, 'A', "TWO")});
  // Number 0 selects the default text, and a number past the end gives the text "ERROR" instead of
  // failing.
  EXPECT_EQ(FormLineText(list, 0, "DEFAULT"), "DEFAULT");
  EXPECT_EQ(FormLineText(list, 2, "DEFAULT"), "TWO");
  EXPECT_EQ(FormLineText(list, 3, "DEFAULT"), "ERROR");
  SaveFormTexts(list);
  // Changed after saving to show that SavedText is a copy and keeps the earlier value.
  list.Nodes.front().Text = "CHANGED";
  EXPECT_EQ(list.Nodes.front().SavedText.str(), "ONE");
  EXPECT_EQ(list.Nodes.back().SavedText.str(), "TWO");
}

TEST_F(FormLinesTest, FormIncomplete) {
  auto required = [](FormLine line) {
    line.Required = 1;
    return line;
  };
  struct Case {
    const char* Name;
    std::vector<FormLine> Lines;
    bool Incomplete;
  };
  // A form needs at least one text even when nothing is required, and beyond that a text in each
  // required line. Other lines may stay empty.
  const std::vector<Case> cases = {
      {"no lines", {}, true},
      {"no line has a text", {Field(1, 1, 5, 'A'), Field(2, 1, 5, 'A')}, true},
      {"one text, nothing required", {Field(1, 1, 5, 'A', "X"), Field(2, 1, 5, 'A')}, false},
      {"a required line empty", {Field(1, 1, 5, 'A', "X"), required(Field(2, 1, 5, 'A'))}, true},
      {"required filled, others empty", {required(Field(1, 1, 5, 'A', "X")), Field(2, 1, 5, 'A')}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FormIncomplete(Lines(c.Lines)), c.Incomplete) << c.Name;
}

TEST_F(FormLinesTest, PutRealLineTakesDecimalsFromTheKindDigit) {
  struct Case {
    char Kind;
    uint8_t Width;
    double X;
    bool ShowZero;
    std::string Text;
  };
  // The number is rounded and set to the right of the width. With ShowZero off, the test for zero
  // looks at the rounded value: 0.0004 with two decimals would read 0.00, so the line becomes
  // empty, and the old text is gone as well.
  const Case cases[] = {
      {'2', 8, 3.5, true, "    3.50"},  {'0', 6, 2.6, true, "     3"},  {'3', 6, -1.25, false, "-1.250"},
      {'1', 6, 0, true, "   0.0"},      {'1', 6, 0, false, ""},         {'2', 6, 0.0004, false, ""},
      // A kind that is not a digit writes a whole number.
      {'A', 5, 7.4, true, "    7"},
  };
  for (const Case& c : cases) {
    FormLine line = Field(1, 1, c.Width, c.Kind, "OLD");
    PutRealLine(line, c.X, c.ShowZero);
    EXPECT_EQ(line.Text.str(), c.Text) << c.Kind << " " << c.X;
  }
}

TEST_F(FormLinesTest, PutRealLineNextWalksToTheEnd) {
  FormLineList list = Lines({Field(1, 1, 4, '0'), Field(2, 1, 4, '1')});
  FormLine* line = GetListNode(list, 1);
  // The pointer is passed by reference and moves to the next line after writing, so a row of calls
  // fills successive lines until it is nullptr.
  PutRealLineNext(list, line, 12, true);
  EXPECT_EQ(line, GetListNode(list, 2));
  PutRealLineNext(list, line, 1.5, true);
  EXPECT_EQ(line, nullptr);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"  12", " 1.5"}));
  PutRealLineNext(list, line, 9, true);  // past the end: nothing
  EXPECT_EQ(line, nullptr);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"  12", " 1.5"}));
}

TEST_F(FormLinesTest, CopyFormLinesGivesOwnPromptsAndChargesThem) {
  int64_t before = HeapTaken();
  FormLineList source = Lines({Prompted(1, 10, 5, 1, 2, "NAME:"), Field(2, 10, 5, 'A', "VALUE")});
  // Two lines and the one prompt among them.
  EXPECT_EQ(source.Charge, 2 * FormLineBytes + PromptBlockBytes);
  // Longer than the source, so a line the copy failed to remove would show in the count.
  FormLineList dest = Lines({Field(9, 1, 1, 'A', "OLD"), Field(9, 2, 1, 'A'), Field(9, 3, 1, 'A')});
  CopyFormLines(dest, source);
  ASSERT_EQ(CountListNodes(dest), 2);
  EXPECT_EQ(dest.Charge, source.Charge);
  // The charge of the old destination lines must be gone, leaving one charge for the source and an
  // equal one for the copy.
  EXPECT_EQ(HeapTaken() - before, 2 * source.Charge);
  // If both lists shared the prompt, this change would show up in the source.
  GetListNode(dest, 1)->Prompt->Text = "CHANGED";
  EXPECT_EQ(GetListNode(source, 1)->Prompt->Text.str(), "NAME:");
  EXPECT_EQ(GetListNode(dest, 2)->Text.str(), "VALUE");
  EXPECT_FALSE(GetListNode(dest, 2)->Prompt);

  FreeFormLines(dest);
  FreeFormLines(source);
  EXPECT_EQ(HeapTaken(), before);
}

TEST_F(FormLinesTest, DeleteFormLinesKeepsTheLinksAndMovesTheLine) {
  int64_t before = HeapTaken();
  FormLineList list = Lines({Field(1, 1, 1, 'A', "1"), Prompted(2, 1, 1, 2, 5, "P"), Field(3, 1, 1, 'A', "3"),
                             Field(4, 1, 1, 'A', "4")});
  FormLine* line = GetListNode(list, 2);
  // Removes the second and third lines. The pointer then stands on the line that followed them,
  // "4", which is now the second in the list.
  DeleteFormLines(list, line, 2);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(line, GetListNode(list, 2));
  // The deleted prompt has to leave the charge along with its line.
  EXPECT_EQ(list.Charge, 2 * FormLineBytes);
  // More lines than there are: up to the end, Line then nullptr.
  DeleteFormLines(list, line, 5);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1"}));
  EXPECT_EQ(line, nullptr);
  // A line that is not in the list changes nothing.
  FormLine stranger;
  FormLine* other = &stranger;
  DeleteFormLines(list, other, 1);
  FreeFormLine(list, &stranger);
  EXPECT_EQ(CountListNodes(list), 1);
  FreeFormLine(list, GetListNode(list, 1));
  EXPECT_EQ(CountListNodes(list), 0);
  EXPECT_EQ(HeapTaken(), before);
}

TEST_F(FormLinesTest, MaxRowsAndColumnsCountPromptsAndTexts) {
  FormLineList empty;
  // An empty form gives row 0 but column -1, so a caller that derives a width from the column must
  // expect a negative value.
  EXPECT_EQ(MaxFormRow(empty), 0);
  EXPECT_EQ(MaxFormColumn(empty), -1);
  // A field ends at column + width - 1, a prompt at column + length - 1.
  FormLineList form = Lines({Field(3, 10, 5, 'A'), Prompted(2, 4, 3, 6, 20, "LONG PROMPT")});
  EXPECT_EQ(MaxFormRow(form), 6);
  // The prompt decides: it starts at 20 and has 11 characters, so it ends at 20 + 11 - 1 = 30,
  // while the first field ends at 14.
  EXPECT_EQ(MaxFormColumn(form), 30);
  FormLineList fields = Lines({Field(3, 10, 5, 'A'), Field(1, 2, 1, 'A')});
  EXPECT_EQ(MaxFormRow(fields), 3);
  EXPECT_EQ(MaxFormColumn(fields), 14);

  DisplayLineList lines;
  EXPECT_EQ(MaxDisplayRow(lines), 0);
  EXPECT_EQ(MaxDisplayColumn(lines), -1);
  GetNewLink(lines) = DisplayLine{0, 4, 2, CountedText<100>("ABCDE")};
  GetNewLink(lines) = DisplayLine{0, 1, 8, CountedText<100>("")};
  EXPECT_EQ(MaxDisplayRow(lines), 4);
  // The first line ends at 2 + 5 - 1 = 6. The empty one at column 8 still counts, as 8 + 0 - 1 =
  // 7, and is the larger.
  EXPECT_EQ(MaxDisplayColumn(lines), 7);
  FreeDisplayLines(lines);
  EXPECT_EQ(CountListNodes(lines), 0);

  std::optional<KeyBarLabels> labels = KeyBarLabels{};
  // Clears the optional itself, so released labels can be told from labels that are merely blank.
  FreeBarLabels(labels);
  EXPECT_FALSE(labels);
}

}  // namespace
}  // namespace kelvor
