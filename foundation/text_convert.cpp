/*
 * Converts between texts and numbers, and trims, pads, splits, packs and matches texts. Routines
 * that lengthen a text cut the result to MaxTextLength, and positions in a text count from 1.
 * Number output runs through FormatFixed after each caller has applied its own rule for zero and
 * rounding; number input runs through TextToReal, where a text that is no number reads as 0.
 * PackWord writes the form that GetWord and SplitWords read back, with "_" standing for a blank or
 * for an empty word. The tolerance tests at the end share WithinTolerance.
 */
#include "foundation/text_convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace kelvor {

namespace {

constexpr char Blank = ' ';

// A text that a routine has lengthened, cut to the longest counted text.
std::string Cut(std::string s) {
  if (s.size() > MaxTextLength) s.resize(MaxTextLength);
  return s;
}

// Control characters separate words just as blanks do. The cast keeps characters above 127 as word
// characters where char is signed and they would compare as negative.
bool IsWordChar(char ch) { return static_cast<unsigned char>(ch) > 32; }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The line-drawing characters of code page 437 that frame report lines.
bool IsFrameChar(char ch) {
  switch (static_cast<unsigned char>(ch)) {
    case 179: case 180: case 182: case 186: case 187: case 188:
    case 191: case 192: case 193: case 194: case 195: case 196: case 197:
    case 199: case 200: case 201: case 205: case 207: case 209: case 217: case 218:
      return true;
    default:
      return false;
  }
}

// Fixed notation with exactly `decimals` digits, right-aligned in `width`.
// A value that rounds to zero is written without a sign.
std::string FormatFixed(double x, int width, int decimals) {
  // A negative precision would make snprintf fall back to six decimals, and a very large one would
  // not fit the buffer.
  decimals = std::clamp(decimals, 0, static_cast<int>(MaxTextLength));
  // Room for the 309 digits of the largest double, the point and 255 decimals.
  char buffer[600];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  std::string text = buffer;
  if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  // Padding comes after the sign is dropped, so -0.001 in width 6 with two decimals gives two
  // blanks and "0.00". A number longer than the width is kept whole.
  if (width > static_cast<int>(text.size())) text.insert(0, MakeSpaces(width - static_cast<int>(text.size())));
  return Cut(std::move(text));
}

// Optional sign, digits, optionally "." and digits, optionally "E" (or "e") with an
// optional sign and digits; nothing else.
bool IsDecimalNumber(const std::string& s) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // At least one digit is required wherever digits are expected, so "5." and "1E" are refused
    // here.
    return i > start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!digits()) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

// |a - b| < tolerance, where a difference equal to the tolerance within the
// precision of a six-byte real (39-bit mantissa) reaches it: 1.001 and 1.0
// differ by 0.001 although their doubles differ by a hair less.
bool WithinTolerance(double a, double b, double tolerance) {
  // The slack grows with the size of the values. For 1.001 and 1.0 it is about 1.8E-12, more than
  // the hair by which their difference falls short of 0.001, so the two count as different.
  double slack = (std::fabs(a) + std::fabs(b)) * std::ldexp(1.0, -40);
  return std::fabs(a - b) < tolerance - slack;
}

// Knows capitals only, so the character must have gone through UpperChar first.
bool IsKeyVowel(char ch) {
  return ch == 'A' || ch == 'E' || ch == 'I' || ch == 'O' || ch == 'U' || ch == 'Y';
}

bool IsKeyChar(char ch) { return ch == Blank || IsDigit(ch) || (ch >= 'A' && ch <= 'Z'); }

}  // namespace

char UpperChar(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c == 132) return static_cast<char>(142);  // a umlaut
  if (c == 148) return static_cast<char>(153);  // o umlaut
  return ch;
}

std::string UpperStr(const std::string& s) {
  std::string r = s;
  for (char& ch : r) ch = UpperChar(ch);
  return r;
}

std::string StripBlanks(const std::string& s) {
  std::string r = s;
  r.erase(std::remove(r.begin(), r.end(), Blank), r.end());
  return r;
}

