#pragma once
// Drawing-sheet layouts. A layout file NAME.LAY (current directory, read
// only) is a text file: its title, then one element a line: a keyword (the
// line's first four characters), a name whose characters from the fifth on
// give the element's number (VIEW3 is view 3), the rectangle X1 Y1 X2 Y2 as
// fractions of the sheet, then the keyword's own words. Words are runs of
// characters above the blank; an underscore stands for a blank. A VIEW
// line of a "US" box with the word ROOF after its group shows the roof
// alone.
//
// It is read two ways: as a list of elements for the sheet renderer, and as
// the arrays of view boxes, text blocks and title blocks that the operator
// fills in. The operator's part is kept in the settings file NAME.SET of the
// personal directory: the view boxes (213 bytes each), each block's flag
// with its texts (53 bytes each) when entered, the title blocks (146 bytes
// each), all little-endian; the counts come from the layout file.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "drawing/view_options.h"
#include "foundation/counted_text.h"
#include "foundation/degree_maths.h"
#include "foundation/pick_lists.h"

namespace kelvor {

constexpr const char* LayoutExtension = ".LAY";
constexpr const char* LayoutSetExtension = ".SET";
constexpr int LayoutBoxBytes = 213;
constexpr int LayoutBlockTextBytes = 53;
constexpr int TitleBlockBytes = 146;
constexpr int TitleEntryBytes = 81;  // the sheet editor's part of a title block
constexpr int LayoutViewFieldBytes = 100;

enum LayoutElementKind : uint8_t {
  LayoutView = 0,
  LayoutText = 1,
  LayoutBorder = 2,
  LayoutScale = 3,
  LayoutTitle = 4,
  LayoutDate = 5,
};
// Where a text element's text comes from.
enum LayoutTextSource : uint8_t { FromViewCaption = 0, FromBlockText = 1, OwnText = 2 };

// One element line, as the renderer reads it. Fields by kind:
//  view:   Number (from the name), Group (word 7 of a US or BR box, else 0)
//  text:   Number (of the FT or VT reference; 0 for a BLCK line), Block (the
//          current block), Size (word 8), Source, Pen (word 6), Centre and
//          Underline (^C, ^U in word 7), Text (word 10)
//  border: Block (word 9), Pen (word 6), FirstNoCorner (word 7 "NC"),
//          SecondNoCorner (word 8 "NC"), Clockwise (word 8 "CL")
//  scale:  Size (word 8), Group (from the name), Drawn, Scale, Pen (word 6)
//  title:  Number (from the name), Pen (word 6)
//  date:   Size (word 7), Pen (word 6), Text (word 8: the date format)
struct LayoutElement {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  LayoutElementKind Kind = LayoutView;
  int16_t Number = 0;
  int16_t Group = 0;
  int16_t Block = 0;
  int16_t Size = 0;
  int16_t Pen = 0;
  LayoutTextSource Source = OwnText;
  bool Centre = false;
  bool Underline = false;
  bool FirstNoCorner = false;
  bool SecondNoCorner = false;
  bool Clockwise = false;
  bool Drawn = false;
  int16_t Scale = 0;
  CountedText<255> Text;
};
using LayoutElementList = std::list<LayoutElement>;

// A view box; also the unit of the settings file.
struct LayoutBox {
  CountedText<50> Caption;
  int16_t CaptionNumber = 0;
  CountedText<10> Kind;  // "US", "BR", "DX" or "SV"
  uint8_t ViewSet = 0;   // a view has been stored in the box
  // The view's matrix; a "DX" box keeps the DXF file of the layout, and the
  // file the operator chose for it, in the same 100 bytes instead.
  TransformMatrix View;
  CountedText<12> DxfName;
  CountedText<80> DxfChoice;
  double ViewDistance = 0;
  int16_t ViewChoice = 0;
  DrawingToggles ViewOptions{};
  WindowDrawingSettings DrawingOptions{};
  // A "US" box whose layout line says ROOF after its group draws only the
  // roof of the first structure. It comes from the layout file each time
  // and is not kept in the settings file.
  bool RoofOnly = false;
};

struct LayoutBlockText {
  CountedText<50> Text;
  int16_t Number = 0;
};

struct LayoutBlock {
  uint8_t TextsEntered = 0;
  int16_t TextCount = 0;
  CountedText<50> Caption;
  std::vector<LayoutBlockText> Texts;  // TextCount of them once allocated
};

struct TitleBlock {
  uint8_t Flag = 0;
  CountedText<50> Caption;
  CountedText<12> FileName;
  std::array<uint8_t, TitleEntryBytes> Entries{};  // the sheet editor's entries
};

// The edit form of the current layout. The arrays are numbered from 1
// (index 0 is box 1); the counts are the numbers of VIEW, BLCK and TBLK
// lines and stay when the arrays are freed.
struct Layout {
  int16_t ViewCount = 0;
  std::vector<LayoutBox> Views;
  int16_t BlockCount = 0;
  std::vector<LayoutBlock> Blocks;
  int16_t TitleCount = 0;
  std::vector<TitleBlock> Titles;
  int64_t Charge = 0;  // what the arrays hold of the heap budget
};
extern Layout SheetLayout;

// One element line taken apart.
struct LayoutLine {
  std::string Keyword;  // the first four characters, upper-cased
  std::string Name;     // word 1, at most 10 characters
  int16_t Number = 0;   // the name's characters from the fifth on
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::array<std::string, 11> Words;  // words 6 to 10 at their numbers; "" when missing
};
LayoutLine ParseLayoutLine(const std::string& line);

// The layout file and the settings file of LayoutName: "" when the name is
// empty or not a plain file name.
std::string LayoutFilePath();
std::string LayoutSetPath();

// Reads the current layout into List (emptied first); 0, or the I/O result
// when the layout file cannot be read (List then stays empty).
int ReadLayoutElements(LayoutElementList& list);
// Frees the old arrays and reads the current layout into them, with the
// orientations a CNTL line bars. 0, or the I/O result when the layout file
// cannot be read (the arrays stay empty). Out of memory is fatal.
int ReadSnapShotView_FT(Layout& layout, bool& portraitBarred, bool& landscapeBarred);
// Writes the settings file (a new file renamed over the old); nothing when
// the layout has neither views nor blocks. 0 or the I/O result.
int WriteLayoutSet(const Layout& layout);
// Reads the settings file into the arrays sized by the layout file: 0, or the
// I/O result of opening it (nothing changed). A file whose size does not
// fit the layout is ignored and logged (result 0: the arrays keep what the
// layout file gave them).
int ReadLayoutSet(Layout& layout);
// The layouts of the current directory, "* " before those with a settings
// file, the name padded to 12 with the title after it, upper-cased, cut to
// 60 and sorted.
void BuildLayoutList(PickList& list);
// Frees the arrays; the counts stay.
void FreeSheetLayout(Layout& layout);

// The byte images of the settings file's records.
void EncodeLayoutBox(const LayoutBox& box, uint8_t* bytes);
LayoutBox DecodeLayoutBox(const uint8_t* bytes);
void EncodeTitleBlock(const TitleBlock& title, uint8_t* bytes);
TitleBlock DecodeTitleBlock(const uint8_t* bytes);

// The unit initialisation: an empty layout.
void InitSheetLayouts();

}  // namespace kelvor
