#pragma once
// The two scratch files of a production batch. OPTIM.$$$ (optimisation
// directory) is a file of 257-byte records: a piece record (byte 0 = 1) for
// every profile piece to be cut from stock bars, and a contents record
// (byte 0 = 0) for every line of the batch's contents list. BCLL.$$$
// (cutting-list directory) holds the label lines of the pieces that take a
// cutting-list label, each line a length byte (0 to 254) and its characters,
// each label ended by the byte 255; a piece stores the position of its
// label's first byte, counted from 1.
#include <array>
#include <cstdint>
#include <string>

#include "documents/template_fields.h"
#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr int OptimisationRecordBytes = 257;
constexpr uint8_t OptimisationPieceVariant = 1;
constexpr uint8_t OptimisationContentsVariant = 0;
// The byte that ends a label in BCLL.$$$, and the longest line before it.
constexpr uint8_t CuttingListEnd = 255;
constexpr std::size_t CuttingListLineMax = 254;

struct OptimisationPiece {
  int16_t StockItem = 0;
  int16_t Quantity = 0;  // identical pieces
  uint8_t EndCode1 = 0;
  uint8_t EndCode2 = 0;
  double Spare1 = 0;
  double Spare2 = 0;
  double EndAngle1 = 0;  // degrees
  double EndAngle2 = 0;
  double CutLength = 0;    // mm
  double StockLength = 0;  // mm, of the stock item
  int16_t Bin = 0;
  CountedText<20> BarCode;
  CountedText<12> FinishName;
  CountedText<60> Description;
  int32_t CuttingListPosition = 0;  // 0: no label
  bool operator==(const OptimisationPiece&) const = default;
};

using OptimisationRecord = std::array<uint8_t, OptimisationRecordBytes>;

OptimisationRecord EncodeOptimisationPiece(const OptimisationPiece& piece);
OptimisationPiece DecodeOptimisationPiece(const uint8_t* bytes);
// A contents line: its length byte and up to 255 characters at byte 1.
OptimisationRecord EncodeContentsLine(const std::string& line);
std::string DecodeContentsLine(const uint8_t* bytes);

std::string OptimisationFilePath();
std::string CuttingListFilePath();

// Both files made empty for a new batch run: whatever stood at either name
// (a stale file, a link, which is removed and never followed) gives way to a
// new file of mode 0600. False when either cannot be made.
bool CreateBatchFiles();
void DeleteBatchFiles();

// Appends a record to the open OPTIM.$$$ (at its end); the I/O result.
int AppendOptimisationRecord(platform::DosFile& file, const OptimisationRecord& record);
// Record N (from 0) of the open OPTIM.$$$; false beyond the last whole
// record or on a read error.
bool ReadOptimisationRecord(platform::DosFile& file, int64_t n, OptimisationRecord& record);
int64_t OptimisationRecordCount(platform::DosFile& file);

// The label lines of the current parts-list entry for piece copy Copy
// (Copy added to its part line number), expanded from the profile label
// printer's template, appended to the open BCLL.$$$; Position := the
// position of their first byte. Lines longer than 254 characters are cut.
// False when the file could not be written (Position then 0).
bool WriteCuttingListLine(platform::DosFile& file, const PickList& partLines, int32_t copy, LabelDataRecord& data,
                          int32_t& position);
// The label at Position loaded into the collected field values, one node a
// line. A position outside the file, or a label that runs past the end of
// the file without its end byte, loads what is whole and answers false.
bool ReadCuttingListLine(platform::DosFile& file, int32_t position);

// The column marks of the contents list: the first character of Mark (none
// when it is empty) at columns 9, 32 and 72 of Line.
void PutColumnMarks(const std::string& mark, std::string& line);
// A divider of the page width in Style and Kind (Kind 0: a blank bordered
// line of the current line style) with the column marks.
void ColumnRuleLine(int style, int dividerKind, const std::string& mark, std::string& line);

}  // namespace kelvor