// A run of blanks becomes one blank, at the start and end of the text too.
std::string SqueezeBlanks(const std::string& s) {
  std::string r;
  for (char ch : s)
    if (ch != Blank || r.empty() || r.back() != Blank) r += ch;
  return r;
}

// The position of the last non-blank, counted from 1, is also the length to keep; a text of blanks
// gives 0 and so an empty result.
std::string TrimTrailing(const std::string& s) { return s.substr(0, static_cast<std::size_t>(LastNonBlank(s))); }

// Stops at the last character without testing it: three blanks give 3, and an empty text gives 1.
int FirstNonBlank(const std::string& s) {
  int pos = 1;
  while (pos < static_cast<int>(s.size()) && s[pos - 1] == Blank) ++pos;
  return pos;
}

std::string TrimLeading(const std::string& s) {
  if (s.empty()) return s;
  return s.substr(static_cast<std::size_t>(FirstNonBlank(s) - 1));
}

// The trailing blanks go first: a text of blanks is then already empty, where TrimLeading alone
// would leave one blank of it.
std::string TrimBoth(const std::string& s) { return TrimLeading(TrimTrailing(s)); }

int LastNonBlank(const std::string& s) {
  std::size_t last = s.find_last_not_of(Blank);
  return last == std::string::npos ? 0 : static_cast<int>(last + 1);
}

std::string BlankCharSet(const std::string& s) {
  std::string r = s;
  for (char& ch : r)
    if (IsFrameChar(ch)) ch = Blank;
  return r;
}

void UnderscoresToBlanks(std::string& s) { std::replace(s.begin(), s.end(), '_', Blank); }

// Zero or a negative count gives an empty text, so callers can pass a width less a length without
// checking which is larger.
std::string MakeSpaces(int n) {
  return n <= 0 ? std::string() : std::string(std::min<std::size_t>(static_cast<std::size_t>(n), MaxTextLength), Blank);
}

std::string MakeXString(int n) {
  return n <= 0 ? std::string() : std::string(std::min<std::size_t>(static_cast<std::size_t>(n), MaxTextLength), 'X');
}

// A text already longer than the width is not shortened to it.
std::string PadRight(const std::string& s, int width) {
  return Cut(s + MakeSpaces(width - static_cast<int>(s.size())));
}

// Gives only the left margin, not the text itself. Five characters in width 10 get 2 blanks, the
// odd one being left to the right; a text wider than the width gets none.
std::string CentreSpaces(const std::string& s, int width) { return MakeSpaces((width - static_cast<int>(s.size())) / 2); }

// Writing "xy" at 3 over "ABCDEF" gives "ABxyEF". A position below 1 counts as 1, and one past the
// end appends the source directly, with no blanks to fill the gap.
void OverwriteAt(const std::string& src, std::string& dest, int pos) {
  std::size_t at = static_cast<std::size_t>(std::max(pos, 1) - 1);
  std::size_t resume = at + src.size();
  std::string r = dest.substr(0, std::min(at, dest.size())) + src;
  if (resume < dest.size()) r += dest.substr(resume);
  dest = Cut(std::move(r));
}

namespace {

// Word := the characters Start .. End - 1 of S as a word reads: "_" as a
// blank, "_" alone as the empty word. Word keeps its room.
void WordAt(const std::string& s, std::size_t start, std::size_t end, std::string& word) {
  word.resize(end - start);
  std::replace_copy(s.begin() + static_cast<std::ptrdiff_t>(start), s.begin() + static_cast<std::ptrdiff_t>(end),
                    word.begin(), '_', Blank);
  if (word == " ") word.clear();
}

}  // namespace

