/*
 * Checks that item links survive the trip to setup-file text and back. EncodeSLI turns one link
 * into a word and DecodeSLI reads it, while ItemLines and ReadItem do the same for whole lists,
 * which may run over several lines. The copy, free and extras helpers work on links built in
 * memory or read the same way. A decoded link takes its number from the global
 * SetupFile.ItemLinkCounter, so the fixture resets that counter before each test and the
 * round-trip comparisons clear LinkNumber first.
 */
#include "setupdata/item_links.h"

#include <gtest/gtest.h>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

// Elements from -10 to 100 pass, apart from 0, while 101 and -11 are fatal. Data meant to decode
// must stay inside this range.
const ItemLinkLimits Limits{100, 10};

class ItemLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Env.DataDirectory = Dir.Dir();
    SetupFile.ItemLinkCounter = 0;
  }
  test::TempDir Dir;
};

ItemLink Link(int16_t element) {
  ItemLink link;
  link.Element = element;
  return link;
}

// Decodes a word that must stand on its own, so a continuation flag fails the check here. A fatal
// element throws FatalExit out of the helper.
ItemLink DecodeWord(const std::string& word) {
  ItemLink link;
  bool continued = false;
  DecodeSLI(word, 0, link, continued, Limits);
  EXPECT_FALSE(continued);
  return link;
}

TEST_F(ItemLinksTest, PlainLinksAreTheirElementWithPadBlanks) {
  ItemLink doubled = Link(12);
  doubled.Multiplier = 2;
  doubled.PieceLength = 500;  // not written beside a multiplier
  ItemLink pieces = Link(7);
  pieces.PieceLength = 500;
  pieces.RoundUp = true;
  ItemLink down = pieces;
  down.RoundUp = false;
  ItemLink nearOne = Link(12);
  // 0.95 is close enough to 1 to be left out when no other field needs writing, so the text is the
  // bare element.
  nearOne.LengthFactor = 0.95;
  struct Case {
    ItemLink link;
    std::string text;
  } cases[] = {
      {Link(12), "12   "},      // (2 + 1) mod 6 = 3 blanks
      {Link(-3), "-3   "},
      {doubled, "2*12     "},  // 5 blanks
      {pieces, "500<7"},       // (5 + 1) mod 6 = 0 blanks
      {down, "500>7"},
      {nearOne, "12   "},
      {Link(12345), "12345"},
  };
  // The pad is (length + 1) mod 6 blanks, not a fill to a fixed width: 2*12 has 4 characters,
  // hence 5 blanks and 9 characters in all.
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeSLI(c.link), c.text);
    // 12345 is above the stock limit of 100 and decoding it would throw, so only its encoding is
    // checked.
    if (c.link.Element > Limits.StockItems) continue;
    EXPECT_EQ(DecodeWord(c.text).Element, c.link.Element) << c.text;
  }
  ItemLink back = DecodeWord("2*12");
  EXPECT_EQ(back.Multiplier, 2);
  EXPECT_EQ(back.PieceLength, 0);
  // The sign between piece length and element carries the rounding: < sets RoundUp and > leaves it
  // false.
  back = DecodeWord("500<7");
  EXPECT_TRUE(back.RoundUp);
  EXPECT_EQ(back.PieceLength, 500);
  EXPECT_EQ(back.Element, 7);
  back = DecodeWord("500>7");
  EXPECT_FALSE(back.RoundUp);
  EXPECT_EQ(back.PieceLength, 500);
  EXPECT_EQ(DecodeWord("12").LengthFactor, 1);
}

