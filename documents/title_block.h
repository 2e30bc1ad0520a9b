#pragma once
// The title block at the top of every page of the production documents:
// the page heading, then in a box the order's (or the batch's) numbers and
// dates, the style and size of a window step, the batch and bins, the
// structure, the item number, the view, the order's custom fields, and a
// line per module of a group of identical windows. Also the page of a
// whole-page picture under the title block.
#include <cstdint>
#include <string>

#include "drivers/page_buffers.h"
#include "foundation/counted_text.h"
#include "model/structures.h"

namespace kelvor {

// The title modes the documents pass (bits of TitleValues.Mode).
constexpr int16_t TitleWorksOrder = 1;  // allows the SIZES line
constexpr int16_t TitleItemCost = 2;
constexpr int16_t TitlePackingList = 4;
constexpr int16_t TitleCustomReport = 8;
constexpr int16_t TitleBatchCost = 16;  // 16 and 32: the batch layout
constexpr int16_t TitleBatchDemand = 32;

// What a title block shows, kept by the page-list printer for every page.
struct TitleValues {
  std::string Title;
  int32_t Quantity = 0;
  CountedText<12> StyleName;
  CountedText<12> ItemStyleName;  // the house, conservatory or bay
  WindowSpec Window;
  int16_t Side = 0;    // of a window step, else 0
  int16_t Module = 0;
  int32_t BatchNo = 0;
  int16_t FirstBin = 0;
  int16_t LastBin = 0;
  std::string BatchDate;
  std::string BatchTime;
  int16_t Mode = 0;
  uint16_t Flags = 0;  // the step's flags
  bool View = false;   // the internal view
  int16_t ItemNo = 0;
};

// "HOUSE", "CONSERVATORY" or "BAY" by the current design mode.
std::string StructureKindName();

// First as a whole number in 2 characters (empty for 0), and when Last
// differs, " to " and Last without blanks.
std::string RangeText(int32_t first, int32_t last);

// Composes the title block into a page buffer and, when Printing, prints it
// (its first two lines are empty); Row is left at the first free line. No
// memory for the buffer is fatal.
void WPCPTitle(const TitleValues& values, int& row, bool printing);
// A page buffer holding the title block (without batch date and time) and,
// below it, the frame marks of a whole-page picture: "!" on the line after
// the box, "@" down to line PageLines - 3 and "#" on line PageLines - 2.
// Failed when the buffer cannot be had.
void TitledPicturePage(PageBuffer& buffer, const TitleValues& values, bool& failed);

}  // namespace kelvor
