/*
 * Takes record lines from fields to text and back on a made-up record small enough to check by
 * hand. A LineForm gives the words of a line in order; WriteRecordLine turns a record, and a name
 * node where there is one, into that line, and ReadRecordLine puts the words of a line into a
 * record and a RecordNames. The other tests pin the exponent words, the joint kind letters and the
 * refusal of fields that would leave the record.
 */
#include "setupdata/record_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"
#include "setupdata/setup_tables.h"
#include "tests/support/base_units.h"

namespace kelvor {
namespace {

// A toy record: next, two integers, a real, a flag, a text, a code, one list.
const RecordLayout ToyLayout{"ToyRec", 36, 32, 1};
// The fields touch without a gap: the real fills bytes 8 to 13, the text 15 to 27, and W ends at
// 31, just before the list at 32.
constexpr int A = 4, B = 6, X = 8, F = 14, T = 15, C = 28, D = 29, W = 30;

std::string Line(const LineForm& form, const SetupRecord& rec, const PickListNode* node = nullptr) {
  return WriteRecordLine(form, rec, node);
}

TEST(RecordForms, WordsAreWrittenInTheirWidthsAndReadBack) {
  SetupRecord rec = NewSetupRecord(ToyLayout);
  SetInt16Field(rec, A, -12);
  SetInt16Field(rec, B, 7);
  SetRealField(rec, X, 0.175);
  SetFlagField(rec, F, true);
  SetTextField(rec, T, 12, "TWO WORDS");
  SetByteField(rec, C, 2);
  SetByteField(rec, D, 0);
  // F stands here twice, so one set flag gives both Y and N. NoBlank leaves out the separating
  // blank, so B in three columns follows the literal 0 directly.
  const LineForm form = {I16(A, 5), I16(B, 0), Percent(X, 5, 1), YN(F), YNInverted(F), Text(T, 12, 12),
                         EndCut(C), EndCut(D),  JointKind(C), Lit("0"), I16(B, 3).NoBlank()};
  std::string line = Line(form, rec);
  EXPECT_EQ(line, "  -12 7  17.5 Y N TWO_WORDS    M 0 H 0  7");
  SetupRecord back = NewSetupRecord(ToyLayout);
  RecordNames names;
  ReadRecordLine(form, line, back, names);
  EXPECT_EQ(back.Image, rec.Image);
}

TEST(RecordForms, DefaultsForMissingAndZeroWordsAndSecondPlaces) {
  SetupRecord rec = NewSetupRecord(ToyLayout);
  RecordNames names;
  const LineForm form = {I16(A, 0), I16(B, 0).DefaultWhenZero(A), Real(X, 0, 0), I16(W, 0).DefaultWhenMissing(A),
                         I16(C, 0)};
  // W has no word in this line and B has a zero, so both end up with the 5 of A.
  ReadRecordLine(form, "5 0 1.5", rec, names);
  EXPECT_EQ(GetInt16Field(rec, B), 5);  // 0 takes the first word's field
  EXPECT_EQ(GetInt16Field(rec, W), 5);  // a missing word takes it too
  ReadRecordLine(form, "5 6 1.5 0", rec, names);
  EXPECT_EQ(GetInt16Field(rec, B), 6);
  EXPECT_EQ(GetInt16Field(rec, W), 0);  // a word that is there keeps its value, 0 included

  SetupRecord copy = NewSetupRecord(ToyLayout);
  ReadRecordLine({I16(A, 0).StoreAlsoAt(W)}, "33", copy, names);
  EXPECT_EQ(GetInt16Field(copy, W), 33);
}

TEST(RecordForms, NamesGoToTheNameListNode) {
  SetupRecord rec = NewSetupRecord(ToyLayout);
  RecordNames names;
  const LineForm form = {FullName(20), ShortName(10), RawName()};
  ReadRecordLine(form, "FULL_NAME_OF_IT SHORT SHORT", rec, names);
  EXPECT_EQ(names.Text.value_or("?"), "FULL NAME OF IT");
  EXPECT_EQ(names.Name, "SHORT");
  PickListNode node;
  node.Text = "FULL NAME";
  node.Name = "SHORT";
  EXPECT_EQ(Line(form, rec, &node), "FULL_NAME            SHORT      SHORT");
}

TEST(RecordForms, ExponentWordsKeepWholeNumbersExactly) {
  struct Case {
    double Value;
    std::string Word;
  };
  const std::vector<Case> cases = {
      {1234, " 1.234E+03"}, {9999, " 9.999E+03"}, {0, " 0.000E+00"},
      {12345, " 1.2345E+04"},  // a fifth digit takes a column more
      {123456, " 1.23456E+05"}, {-20, "-2.000E+01"},
  };
  // The word must also read back as the same number: cut to three decimals, 12345 would come back
  // as 12340.
  for (const Case& c : cases) {
    EXPECT_EQ(ExponentWord(c.Value, 10), c.Word) << c.Value;
    EXPECT_EQ(TextToLong(c.Word), c.Value) << c.Word;
  }
}

TEST(RecordForms, JointKindLettersAndCodes) {
  EXPECT_EQ(JointKindLetter(0), 'M');
  EXPECT_EQ(JointKindLetter(1), 'T');
  EXPECT_EQ(JointKindLetter(2), 'H');
  // A code that has no letter of its own is written like code 0.
  EXPECT_EQ(JointKindLetter(9), 'M');
  EXPECT_EQ(JointKindCode("TEE"), 1);
  EXPECT_EQ(JointKindCode("H"), 2);
  EXPECT_EQ(JointKindCode(""), 0);
}

TEST(RecordForms, FieldsOutsideTheRecordAreAFaultOfTheProgram) {
  test::StartBaseUnits();
  SetupRecord rec = NewSetupRecord(ToyLayout);
  // Two bytes from 35 would end at 37, one past the record's 36, and so would the six bytes from
  // 31 below.
  EXPECT_THROW(SetInt16Field(rec, 35, 1), FatalExit);
  EXPECT_THROW(GetRealField(rec, 31), FatalExit);
  EXPECT_THROW(ListAt(rec, ToyLayout, 30), FatalExit);
  EXPECT_NO_THROW(ListAt(rec, ToyLayout, 32));
  EXPECT_THROW(SetRealField(rec, X, 1e300), FatalExit);  // beyond what six bytes hold
}

}  // namespace
}  // namespace kelvor
