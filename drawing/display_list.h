#pragma once
// The display list: the one currency of pictures. A drawing is a chain of
// lines, arcs and texts in whole drawing units, newest first, each with a
// pen, and the rectangle its end points cover. The hidden-line view, the
// dimensions, the sheets and the DXF reader add to it; the screen, the
// printers, the plotters and the DXF writer read it.
//
// When the heap runs short while a list grows, the whole list moves to a
// scratch file of 105-byte records of its own and goes on growing there
// (Spilled); a reload brings it back when memory allows. Each spilled list
// has its own file, named for the station, the process and the list, made
// afresh and deleted with the list.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "platform/dos_files.h"

namespace kelvor {

// The longest text an entity keeps.
constexpr std::size_t DisplayTextLimit = 80;
// The largest pen number an entity holds: the scratch record keeps the pen
// in 15 bits around the style bit.
constexpr uint16_t DisplayPenLimit = 0x7FFF;
// One record of the scratch file.
constexpr int DisplayRecordBytes = 105;
// Heap thresholds of the list: it spills when no block of SpillThreshold
// bytes is free; a reload stops when no block of ReloadThreshold is.
constexpr int64_t DisplaySpillThreshold = 1056;
constexpr int64_t DisplayReloadThreshold = 289;

struct DisplayListEntity {
  // 0 for a line or a text; otherwise an arc from (X1, Y1) to (X2, Y2)
  // turning through Sweep degrees, the sign giving the direction.
  double Sweep = 0;
  // A text's box: (X1, Y1) one corner, (X2, Y2) the other, Y2 the baseline.
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  // The pen number: 1-8 are drawn and plotted, 0 marks a hidden-line entity
  // that no plotter draws, above 2 in a tag plan a label number plus 2.
  uint16_t Pen = 0;
  bool SecondStyle = false;  // drawn in the second line style; marks a line for dimensioning
  bool Plotted = false;      // work flag of the plotter output
  std::string Text;          // empty for lines and arcs; at most DisplayTextLimit characters
};

// Kinds: a text has a text; otherwise an arc has a sweep, else a line.
bool IsDisplayText(const DisplayListEntity& e);
bool IsDisplayArc(const DisplayListEntity& e);
bool IsDisplayLine(const DisplayListEntity& e);

struct DisplayList {
  // The chain from First: Entities.front() is the newest entity. Empty while
  // the list is spilled.
  std::list<DisplayListEntity> Entities;
  int64_t Charge = 0;  // what the header and entities hold in the heap budget
  // The extent of every end point ever added (an arc's chord ends, a text's
  // box corners); set by the first entity, never shrunk.
  int32_t MinX = 0;
  int32_t MaxX = 0;
  int32_t MinY = 0;
  int32_t MaxY = 0;
  // The entities live in the scratch file, oldest first.
  bool Spilled = false;
  // The scratch file could not be made, written or read: the drawing is
  // lost, as on a memory shortage, and further entities are dropped.
  bool Failed = false;
  platform::DosFile File;  // open while Spilled
  std::string FilePath;
  int32_t RecordCount = 0;  // records in the file

  DisplayList() = default;
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;
  // Gives the heap back and closes and deletes the scratch file.
  ~DisplayList();
};

// Null is the empty list.
using DisplayListPtr = std::unique_ptr<DisplayList>;

// A new empty list in L (any old one freed).
void NewDisplayList(DisplayListPtr& l);
// Adds one entity at the head, making the list when L is null. The
// coordinates are rounded to whole units and held to 32 bits; a non-empty
// text makes a text entity (cut to 80 characters), an empty one a line
// (Sweep 0) or an arc. The pen is held to DisplayPenLimit.
void AddDisplayEntity(DisplayListPtr& l, double x1, double y1, double x2, double y2, uint16_t pen, bool secondStyle,
                      double sweep, const std::string& text);
// Unlinks and frees the entity at It of an in-memory list; gives the
// entity after it.
std::list<DisplayListEntity>::iterator RemoveDisplayEntity(DisplayList& l, std::list<DisplayListEntity>::iterator it);
// Frees the entities, the header and the scratch file; L becomes null.
void FreeDisplayList(DisplayListPtr& l);
// Brings a spilled list back into memory: the file's records, newest at the
// head, and the file deleted. When memory runs short on the way, or the file
// cannot be read, the entities read are freed, Failed is set and the list
// stays spilled with its file whole. Nothing happens to a list in memory.
void ReloadDisplayList(DisplayListPtr& l, bool& failed);
// Joins overlapping collinear lines of the same pen and style, in one pass.
// Arcs and texts are left alone; nothing happens to a null or spilled list.
void MergeCollinearLines(DisplayList* l);

// The scratch record of an entity and back: Sweep, X1, Y1, X2, Y2, the pen
// word (style in bit 7, the pen number in the other bits), the text as a
// length byte and 80 bytes.
void EncodeDisplayRecord(const DisplayListEntity& e, uint8_t* record);
DisplayListEntity DecodeDisplayRecord(const uint8_t* record);

// Record Index (from 0, in file order) of a spilled list's file, for readers
// of a spilled list (the plotter walks 0 to RecordCount - 1). False, with the
// list's Failed set and the error logged, when it cannot be read.
bool ReadDisplayRecord(DisplayList& l, int32_t index, DisplayListEntity& out);

}  // namespace kelvor