// Words count from 1. A number with no such word gives the empty text, the same answer as for a
// word written "_"; CountWords tells the two apart.
std::string GetWord(const std::string& s, int n) {
  std::size_t i = 0;
  std::string w;
  for (int word = 1; i < s.size(); ++word) {
    while (i < s.size() && !IsWordChar(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && IsWordChar(s[i])) ++i;
    // Only separators were left, so there is no further word.
    if (start == i) break;
    if (word == n) {
      WordAt(s, start, i, w);
      return w;
    }
  }
  return w;
}

// The strings already in the vector are reused and it is never shortened. Entries from the
// returned count on may still hold words of an earlier call, so callers must go by the count and
// not by the vector's size.
std::size_t SplitWords(const std::string& s, std::vector<std::string>& words) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && !IsWordChar(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && IsWordChar(s[i])) ++i;
    if (start == i) break;
    if (count == words.size()) words.emplace_back();
    WordAt(s, start, i, words[count++]);
  }
  return count;
}

int CountWords(const std::string& s) {
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (IsWordChar(s[i]) && (i == 0 || !IsWordChar(s[i - 1]))) ++count;
  return count;
}

// Blanks are replaced before the fill is added, so a blank used as fill stays a separator when the
// text is read back. An underscore in the text itself comes back as a blank.
std::string PackWord(const std::string& s, int width, char fill) {
  std::string r = s.empty() ? std::string("_") : s;
  std::replace(r.begin(), r.end(), Blank, '_');
  if (width > static_cast<int>(r.size())) r.append(static_cast<std::size_t>(width) - r.size(), fill);
  return Cut(std::move(r));
}

std::string BoolToYN(bool b) { return b ? "Y" : "N"; }

bool YNToBool(const std::string& s) { return s == "Y"; }

// Only the first "#" is replaced, so a text with several is filled from left to right by repeated
// calls, provided the inserted text holds no "#" of its own.
void ReplaceHash(std::string& s, const std::string& t) {
  std::size_t hash = s.find('#');
  if (hash == std::string::npos) return;
  s = Cut(s.substr(0, hash) + t + s.substr(hash + 1));
}

void ReplaceHashReal(std::string& s, double x, int decimals) { ReplaceHash(s, RealToText(x, 0, decimals)); }

// Builds a key from the consonants and digits of the first 12 characters, dropping vowels and
// doubled letters: "Miller" gives "MLR". The key ends at its first blank, so "Miller Smith" gives
// "MLR" as well.
std::string MakeNameKey(const std::string& s) {
  std::string name = s.substr(0, 12);
  std::string key;
  std::size_t i = 0;
  while (i < name.size() && name[i] == Blank) ++i;
  char previous = '\0';
  while (i < name.size()) {
    char ch = UpperChar(name[i]);
    if (!IsKeyVowel(ch) && ch != previous && IsKeyChar(ch)) key += ch;
    // Set for skipped characters too, so only direct neighbours count as doubled: both L of "LIL"
    // stay.
    previous = ch;
    ++i;
    if (ch == Blank)
      while (i < name.size() && name[i] == Blank) ++i;
  }
  // A name with nothing but vowels keeps them, so "Eyo" gives "EYO" and not an empty key.
  if (key.empty()) key = UpperStr(SqueezeBlanks(name));
  if (!name.empty() && name.back() == Blank && !key.empty()) key.pop_back();
  std::size_t blank = key.find(Blank);
  if (blank != std::string::npos) key.resize(blank);
  return key.substr(0, 12);
}

// Cuts at the first point, so "A.B.C" gives "A"; without a point the whole text is kept.
std::string StripExtension(const std::string& s) { return s.substr(0, s.find('.')); }

bool MatchMask(const std::string& mask, const std::string& s) {
  if (mask.empty()) return true;
  // Also keeps the index into the text within bounds in the loop below.
  if (s.size() < mask.size()) return false;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // Whatever follows the star in the mask is not compared.
    if (mask[i] == '*') return true;
    if (mask[i] != '?' && mask[i] != s[i]) return false;
  }
  return s.size() == mask.size();
}

void AddBackslash(std::string& path) {
  if (path.empty()) return;
  // A bare drive such as "C:" means its current directory; a backslash would turn it into the
  // root.
  if (path.size() == 2 && path[1] == ':') return;
  if (path.size() == 3 && path[2] == '\\') return;
  path = Cut(path + '\\');
}

