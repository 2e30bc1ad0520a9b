/*
 * Pins the exact results of the text and number conversions, mostly through tables whose rows run
 * in one loop that calls the function and prints the row's input when a check fails. Text is
 * handled as single bytes with codes 0 to 255, and character positions and word numbers start at
 * 1. Some tests join functions: a line built by PackWord is read back by GetWord, SplitWords is
 * held against GetWord and CountWords, and TextToReal supplies the numbers for the tolerance
 * checks. The tests share just the four constant umlaut strings, so they do not depend on their
 * order.
 */
#include "foundation/text_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace kelvor {
namespace {

const std::string Ae("\x84");  // a umlaut in code page 437
// One byte each. In UTF-8 such a letter takes two bytes, which byte-wise functions would see as
// two characters, hence the hex escapes.
const std::string AeUpper("\x8E");
const std::string Oe("\x94");
const std::string OeUpper("\x99");

TEST(TextCase, UpperCharMapsLettersAndTheTwoUmlautsOnly) {
  // The braces guard the upper end of the letter range: "{" is the code just after "z", so a bound
  // one too high would change it.
  EXPECT_EQ(UpperStr("abc xyz AZ 09 {}"), "ABC XYZ AZ 09 {}");
  EXPECT_EQ(UpperStr(Ae + Oe), AeUpper + OeUpper);
  // u umlaut (129), e acute (130) and the byte before "a" stay as they are.
  EXPECT_EQ(UpperStr("\x81\x82`"), "\x81\x82`");
  EXPECT_EQ(UpperChar('\0'), '\0');
}

TEST(TextBlanks, StripSqueezeAndTrim) {
  EXPECT_EQ(StripBlanks(" a b  c "), "abc");
  // A run of blanks shrinks to one, at the ends of the text as well as inside it.
  EXPECT_EQ(SqueezeBlanks("  a   b "), " a b ");
  EXPECT_EQ(SqueezeBlanks(""), "");

  struct Case {
    std::string Text;
    std::string Trailing;
    std::string Leading;
    int First;
    int Last;
  };
  // Text without a non-blank gives First = its length, but at least 1, and Last = 0, so First >
  // Last tells it apart from text that has one. TrimLeading agrees with First: "   " gives 3, and
  // the text from position 3 is the single blank that remains.
  const std::vector<Case> cases = {
      {"", "", "", 1, 0},
      {"   ", "", " ", 3, 0},
      {" ", "", " ", 1, 0},
      {"  ab c  ", "  ab c", "ab c  ", 3, 6},
      {"x", "x", "x", 1, 1},
      {"  x", "  x", "x", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.Text + "'");
    EXPECT_EQ(TrimTrailing(c.Text), c.Trailing);
    EXPECT_EQ(TrimLeading(c.Text), c.Leading);
    EXPECT_EQ(FirstNonBlank(c.Text), c.First);
    EXPECT_EQ(LastNonBlank(c.Text), c.Last);
  }
}

TEST(TextBlanks, BlankCharSetClearsExactlyTheFrameCharacters) {
  // The codes have gaps, so a range test from 179 to 218 would not do: 181 and 198 lie inside it
  // and must stay unchanged.
  const std::vector<int> frame = {179, 180, 182, 186, 187, 188, 191, 192, 193, 194, 195,
                                  196, 197, 199, 200, 201, 205, 207, 209, 217, 218};
  for (int code = 0; code < 256; ++code) {
    // Built with a count of 1, so that code 0 is a text of one character and not an empty one.
    std::string s(1, static_cast<char>(code));
    bool isFrame = std::find(frame.begin(), frame.end(), code) != frame.end();
    EXPECT_EQ(BlankCharSet(s), isFrame ? std::string(" ") : s) << code;
  }
  EXPECT_EQ(BlankCharSet("\xB3 Total \xBA"), "  Total  ");
}

TEST(TextFill, SpacesPaddingCentringAndOverwriting) {
  EXPECT_EQ(MakeSpaces(3), "   ");
  EXPECT_EQ(MakeSpaces(0), "");
  EXPECT_EQ(MakeSpaces(-4), "");
  EXPECT_EQ(MakeXString(2), "XX");
  EXPECT_EQ(MakeXString(-1), "");
  // Results are capped at 255 characters, here and in PadRight, whatever length is asked for.
  EXPECT_EQ(MakeSpaces(300).size(), 255u);

  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  // Padding lengthens but never cuts: a text already wider than the field comes back whole.
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight("a", 400).size(), 255u);

