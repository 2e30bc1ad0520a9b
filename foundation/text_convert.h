#pragma once
// Text and number conversion: the helpers with which screens, setup files and
// data files turn numbers into text and back, cut and pad texts, read lines
// word by word, compare names and form search keys. They hold no state.
//
// Texts are std::string of code page 437 bytes; positions are counted from 1.
// A routine that lengthens a text (padding, packing, inserting, appending)
// cuts its result to MaxTextLength, the longest counted text.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvor {

constexpr std::size_t MaxTextLength = 255;

// Characters and case.
char UpperChar(char ch);  // a-z to A-Z, 132 to 142, 148 to 153; others unchanged
std::string UpperStr(const std::string& s);

// Blanks, filling and cutting.
std::string StripBlanks(const std::string& s);    // every blank removed
std::string SqueezeBlanks(const std::string& s);  // every run of blanks made one blank
std::string TrimTrailing(const std::string& s);   // an all-blank text gives ""
// Position of the first non-blank, stopping at the last position: an
// all-blank text of length L gives L, the empty text 1.
int FirstNonBlank(const std::string& s);
std::string TrimLeading(const std::string& s);  // from FirstNonBlank on: "   " gives " "
std::string TrimBoth(const std::string& s);     // TrimLeading of TrimTrailing: "   " gives ""
int LastNonBlank(const std::string& s);         // length of TrimTrailing(s)
std::string BlankCharSet(const std::string& s);  // line-drawing characters become blanks
void UnderscoresToBlanks(std::string& s);
std::string MakeSpaces(int n);   // n blanks; "" when n <= 0
std::string MakeXString(int n);  // n letters "X"; "" when n <= 0
std::string PadRight(const std::string& s, int width);
std::string CentreSpaces(const std::string& s, int width);  // the blanks that centre s in width columns
// Dest := its first pos-1 characters, then src, then what dest held from
// column pos+length(src) on.
void OverwriteAt(const std::string& src, std::string& dest, int pos);

// Words: runs of characters above code 32.
std::string GetWord(const std::string& s, int n);  // n-th word, "_" read as blank, "_" alone as ""
int CountWords(const std::string& s);
// Every word of S in order, each as GetWord gives it: word N is element
// N - 1 of Words. Answers the number of words. Words only grows: elements
// past the count are left as they were, so that a reader of many lines
// reuses one vector and the room of its strings.
std::size_t SplitWords(const std::string& s, std::vector<std::string>& words);
std::string PackWord(const std::string& s, int width, char fill);  // the writer of GetWord; never cuts s
std::string BoolToYN(bool b);
bool YNToBool(const std::string& s);  // true only for exactly "Y"
void ReplaceHash(std::string& s, const std::string& t);  // the first "#" becomes t
void ReplaceHashReal(std::string& s, double x, int decimals);

// Names, keys, files.
std::string MakeNameKey(const std::string& s);  // the 12-character search key of a name
std::string StripExtension(const std::string& s);
bool MatchMask(const std::string& mask, const std::string& s);
void AddBackslash(std::string& path);
char HexDigit(int n);  // 0..15 to "0".."9", "A".."F"
std::string HexStr(uint16_t n, int width);  // upper-case hex, "0"-padded on the left to width
// "SSSS:OOOO": the high and low 16 bits of the address's low 32 bits;
// "0000:0000" for a null pointer.
std::string PointerText(const void* p);
std::string PointerText(uintptr_t address);

// Numbers. TextToReal never fails: a text that is not a number gives 0.
double TextToReal(const std::string& s);
int32_t TextToLong(const std::string& s);  // fraction cut off; clamped to the 32-bit range
std::string RealToText(double x, int width, int decimals);
std::string RealToTextOrEmpty(double x, int width, int decimals);   // "" when RealEqual(x, 0)
std::string RealToTextOrBlanks(double x, int width, int decimals);  // width blanks when x is exactly 0
std::string RealToTextUp(double x, int width, int decimals);        // whole numbers rounded up
int32_t LongMin(int32_t a, int32_t b);
int32_t LongMax(int32_t a, int32_t b);
double RealMin(double a, double b);
double RealMax(double a, double b);
bool RealEqual(double a, double b);  // |a - b| < 0.001: lengths, angles, money, tests for zero
bool RealClose(double a, double b);  // |a - b| < 0.5: equal to the nearest half unit

}  // namespace kelvor