char HexDigit(int n) { return "0123456789ABCDEF"[n & 15]; }

std::string HexStr(uint16_t n, int width) {
  std::string r;
  // Runs at least once so that 0 gives "0". The width only pads: 26 in width 4 gives "001A", and
  // in width 1 still "1A".
  do {
    r.insert(r.begin(), HexDigit(n & 15));
    n = static_cast<uint16_t>(n >> 4);
  } while (n != 0);
  if (width > static_cast<int>(r.size())) r.insert(0, static_cast<std::size_t>(width) - r.size(), '0');
  return Cut(std::move(r));
}

std::string PointerText(const void* p) { return PointerText(reinterpret_cast<uintptr_t>(p)); }

// Only the low 32 bits are shown, as two halves of four digits: 0x1234ABCD gives "1234:ABCD".
std::string PointerText(uintptr_t address) {
  uint32_t low = static_cast<uint32_t>(address & 0xFFFFFFFFu);
  return HexStr(static_cast<uint16_t>(low >> 16), 4) + ":" + HexStr(static_cast<uint16_t>(low & 0xFFFF), 4);
}

double TextToReal(const std::string& s) {
  // Blanks inside the number go as well, so "1 234" reads as 1234.
  std::string t = StripBlanks(s);
  if (t.empty()) return 0;
  bool negate = false;
  // A minus may follow the number: "12.5-" gives -12.5.
  if (t.back() == '-') {
    t.pop_back();
    negate = true;
    if (t.empty()) return 0;
  }
  if (t.front() == '.') t.insert(t.begin(), '0');
  if (t.back() == '.') t += '0';
  // from_chars alone would also take words such as "inf" and "nan".
  if (!IsDecimalNumber(t)) return 0;
  double value = 0;
  // from_chars accepts a leading minus but not a plus.
  const char* first = t.data() + (t.front() == '+' ? 1 : 0);
  auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
  // A number beyond the range of a double is no number the system can hold.
  if (error != std::errc() || end != t.data() + t.size()) return 0;
  return negate ? -value : value;
}

// Cuts towards zero, so "-2.9" gives -2. The limits are tested while the value is still a double,
// since converting one outside the range of int32_t is undefined.
int32_t TextToLong(const std::string& s) {
  double value = std::trunc(TextToReal(s));
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string RealToText(double x, int width, int decimals) {
  // The small bias keeps values stored a hair below a half, such as 2.675,
  // from rounding down.
  return FormatFixed(x + 0.00000001, width, decimals);
}

// Zero is judged within 0.001 here, so 0.0004 gives an empty text; RealToTextOrBlanks blanks only
// an exact 0 and fills the width.
std::string RealToTextOrEmpty(double x, int width, int decimals) {
  return RealEqual(x, 0) ? std::string() : RealToText(x, width, decimals);
}

std::string RealToTextOrBlanks(double x, int width, int decimals) {
  return x == 0 ? MakeSpaces(width) : RealToText(x, width, decimals);
}

std::string RealToTextUp(double x, int width, int decimals) {
  if (x == 0) return MakeSpaces(width);
  // Rounds up to the next whole number: 2.1 becomes 2.5999999 and prints as 3, while 2 becomes
  // 2.4999999 and stays 2. With decimals the usual rounding applies.
  if (decimals == 0) x += 0.4999999;
  return FormatFixed(x, width, decimals);
}

int32_t LongMin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t LongMax(int32_t a, int32_t b) { return a > b ? a : b; }
double RealMin(double a, double b) { return a < b ? a : b; }
double RealMax(double a, double b) { return a > b ? a : b; }

bool RealEqual(double a, double b) { return WithinTolerance(a, b, 0.001); }
// The limit itself is outside: 1.0 and 1.5 are not close.
bool RealClose(double a, double b) { return WithinTolerance(a, b, 0.5); }

}  // namespace kelvor