  EXPECT_EQ(CentreSpaces("ab", 7), "  ");   // (7 - 2) div 2
  EXPECT_EQ(CentreSpaces("abcdef", 3), "");  // negative width left over
  EXPECT_EQ(CentreSpaces("abcd", 3), "");    // -1 div 2 truncates to 0

  struct Case {
    std::string Src;
    std::string Dest;
    int Pos;
    std::string Result;
  };
  const std::vector<Case> cases = {
      {"XY", "abcdef", 3, "abXYef"},
      {"XY", "abcdef", 1, "XYcdef"},
      {"XYZ", "abcd", 3, "abXYZ"},   // runs past the end
      {"XY", "abc", 6, "abcXY"},     // past the end: appended, no filling
      {"", "abc", 2, "abc"},
      {"XY", "", 1, "XY"},
  };
  for (const Case& c : cases) {
    // OverwriteAt changes its second argument in place, so each row works on a copy.
    std::string dest = c.Dest;
    OverwriteAt(c.Src, dest, c.Pos);
    EXPECT_EQ(dest, c.Result) << c.Src << " into " << c.Dest << " at " << c.Pos;
  }
}

TEST(TextWords, GetWordReadsWhatPackWordWrites) {
  struct Case {
    std::string Text;
    int N;
    std::string Word;
  };
  // An underscore stands for a blank inside a word, and a word number out of range, 0 included,
  // gives an empty text. The literal with "\x01" is split in two because the "c" of "ctrl" is a
  // hex digit and would otherwise join the escape.
  const std::vector<Case> cases = {
      {"AB_CD EF", 1, "AB CD"},
      {"AB_CD EF", 2, "EF"},
      {"_ X", 1, ""},
      {"_ X", 2, "X"},
      {"A B", 3, ""},
      {"", 1, ""},
      {"  lead\ttab\x01" "ctrl", 3, "ctrl"},  // codes 0-32 all separate words
      {"__", 1, "  "},                        // only a lone "_" is the empty word
      {"A B", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetWord(c.Text, c.N), c.Word) << "'" << c.Text << "' word " << c.N;
    // Splitting a line gives each word as GetWord does, also into a vector
    // that still holds the longer words of another line.
    std::vector<std::string> words = {"OLD_WORD_LONGER_THAN_ANY", "_", "X", "Y", "Z"};
    std::size_t count = SplitWords(c.Text, words);
    // The returned count bounds the index, not the size of the vector, which starts with five old
    // entries. A number outside 1 to count stands for the empty text that GetWord gives.
    std::string split = c.N >= 1 && c.N <= static_cast<int>(count) ? words[static_cast<std::size_t>(c.N - 1)] : "";
    EXPECT_EQ(split, c.Word) << "'" << c.Text << "' split word " << c.N;
    EXPECT_EQ(static_cast<int>(count), CountWords(c.Text));
  }

  EXPECT_EQ(CountWords(""), 0);
  EXPECT_EQ(CountWords("   "), 0);
  EXPECT_EQ(CountWords(" a  bb\tc "), 3);

  EXPECT_EQ(PackWord("", 5, '_'), "_____");
  // The width is a minimum: "A B" is three characters and stays whole in a field of 2.
  EXPECT_EQ(PackWord("A B", 2, ' '), "A_B");
  EXPECT_EQ(PackWord("AB", 5, '.'), "AB...");
  // A line of packed words reads back word by word.
  const std::vector<std::string> fields = {"Top Hung", "", "2.5", " x "};
  std::string line;
  // The empty field becomes a lone "_" and so still counts as a word, while " x " becomes "_x_"
  // and keeps its outer blanks. The added blank would separate the words even if a field filled
  // all 12 places.
  for (const std::string& f : fields) line += PackWord(f, 12, ' ') + " ";
  ASSERT_EQ(CountWords(line), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetWord(line, i + 1), fields[static_cast<std::size_t>(i)]);
}

