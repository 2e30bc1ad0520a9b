/*
 * Packs a batch's pieces and contents lines into fixed-length records and its labels into
 * length-prefixed text, and reads both back. A label has to be written before its piece is
 * encoded, because the position it lands at goes into the piece record and nothing here rewrites a
 * record. That position later leads from the record back to the label. Writing and reading a label
 * both clear and refill the shared TemplateFields.FieldValueList, so nothing else can be kept
 * there meanwhile.
 */
#include "calc/batch/batch_files.h"

#include <algorithm>

#include "calc/partslist/parts_list.h"
#include "documents/label_printing.h"
#include "documents/part_lines.h"
#include "documents/report_options.h"
#include "drivers/box_lines.h"
#include "drivers/output_channel.h"
#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/text_convert.h"

namespace kelvor {

// The offsets must match DecodeOptimisationPiece. Each text takes a length byte plus its capacity:
// BarCode at 45 takes 21 bytes, so FinishName starts at 66, and its 13 bring Description to 79.
// The fields end at byte 143 and the rest of the record stays zero.
OptimisationRecord EncodeOptimisationPiece(const OptimisationPiece& piece) {
  OptimisationRecord r{};
  uint8_t* b = r.data();
  PutU8(b + 0, OptimisationPieceVariant);
  PutI16(b + 1, piece.StockItem);
  PutI16(b + 3, piece.Quantity);
  PutU8(b + 5, piece.EndCode1);
  PutU8(b + 6, piece.EndCode2);
  PutFloat6(b + 7, piece.Spare1);
  PutFloat6(b + 13, piece.Spare2);
  PutFloat6(b + 19, piece.EndAngle1);
  PutFloat6(b + 25, piece.EndAngle2);
  PutFloat6(b + 31, piece.CutLength);
  PutFloat6(b + 37, piece.StockLength);
  PutI16(b + 43, piece.Bin);
  piece.BarCode.Store(b + 45);
  piece.FinishName.Store(b + 66);
  piece.Description.Store(b + 79);
  PutI32(b + 140, piece.CuttingListPosition);
  return r;
}

// Byte 0 is not looked at, so the caller must first check that it is OptimisationPieceVariant, as
// BuildOptimisedBars does.
OptimisationPiece DecodeOptimisationPiece(const uint8_t* b) {
  OptimisationPiece piece;
  piece.StockItem = GetI16(b + 1);
  piece.Quantity = GetI16(b + 3);
  piece.EndCode1 = GetU8(b + 5);
  piece.EndCode2 = GetU8(b + 6);
  piece.Spare1 = GetFloat6(b + 7);
  piece.Spare2 = GetFloat6(b + 13);
  piece.EndAngle1 = GetFloat6(b + 19);
  piece.EndAngle2 = GetFloat6(b + 25);
  piece.CutLength = GetFloat6(b + 31);
  piece.StockLength = GetFloat6(b + 37);
  piece.Bin = GetI16(b + 43);
  piece.BarCode.Load(b + 45);
  piece.FinishName.Load(b + 66);
  piece.Description.Load(b + 79);
  piece.CuttingListPosition = GetI32(b + 140);
  return piece;
}

// The longest line fills the record exactly: variant byte, length byte and 255 characters make
// 257.
OptimisationRecord EncodeContentsLine(const std::string& line) {
  OptimisationRecord r{};
  PutU8(r.data(), OptimisationContentsVariant);
  CountedText<255>(line).Store(r.data() + 1);
  return r;
}

std::string DecodeContentsLine(const uint8_t* bytes) {
  CountedText<255> text;
  text.Load(bytes + 1);
  return text.str();
}

// Both paths are worked out from Env on each call, so the directories must not change between
// creating and deleting the files.
std::string OptimisationFilePath() { return platform::ResolvePath(Env.OptimisationDirectory, "OPTIM.$$$"); }
std::string CuttingListFilePath() { return platform::ResolvePath(Env.CuttingListDirectory, "BCLL.$$$"); }

bool CreateBatchFiles() {
  bool made = true;
  for (const std::string& path : {OptimisationFilePath(), CuttingListFilePath()}) {
    platform::DosFile f;
    // A failure here still lets the loop try the other file.
    if (platform::CreateFreshFile(f, path, 0600) != platform::IoOk) made = false;
    platform::CloseFile(f);
  }
  return made;
}

void DeleteBatchFiles() {
  platform::EraseFile(OptimisationFilePath());
  platform::EraseFile(CuttingListFilePath());
}

int AppendOptimisationRecord(platform::DosFile& file, const OptimisationRecord& record) {
  int64_t size = 0;
  if (int rc = platform::FileSize(file, size); rc != platform::IoOk) return rc;
  // A file cut short by a crash is continued from its last whole record.
  const int64_t at = size / OptimisationRecordBytes * OptimisationRecordBytes;
  // With 600 bytes in the file, 600 / 257 gives 2, so the record goes to byte 514 and covers the
  // 86 stray bytes.
  return platform::WriteAt(file, at, record.data(), record.size());
}

// A size that cannot be read counts as no records, which makes ReadOptimisationRecord answer false
// for any n.
int64_t OptimisationRecordCount(platform::DosFile& file) {
  int64_t size = 0;
  if (platform::FileSize(file, size) != platform::IoOk) return 0;
  return size / OptimisationRecordBytes;
}

bool ReadOptimisationRecord(platform::DosFile& file, int64_t n, OptimisationRecord& record) {
  if (n < 0 || n >= OptimisationRecordCount(file)) return false;
  return platform::ReadAt(file, n * OptimisationRecordBytes, record.data(), record.size()) == platform::IoOk;
}

bool WriteCuttingListLine(platform::DosFile& file, const PickList& partLines, int32_t copy, LabelDataRecord& data,
                          int32_t& position) {
  // Cleared first so that every failing return leaves 0, the value that means no label.
  position = 0;
  const PartsListEntry* entry = CurrentBDRecord();
  if (!entry) return false;
  data.PieceNumber = static_cast<int16_t>(NodeValueByNumber(entry->Sequence, partLines) + copy);
  FreePickList(TemplateFields.FieldValueList);
  const std::vector<std::string>& lines = LabelPrinting.Template;
  const LabelPrinterRecord& printer = KindLabelPrinter(26);
  const int32_t limit = printer.Geometry[LabelHeight];
  int32_t counter = 1;
  // Stops at the template's end or the label height, whichever comes first; counter carries on
  // from one line to the next.
  for (std::size_t i = 1; i <= lines.size() && static_cast<int32_t>(i) < limit + 1; ++i) {
    std::string out;
    bool found = false;
    ExpandTemplateLine(data, entry, 1, out, lines[i - 1], FieldCollect, counter, found);
  }
  std::string bytes;
  for (const PickListNode& node : TemplateFields.FieldValueList.Nodes) {
    std::string text = node.Text.value_or("");
    // A length of 255 would be read back as CuttingListEnd and end the label early.
    if (text.size() > CuttingListLineMax) text.resize(CuttingListLineMax);
    bytes += static_cast<char>(text.size());
    bytes += text;
  }
  bytes += static_cast<char>(CuttingListEnd);
  FreePickList(TemplateFields.FieldValueList);
  int64_t size = 0;
  // The position is one more than the old size, so an empty file gives 1, and it must fit an
  // int32_t.
  if (platform::FileSize(file, size) != platform::IoOk || size + 1 > INT32_MAX) return false;
  if (platform::WriteAt(file, size, bytes.data(), bytes.size()) != platform::IoOk) return false;
  position = static_cast<int32_t>(size + 1);
  return true;
}

bool ReadCuttingListLine(platform::DosFile& file, int32_t position) {
  FreePickList(TemplateFields.FieldValueList);
  int64_t size = 0;
  // Position 0, a piece without a label, fails here with the list already emptied.
  if (position < 1 || platform::FileSize(file, size) != platform::IoOk || position > size) return false;
  int64_t at = position - 1;
  int32_t ordinal = 0;
  for (;;) {
    uint8_t length = 0;
    if (at >= size || platform::ReadAt(file, at, &length, 1) != platform::IoOk) return false;
    ++at;
    if (length == CuttingListEnd) return true;
    // Checked before reading, so a broken line is never added, while the whole lines before it
    // stay in the list.
    if (at + length > size) return false;
    std::string text(length, ' ');
    if (length > 0 && platform::ReadAt(file, at, text.data(), length) != platform::IoOk) return false;
    at += length;
    // A zero length still adds an empty node: the bytes 2, A, B, 0, 255 load as "AB" and an empty
    // line.
    AddPickLine(text, TemplateFields.FieldValueList, ++ordinal);
  }
}

void PutColumnMarks(const std::string& mark, std::string& line) {
  if (mark.empty()) return;
  for (int column : {9, 32, 72}) OverwriteAt(mark.substr(0, 1), line, column);
}

void ColumnRuleLine(int style, int dividerKind, const std::string& mark, std::string& line) {
  // Replaces whatever the line held, so the marks have to be put in afterwards.
  line = dividerKind != 0 ? BoxDividerText(style, dividerKind) : BlankBoxLine(ReportOptions.InnerLineStyle);
  PutColumnMarks(mark, line);
}

}  // namespace kelvor