TEST_F(ItemLinksTest, FieldListRoundTripsEveryField) {
  ItemLink link = Link(-4);
  link.LengthFrom = 300;
  link.LengthTo = 2500;
  link.EndAllowance1 = 12.5;
  link.EndAllowance2 = -3.5;
  link.FixedLength = 600;
  link.LengthFactor = 2;
  link.Pivot1 = 2;
  link.Pivot2 = 3;
  // The twelve finishes all differ, so a lost or swapped slot would show in the comparison.
  link.Finishes = {5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
  link.EndCut1 = 4;
  link.EndCut2 = 9;
  link.Count = 3;
  link.Note = CountedText<30>("two words");
  link.AngleFrom = 30;
  link.AngleTo = 150;
  link.SwitchA = true;
  link.SwitchB = true;
  link.OptionCode = 6;
  link.NumberCode = 7;
  link.Multiplier = 3;
  // Entry 0 stays unset while entry 1 is filled, so the text has to keep the place of an unused
  // entry.
  link.Extras[1] = ExtraPiece{true, false, true, 10, 0, -20};
  std::string text = EncodeSLI(link);
  // Blanks separate links on a line, so the blank inside a note is written as an underscore and
  // turned back on reading.
  EXPECT_NE(text.find("two_words"), std::string::npos);
  ItemLink back = DecodeWord(text);
  back.LinkNumber = 0;
  EXPECT_EQ(back, link);

  // A factor near 1 beside other fields is written but reads back as 1.
  link.LengthFactor = 1.05;
  back = DecodeWord(EncodeSLI(link));
  EXPECT_EQ(back.LengthFactor, 1);
}

TEST_F(ItemLinksTest, ReadingRules) {
  // Position 5 is the factor, 25 and 26 the angle bounds.
  ItemLink link = DecodeWord("12,,,,,0.950000," + std::string(20, ',') + "0,0,");
  EXPECT_EQ(link.LengthFactor, 1);
  EXPECT_EQ(link.AngleFrom, 0);
  // An upper angle of 0 is read as 180, the value a cleared link also holds; a lower angle of 0
  // stays 0.
  EXPECT_EQ(link.AngleTo, 180);
  link = DecodeWord("12,,,,,0.5,");
  EXPECT_DOUBLE_EQ(link.LengthFactor, 0.5);
  // Cut codes by letter or number; a trailing field without a comma is none.
  link = DecodeWord("12,,,,,,,,,S,0,,7");
  EXPECT_EQ(link.EndCut1, 3);
  EXPECT_EQ(link.EndCut2, 0);
  EXPECT_EQ(link.Count, 0);
  // DecodeWord has run three times since the counter was reset to 0, so the last link is number 3.
  EXPECT_EQ(SetupFile.ItemLinkCounter, 3);
  EXPECT_EQ(link.LinkNumber, 3);
}

TEST_F(ItemLinksTest, EndCutCodes) {
  EXPECT_EQ(EndCutCode(""), 0);
  EXPECT_EQ(EndCutCode("N"), 1);
  EXPECT_EQ(EndCutCode("Mitre"), 2);
  EXPECT_EQ(EndCutCode("V"), 4);
  EXPECT_EQ(EndCutCode("17"), 17);
  EXPECT_EQ(EndCutCode("0"), 0);
  EXPECT_EQ(EndCutText(0), "");
  EXPECT_EQ(EndCutText(3), "S");
  EXPECT_EQ(EndCutText(17), "17");
  // EndCutWord gives 0 where EndCutText gives an empty string, so that a code of 0 still fills its
  // place among blank-separated words.
  EXPECT_EQ(EndCutWord(0), "0");
  EXPECT_EQ(EndCutWord(2), "M");
}

TEST_F(ItemLinksTest, ElementErrorsAreFatal) {
  ItemLink link;
  bool continued = false;
  EXPECT_THROW(DecodeSLI("0", 0, link, continued, Limits), FatalExit);
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Zero element in DecodeSLI");
  EXPECT_THROW(DecodeSLI("101", 0, link, continued, Limits), FatalExit);
  EXPECT_THROW(DecodeSLI("-11", 0, link, continued, Limits), FatalExit);
  EXPECT_NO_THROW(DecodeSLI("-10", 0, link, continued, Limits));
  // CONT is reported through the flag and does not raise the zero-element error.
  DecodeSLI("x CONT", 1, link, continued, Limits);
  EXPECT_TRUE(continued);
}

TEST_F(ItemLinksTest, LinesWithAndWithoutMarker) {
  SetupReader in;
  ItemLinkList list;
  int lines = 0;
  ReadItem(in, "3 12 14 15", lines, list, Limits);
  ASSERT_EQ(list.Links.size(), 3u);
  EXPECT_EQ(list.Links[0].Element, 12);
  EXPECT_EQ(list.Links[2].Element, 15);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(list.Charge, 3 * ItemLinkBytes);

  // Freeing empties the list but leaves it usable: it can be written as a zero count and read into
  // again.
  FreeItemLinks(list);
  EXPECT_EQ(ItemLines(list), std::vector<std::string>{"    0 SLI. "});
  ReadItem(in, "    0 SLI. ", lines, list, Limits);
  EXPECT_TRUE(list.Links.empty());
  EXPECT_THROW(ReadItem(in, "    2 SLI.  12   ", lines, list, Limits), FatalExit);  // the line ends early
}

TEST_F(ItemLinksTest, FortyLinksContinueOnLinesOfAtMost230) {
  ItemLinkList list;
  for (int i = 1; i <= 40; ++i) {
    ItemLink link = Link(static_cast<int16_t>(i));
    link.LengthTo = 1000 + i;
    link.Note = CountedText<30>("note " + std::to_string(i));
    list.Links.push_back(link);
  }
  std::vector<std::string> lines = ItemLines(list);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 11), "   40 SLI. ");
  // The limit applies to the link text alone. The 11-character head of the first line (a 5-wide
  // count and the marker) and the 5 characters of CONT with its blank come on top, so both are cut
  // off before measuring.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string body = i == 0 ? lines[i].substr(11) : lines[i];
    if (i + 1 < lines.size()) {
      ASSERT_EQ(body.substr(body.size() - 5), " CONT");
      body.resize(body.size() - 5);
    } else {
      EXPECT_EQ(body.find("CONT"), std::string::npos);
    }
    EXPECT_LE(body.size(), SLILineLimit);
    if (i > 0) {
      EXPECT_NE(body[0], ' ');  // continuation lines start with the link text
    }
  }
  SetupReader in;
  // ReadItem gets the first line as an argument and fetches the others from the reader. The extra
  // record shows that it stops after the line without CONT.
  in.Lines.assign(lines.begin() + 1, lines.end());
  in.Lines.push_back("next record");
  ItemLinkList back;
  int count = 0;
  ReadItem(in, lines[0], count, back, Limits);
  EXPECT_EQ(count, static_cast<int>(lines.size()));
  EXPECT_EQ(ReadSetupLine(in), "next record");
  ASSERT_EQ(back.Links.size(), 40u);
  for (std::size_t i = 0; i < 40; ++i) {
    back.Links[i].LinkNumber = 0;
    EXPECT_EQ(back.Links[i], list.Links[i]) << i;
  }
  EXPECT_EQ(back.Links[39].Note->str(), "note 40");
  EXPECT_EQ(ItemLines(back), lines);
}