TEST(TextWords, YesNoAndHashes) {
  EXPECT_EQ(BoolToYN(true), "Y");
  EXPECT_EQ(BoolToYN(false), "N");
  EXPECT_TRUE(YNToBool("Y"));
  // Just the exact text "Y" is true; lower case, a longer word or a leading blank makes it false.
  for (const char* s : {"y", "N", "", "YES", " Y"}) EXPECT_FALSE(YNToBool(s)) << s;

  std::string s = "BI#.$$$";
  ReplaceHash(s, "12");
  EXPECT_EQ(s, "BI12.$$$");
  // One call replaces the first "#" and leaves later ones alone, even when the replacement is
  // empty.
  s = "a#b#";
  ReplaceHash(s, "");
  EXPECT_EQ(s, "ab#");
  s = "none";
  ReplaceHash(s, "X");
  EXPECT_EQ(s, "none");
  s = "BI#.$$$";
  ReplaceHashReal(s, 3, 0);
  EXPECT_EQ(s, "BI3.$$$");
  s = "# mm";
  ReplaceHashReal(s, 12.345, 1);
  EXPECT_EQ(s, "12.3 mm");
}

TEST(TextNames, MakeNameKey) {
  struct Case {
    std::string Name;
    std::string Key;
  };
  // The key is the first word's upper-cased consonants and digits. Y is dropped like a vowel,
  // which is why "Eye" keeps nothing and falls back to the whole name. For "Hellmann", H, L, M and
  // N remain, since E and A are dropped and each double counts once.
  const std::vector<Case> cases = {
      {"Smith", "SMTH"},
      {"Boulevard Road", "BLVRD"},
      {"AE", "AE"},
      {"smith", "SMTH"},               // upper-cased first
      {"  Smith", "SMTH"},             // leading blanks skipped
      {"Hellmann", "HLMN"},            // doubled letters once
      {"Sash-Frame", "SSHFRM"},        // other signs vanish
      {"Top 2 Light", "TP"},           // first word only
      {"Casement 600 Left", "CSMNT"},  // only the first 12 characters count
      {"ABCDEFGHIJKLMNOP", "BCDFGHJKL"},
      {"BCDFGHJKLMNPQRST", "BCDFGHJKLMNP"},
      {"Eye", "EYE"},                 // nothing kept: the upper-cased name
      {"ae ", ""},                    // the blank after the vowels is kept, then dropped as the last
      {"", ""},
      {"   ", ""},
      {"A1", "1"},
      {"T-T", "TT"},                  // "-" differs from "T", so the second T counts
      {"O" + Oe, "O" + OeUpper},      // nothing kept: the upper-cased name
  };
  for (const Case& c : cases) EXPECT_EQ(MakeNameKey(c.Name), c.Key) << "'" << c.Name << "'";
}

TEST(TextNames, StripExtensionAndMatchMask) {
  EXPECT_EQ(StripExtension("KVRUTILS.DFT"), "KVRUTILS");
  EXPECT_EQ(StripExtension("A.B.C"), "A");
  EXPECT_EQ(StripExtension("NODOT"), "NODOT");
  EXPECT_EQ(StripExtension(".X"), "");

  struct Case {
    std::string Mask;
    std::string Text;
    bool Match;
  };
  // A "*" needs at least one character and ends the comparison: "A*C" matches "AZZZ" because the
  // "C" is not looked at. A "?" takes exactly one character, lengths must agree when there is no
  // "*", and an empty mask matches any of the texts tried.
  const std::vector<Case> cases = {
      {"AB*", "ABCD", true},  {"AB*", "AB", false},   {"A?C", "ABCD", false}, {"", "X", true},
      {"", "", true},         {"A?C", "AXC", true},   {"A?C", "ABD", false},  {"ABC", "ABC", true},
      {"ABC", "abc", false},  {"*", "", false},       {"*", "Q", true},       {"A*C", "AZZZ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchMask(c.Mask, c.Text), c.Match) << c.Mask << " / " << c.Text;
}

TEST(TextNames, AddBackslash) {
  struct Case {
    std::string Path;
    std::string Result;
  };
  const std::vector<Case> cases = {
      {"", ""},           {"C:", "C:"},      {"C:\\", "C:\\"},       {"DATA", "DATA\\"},
      {"C:\\DATA\\", "C:\\DATA\\\\"},      {"AB\\", "AB\\"},       {"A:B", "A:B\\"},
      {"D", "D\\"},
  };
  for (const Case& c : cases) {
    std::string path = c.Path;
    AddBackslash(path);
    EXPECT_EQ(path, c.Result) << c.Path;
  }
}

TEST(TextHex, DigitsHexStrAndPointerText) {
  EXPECT_EQ(HexDigit(0), '0');
  EXPECT_EQ(HexDigit(9), '9');
  EXPECT_EQ(HexDigit(10), 'A');
  EXPECT_EQ(HexDigit(15), 'F');
  EXPECT_EQ(HexStr(255, 4), "00FF");
  EXPECT_EQ(HexStr(0, 4), "0000");
  EXPECT_EQ(HexStr(0xABCD, 2), "ABCD");  // never cut
  EXPECT_EQ(HexStr(0xFFFF, 4), "FFFF");
  EXPECT_EQ(HexStr(0x1F, 0), "1F");

  EXPECT_EQ(PointerText(nullptr), "0000:0000");
  // The upper and lower 16 bits of the value are printed as two groups of four hex digits.
  EXPECT_EQ(PointerText(reinterpret_cast<const void*>(uintptr_t{0x1234ABCD})), "1234:ABCD");
  EXPECT_EQ(PointerText(uintptr_t{0x000F0001}), "000F:0001");
  EXPECT_EQ(PointerText(uintptr_t{0}), "0000:0000");
  if constexpr (sizeof(uintptr_t) == 8) {
    // The parentheses matter: outside a template the branch is still checked where pointers have
    // 32 bits, and braces would reject the constant there as narrowing.
    EXPECT_EQ(PointerText(uintptr_t(0x7FFF00C0FFEEull)), "00C0:FFEE");  // the low 32 bits
  }
}

TEST(TextNumbers, TextToReal) {
  struct Case {
    std::string Text;
    double Value;
  };
  // Blanks are removed first, even between digits. A minus may also trail, and two minus signs
  // cancel, so "-5-" is 5. One stray character makes the whole result 0 instead of keeping the
  // digits before it, and so does a value too large for a double.
  const std::vector<Case> cases = {
      {"12.5", 12.5},    {" 12 .5", 12.5},   {"12.5-", -12.5},  {".5", 0.5},     {"5.", 5.0},
      {"12a", 0},        {"", 0},            {"abc", 0},        {"   ", 0},      {"-3", -3},
      {"+3", 3},         {"1E3", 1000},      {"1.5E-2", 0.015}, {"2e+1", 20},    {"-", 0},
      {".", 0},          {"1.2.3", 0},       {"1E", 0},         {"E5", 0},       {"--5", 0},
      {"-5-", 5},        {"1,5", 0},         {"0x10", 0},       {"1E999", 0},    {"1E-999", 0},
      {"-.5", 0},        {"007", 7},         {"12 345", 12345},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToReal(c.Text), c.Value) << "'" << c.Text << "'";
}

TEST(TextNumbers, TextToLongTruncatesAndClamps) {
  struct Case {
    std::string Text;
    int32_t Value;
  };
  // The fraction is cut towards zero, so -7.9 gives -7 and not -8. Values outside the 32-bit range
  // stop at its nearer end: 2147483648 is one too many and gives INT32_MAX.
  const std::vector<Case> cases = {
      {"7.9", 7},
      {"-7.9", -7},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"1E20", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-1E20", INT32_MIN},
      {"x", 0},
      {"99-", -99},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToLong(c.Text), c.Value) << c.Text;
}

TEST(TextNumbers, RealToTextRoundsWithItsBias) {
  struct Case {
    double X;
    int Width;
    int Decimals;
    std::string Text;
  };
  // A small amount is added before rounding, whatever the sign, so halves move upwards: 2.5 gives
  // 3, but -2.5 gives -2. It also carries 1.005, which a double holds slightly too low, up to
  // 1.01.
  const std::vector<Case> cases = {
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-2"},          // the bias takes -2.5 up to -2
      {1.005, 6, 2, "  1.01"},
      {2.675, 0, 2, "2.68"},       // stored just below the half
      {-2.675, 0, 2, "-2.67"},
      {-1.25, 0, 1, "-1.2"},
      {-3.7, 6, 1, "  -3.7"},
      {12.0, 8, 3, "  12.000"},
      {1234.5, 3, 1, "1234.5"},     // wider than Width when needed
      {0, 0, 0, "0"},
      {0, 4, 2, "0.00"},
      {-0.001, 0, 2, "0.00"},       // rounds to zero: no sign
      {-0.4, 0, 0, "0"},
      {-0.6, 0, 0, "-1"},
      {1e6, 0, 0, "1000000"},
      {0.5, 0, -2, "1"},            // no decimals asked
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealToText(c.X, c.Width, c.Decimals), c.Text) << c.X << " " << c.Width << " " << c.Decimals;
  EXPECT_EQ(RealToText(1e300, 0, 2).size(), 255u);
}

TEST(TextNumbers, EmptyBlankAndUpForms) {
  // Magnitudes below 0.001 give an empty text whatever the decimals asked; 0.001 itself is
  // printed.
  EXPECT_EQ(RealToTextOrEmpty(0.0004, 5, 1), "");
  EXPECT_EQ(RealToTextOrEmpty(-0.0009, 5, 1), "");
  EXPECT_EQ(RealToTextOrEmpty(0.001, 5, 3), "0.001");
  // Unlike the form above, a tiny value is still printed here, as 0.0, while an exact zero gives
  // blanks to the full width.
  EXPECT_EQ(RealToTextOrBlanks(0.0004, 5, 1), "  0.0");
  EXPECT_EQ(RealToTextOrBlanks(0, 5, 1), "     ");
  EXPECT_EQ(RealToTextOrBlanks(7, 3, 0), "  7");

  struct Case {
    double X;
    int Width;
    int Decimals;
    std::string Text;
  };
  // Without decimals a fraction goes up to the next whole number unless it is a tiny excess:
  // 2.00000001 is 0.00000001 over and stays 2, while 2.0000002 is 0.0000002 over and becomes 3.
  // Zero gives blanks to the width.
  const std::vector<Case> cases = {
      {2.1, 0, 0, "3"},
      {2.0, 0, 0, "2"},
      {2.00000001, 0, 0, "2"},   // within 0.0000001 above a whole number
      {2.0000002, 0, 0, "3"},
      {0, 4, 0, "    "},
      {0.01, 0, 0, "1"},
      {2.25, 6, 1, "   2.2"},  // with decimals: plain rounding, no bias
      {2.35, 0, 1, "2.4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealToTextUp(c.X, c.Width, c.Decimals), c.Text) << c.X << " " << c.Width << " " << c.Decimals;
}

TEST(TextNumbers, MinMaxAndTolerances) {
  EXPECT_EQ(LongMin(-5, 3), -5);
  EXPECT_EQ(LongMax(-5, 3), 3);
  EXPECT_EQ(LongMin(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_DOUBLE_EQ(RealMin(1.5, -2.5), -2.5);
  EXPECT_DOUBLE_EQ(RealMax(1.5, -2.5), 1.5);

  EXPECT_TRUE(RealEqual(1.0, 1.0009));
  EXPECT_FALSE(RealEqual(1.0, 1.001));
  EXPECT_TRUE(RealEqual(-1.0009, -1.0));
  EXPECT_FALSE(RealEqual(0, -0.0011));
  // Values a tolerance apart, as typed, are not equal, whatever their size.
  struct Pair {
    std::string A;
    std::string B;
  };
  // A plain "difference < 0.001" would fail here: as doubles, 1.001 - 1.0 comes out slightly below
  // 0.001 and would count as equal.
  const std::vector<Pair> apart = {{"1.0", "1.001"}, {"0", "0.001"},         {"0", "-0.001"},
                                   {"2.5", "2.501"}, {"1234.567", "1234.568"}, {"99999.999", "100000"},
                                   {"-50.001", "-50"}, {"0.1", "0.101"},        {"8191.999", "8192"}};
  for (const Pair& p : apart) {
    double a = TextToReal(p.A);
    double b = TextToReal(p.B);
    EXPECT_FALSE(RealEqual(a, b)) << p.A << " " << p.B;
    // Moves b a tenth of the way back to a, leaving nine tenths of the tolerance: for 1.0 and
    // 1.001 the second value is 1.0009, which must be equal.
    EXPECT_TRUE(RealEqual(a, b + (a - b) * 0.1)) << p.A << " " << p.B;
    // RealClose has a tolerance of 0.5 with the same rule at its edge: exactly 0.5 apart is not
    // close, 0.499 is.
    EXPECT_FALSE(RealClose(a, a + TextToReal("0.5"))) << p.A;
    EXPECT_TRUE(RealClose(a, a + TextToReal("0.499"))) << p.A;
  }
  EXPECT_TRUE(RealClose(3.0, 3.49));
  EXPECT_FALSE(RealClose(3.0, 3.5));
  EXPECT_TRUE(RealClose(3.0, 2.51));
}

}  // namespace
}  // namespace kelvor