TEST_F(ItemLinksTest, CopyHelpersKeepNotesAndCharges) {
  ItemLinkList source;
  SetupReader in;
  int lines = 0;
  ReadItem(in, "    2 SLI.  5,,,,,,,,,,,,,a_note," + std::string(33, ',') + " 6", lines, source, Limits);
  ASSERT_TRUE(source.Links[0].Note.has_value());
  EXPECT_EQ(source.Links[0].Note->str(), "a note");
  // The charge counts each link, plus a further amount only for a link that has a note: here two
  // links and one note.
  EXPECT_EQ(source.Charge, 2 * ItemLinkBytes + ItemLinkNoteBytes);

  ItemLinkList copy;
  CopyItemLinks(copy, source);
  EXPECT_EQ(copy.Links, source.Links);
  EXPECT_EQ(copy.Charge, source.Charge);

  ItemLinkList target;
  ReadItem(in, "3 7 8 9", lines, target, Limits);
  // Copying in place overwrites the first two links and keeps the third, so the charge grows by
  // the one new note and not by any link.
  CopyItemLinksInPlace(target, source);
  EXPECT_EQ(target.Links[0], source.Links[0]);
  EXPECT_EQ(target.Links[2].Element, 9);
  EXPECT_EQ(target.Charge, 3 * ItemLinkBytes + ItemLinkNoteBytes);
  CopyItemLinksInPlace(target, copy);  // same notes: no new charge
  EXPECT_EQ(target.Charge, 3 * ItemLinkBytes + ItemLinkNoteBytes);
  FreeItemLinks(target);
  EXPECT_EQ(target.Charge, 0);
}

TEST_F(ItemLinksTest, ExtrasHelpers) {
  ItemLink link = Link(1);
  EXPECT_FALSE(HasLinkExtras(link));
  link.Extras[1].ExtraValueB = 4;
  EXPECT_TRUE(HasLinkExtras(link));
  // Entry 1 is in use, so the extras are not done at index 1 but are done at index 2.
  EXPECT_FALSE(LinkExtrasDone(link, 1));
  EXPECT_TRUE(LinkExtrasDone(link, 2));
  ClearItemLink(link);
  EXPECT_EQ(link.Element, 0);
  EXPECT_EQ(link.AngleTo, 180);
  EXPECT_FALSE(HasLinkExtras(link));
}

}  // namespace
}  // namespace kelvor
