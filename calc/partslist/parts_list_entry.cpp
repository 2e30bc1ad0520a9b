/*
 * Turns a parts list entry into a record of fixed size and back, so that a spilled list can find
 * record N in its scratch file by multiplication alone. EncodeBDRecord and DecodeBDRecord handle
 * the fields common to all kinds, then let Kind choose the rest: glass details for a pane,
 * otherwise stock details and two hole blocks. Each helper is given the start of its own block and
 * adds offsets counted from there. Both directions use the same offsets, so moving a field changes
 * both at once, but a new field has to be added to the encoder and the decoder alike.
 */
#include "calc/partslist/parts_list_entry.h"

#include "foundation/byte_order.h"

namespace kelvor {

namespace {

// Offsets of the entry's fields.
constexpr int KindAt = 4, QuantityAt = 5, FinishAt = 9, ShapeCodeAt = 11, HoleBlocksAt = 13, AnalysisAt = 15;
constexpr int FlagByteAt = 17, GroupedAt = 18, CheckedAt = 19, ExcludedAt = 20;
// Bytes 21 to 32, like bytes 0 to 3, belong to no field: they are written as zero and ignored on
// reading.
constexpr int LabourAt = 33, SecondLengthAt = 39, WastageQuantityAt = 45;
constexpr int PartValue1At = 51, WastageValue1At = 57, PartValue2At = 63, WastageValue2At = 69;
constexpr int ComponentAt = 75, LinkNumberAt = 77, SequenceAt = 79, StockItemAt = 81;
// Stock and glass details both start here, so a record can hold only one of them.
constexpr int DetailAt = 83;
// The blocks lie 93 bytes apart: 17 bytes of heading and room for 19 values of four bytes. The
// second then ends at 297 + 93 = 390, the end of the record, so MaxHoleValues cannot exceed 19
// without a new layout.
constexpr int HoleBlockAt[2] = {204, 297};

// Offsets within the stock-item detail block.
constexpr int ReferenceAt = 0, GirthAt = 2, CutLengthAt = 8, Extra5At = 14, Extra6At = 20;
constexpr int EndAngle1At = 26, EndAngle2At = 32, Extra1At = 38, Extra2At = 44, Extra3At = 50, Extra4At = 56;
constexpr int Deduction1At = 62, Deduction2At = 68, AreaPricedAt = 74, FirstPieceAt = 75, LastPieceAt = 76;
// The note starts at byte 83 + 90 = 173 of the record, which leaves it 31 bytes before the first
// hole block at 204. Bytes 88 and 89 of the detail are unused.
constexpr int JoinedAt = 77, Size1At = 78, Size2At = 82, EndCode1At = 86, EndCode2At = 87, NoteAt = 90;

// Offsets within the glass detail block (it runs two bytes past the block).
constexpr int PresentAt = 0, WordsAt = 1, ShapeClassAt = 15, SizeClassAt = 16, DimensionAt = 17;
// Six sides of six bytes fill 23 to 58 and six angles fill 59 to 94, so neither array can grow
// without moving what follows it.
constexpr int SidesAt = 23, AnglesAt = 59, GlassTypeAt = 95, BandAt = 97;
constexpr int OwnAreaAt = 99, EnclosingAreaAt = 105, ChargeableAt = 111, PerimeterAt = 117;

// Offsets within a hole block.
constexpr int HoleDeduction1At = 0, HoleDeduction2At = 6, HoleFirstAt = 12, HoleLastAt = 13, HoleJoinedAt = 14;
constexpr int HoleCountAt = 15, HoleValuesAt = 17;

// The note has to be stored within its 31 bytes; the hole blocks are encoded after this call and
// would overwrite anything beyond them.
void EncodeStock(const StockDetail& d, uint8_t* p) {
  PutI16(p + ReferenceAt, d.Reference);
  PutFloat6(p + GirthAt, d.Girth);
  PutFloat6(p + CutLengthAt, d.CutLength);
  PutFloat6(p + Extra5At, d.Extra5);
  PutFloat6(p + Extra6At, d.Extra6);
  PutFloat6(p + EndAngle1At, d.EndAngle1);
  PutFloat6(p + EndAngle2At, d.EndAngle2);
  PutFloat6(p + Extra1At, d.Extra1);
  PutFloat6(p + Extra2At, d.Extra2);
  PutFloat6(p + Extra3At, d.Extra3);
  PutFloat6(p + Extra4At, d.Extra4);
  PutFloat6(p + Deduction1At, d.EndDeduction1);
  PutFloat6(p + Deduction2At, d.EndDeduction2);
  PutU8(p + AreaPricedAt, d.AreaPriced);
  PutU8(p + FirstPieceAt, d.FirstPiece);
  PutU8(p + LastPieceAt, d.LastPiece);
  PutU8(p + JoinedAt, d.Joined);
  PutI32(p + Size1At, d.Size1);
  PutI32(p + Size2At, d.Size2);
  PutU8(p + EndCode1At, d.EndCode1);
  PutU8(p + EndCode2At, d.EndCode2);
  d.Note.Store(p + NoteAt);
}

// Has to mirror EncodeStock in both offset and width: a field read at another width would take in
// bytes of its neighbour without any error.
StockDetail DecodeStock(const uint8_t* p) {
  StockDetail d;
  d.Reference = GetI16(p + ReferenceAt);
  d.Girth = GetFloat6(p + GirthAt);
  d.CutLength = GetFloat6(p + CutLengthAt);
  d.Extra5 = GetFloat6(p + Extra5At);
  d.Extra6 = GetFloat6(p + Extra6At);
  d.EndAngle1 = GetFloat6(p + EndAngle1At);
  d.EndAngle2 = GetFloat6(p + EndAngle2At);
  d.Extra1 = GetFloat6(p + Extra1At);
  d.Extra2 = GetFloat6(p + Extra2At);
  d.Extra3 = GetFloat6(p + Extra3At);
  d.Extra4 = GetFloat6(p + Extra4At);
  d.EndDeduction1 = GetFloat6(p + Deduction1At);
  d.EndDeduction2 = GetFloat6(p + Deduction2At);
  d.AreaPriced = GetU8(p + AreaPricedAt);
  d.FirstPiece = GetU8(p + FirstPieceAt);
  d.LastPiece = GetU8(p + LastPieceAt);
  d.Joined = GetU8(p + JoinedAt);
  d.Size1 = GetI32(p + Size1At);
  d.Size2 = GetI32(p + Size2At);
  d.EndCode1 = GetU8(p + EndCode1At);
  d.EndCode2 = GetU8(p + EndCode2At);
  d.Note.Load(p + NoteAt);
  return d;
}

void EncodeGlass(const GlassDetail& d, uint8_t* p) {
  PutU8(p + PresentAt, d.Present);
  for (int i = 0; i < 7; ++i) PutI16(p + WordsAt + 2 * i, d.Words[i]);
  PutU8(p + ShapeClassAt, d.ShapeClass);
  PutU8(p + SizeClassAt, d.SizeClass);
  PutFloat6(p + DimensionAt, d.Dimension);
  // Sides and angles are two separate runs, not pairs: side 2 is at 23 + 12 = 35 and angle 2 at 59
  // + 12 = 71.
  for (int i = 0; i < 6; ++i) {
    PutFloat6(p + SidesAt + 6 * i, d.Sides[i]);
    PutFloat6(p + AnglesAt + 6 * i, d.Angles[i]);
  }
  PutI16(p + GlassTypeAt, d.GlassType);
  PutI16(p + BandAt, d.Band);
  PutFloat6(p + OwnAreaAt, d.OwnArea);
  PutFloat6(p + EnclosingAreaAt, d.EnclosingArea);
  PutFloat6(p + ChargeableAt, d.ChargeableArea);
  PutFloat6(p + PerimeterAt, d.Perimeter);
}

GlassDetail DecodeGlass(const uint8_t* p) {
  GlassDetail d;
  d.Present = GetU8(p + PresentAt);
  for (int i = 0; i < 7; ++i) d.Words[i] = GetI16(p + WordsAt + 2 * i);
  d.ShapeClass = GetU8(p + ShapeClassAt);
  d.SizeClass = GetU8(p + SizeClassAt);
  d.Dimension = GetFloat6(p + DimensionAt);
  for (int i = 0; i < 6; ++i) {
    d.Sides[i] = GetFloat6(p + SidesAt + 6 * i);
    d.Angles[i] = GetFloat6(p + AnglesAt + 6 * i);
  }
  d.GlassType = GetI16(p + GlassTypeAt);
  d.Band = GetI16(p + BandAt);
  d.OwnArea = GetFloat6(p + OwnAreaAt);
  d.EnclosingArea = GetFloat6(p + EnclosingAreaAt);
  d.ChargeableArea = GetFloat6(p + ChargeableAt);
  d.Perimeter = GetFloat6(p + PerimeterAt);
  return d;
}

// Stores every value slot whatever Count says, so a block has the same size with no holes as with
// a full set.
void EncodeHoles(const HoleBlock& h, uint8_t* p) {
  PutFloat6(p + HoleDeduction1At, h.EndDeduction1);
  PutFloat6(p + HoleDeduction2At, h.EndDeduction2);
  PutU8(p + HoleFirstAt, h.FirstPiece);
  PutU8(p + HoleLastAt, h.LastPiece);
  PutU8(p + HoleJoinedAt, h.Joined);
  PutI16(p + HoleCountAt, h.Count);
  for (int i = 0; i < MaxHoleValues; ++i) PutI32(p + HoleValuesAt + 4 * i, h.Values[i]);
}

// Count is taken as stored and does not limit the loop; slots beyond it come back too, so a block
// that is read and rewritten keeps them.
HoleBlock DecodeHoles(const uint8_t* p) {
  HoleBlock h;
  h.EndDeduction1 = GetFloat6(p + HoleDeduction1At);
  h.EndDeduction2 = GetFloat6(p + HoleDeduction2At);
  h.FirstPiece = GetU8(p + HoleFirstAt);
  h.LastPiece = GetU8(p + HoleLastAt);
  h.Joined = GetU8(p + HoleJoinedAt);
  h.Count = GetI16(p + HoleCountAt);
  for (int i = 0; i < MaxHoleValues; ++i) h.Values[i] = GetI32(p + HoleValuesAt + 4 * i);
  return h;
}

}  // namespace

// Gives the size of the stored record, not that of the structure in memory. It is the same figure
// AppendEntry charges for an entry of the list, and it does not depend on the entry's contents.
int64_t NodeHeapBytes(const PartsListEntry&) { return PartsListEntryBytes; }

std::array<uint8_t, PartsListEntryBytes> EncodeBDRecord(const PartsListEntry& e) {
  // The zero fill gives the gaps between fields, and the tail of a glass record, a definite value
  // in the file.
  std::array<uint8_t, PartsListEntryBytes> bytes{};
  uint8_t* p = bytes.data();
  PutU8(p + KindAt, e.Kind);
  PutI32(p + QuantityAt, e.Quantity);
  PutI16(p + FinishAt, e.Finish);
  PutI16(p + ShapeCodeAt, e.ShapeCode);
  PutI16(p + HoleBlocksAt, e.HoleBlockCount);
  PutI16(p + AnalysisAt, e.AnalysisCode);
  PutU8(p + FlagByteAt, e.FlagByte);
  PutU8(p + GroupedAt, e.LengthGrouped);
  PutU8(p + CheckedAt, e.LengthChecked);
  PutU8(p + ExcludedAt, e.Excluded);
  PutFloat6(p + LabourAt, e.Labour);
  PutFloat6(p + SecondLengthAt, e.SecondLength);
  PutFloat6(p + WastageQuantityAt, e.WastageQuantity);
  PutFloat6(p + PartValue1At, e.PartValue1);
  PutFloat6(p + WastageValue1At, e.WastageValue1);
  PutFloat6(p + PartValue2At, e.PartValue2);
  PutFloat6(p + WastageValue2At, e.WastageValue2);
  PutI16(p + ComponentAt, e.Component);
  PutI16(p + LinkNumberAt, e.LinkNumber);
  PutI16(p + SequenceAt, e.Sequence);
  PutI16(p + StockItemAt, e.StockItem);
  // Glass details end at 83 + 117 + 6 = 206, two bytes into the first hole block, so writing holes
  // for a pane would damage its perimeter. Stock and hole values set on a pane are therefore not
  // kept in the file.
  if (e.Kind == EntryGlassPane) {
    EncodeGlass(e.Glass, p + DetailAt);
  } else {
    EncodeStock(e.Stock, p + DetailAt);
    // Both blocks are written even when HoleBlockCount is lower; the count is a field of its own
    // and does not shape the record.
    for (int i = 0; i < 2; ++i) EncodeHoles(e.Holes[i], p + HoleBlockAt[i]);
  }
  return bytes;
}

// The caller has to supply a whole record, since for kinds other than a pane the reading runs to
// the end of the second hole block.
PartsListEntry DecodeBDRecord(const uint8_t* p) {
  PartsListEntry e;
  e.Kind = GetU8(p + KindAt);
  e.Quantity = GetI32(p + QuantityAt);
  e.Finish = GetI16(p + FinishAt);
  e.ShapeCode = GetI16(p + ShapeCodeAt);
  e.HoleBlockCount = GetI16(p + HoleBlocksAt);
  e.AnalysisCode = GetI16(p + AnalysisAt);
  e.FlagByte = GetU8(p + FlagByteAt);
  e.LengthGrouped = GetU8(p + GroupedAt);
  e.LengthChecked = GetU8(p + CheckedAt);
  e.Excluded = GetU8(p + ExcludedAt);
  e.Labour = GetFloat6(p + LabourAt);
  e.SecondLength = GetFloat6(p + SecondLengthAt);
  e.WastageQuantity = GetFloat6(p + WastageQuantityAt);
  e.PartValue1 = GetFloat6(p + PartValue1At);
  e.WastageValue1 = GetFloat6(p + WastageValue1At);
  e.PartValue2 = GetFloat6(p + PartValue2At);
  e.WastageValue2 = GetFloat6(p + WastageValue2At);
  e.Component = GetI16(p + ComponentAt);
  e.LinkNumber = GetI16(p + LinkNumberAt);
  e.Sequence = GetI16(p + SequenceAt);
  e.StockItem = GetI16(p + StockItemAt);
  // Kind has already been read above and has to be, because the same bytes from 83 onwards mean
  // different fields for a pane and for other kinds. This test must stay the same as the one in
  // EncodeBDRecord.
  if (e.Kind == EntryGlassPane) {
    e.Glass = DecodeGlass(p + DetailAt);
  } else {
    e.Stock = DecodeStock(p + DetailAt);
    for (int i = 0; i < 2; ++i) e.Holes[i] = DecodeHoles(p + HoleBlockAt[i]);
  }
  return e;
}

}  // namespace kelvor
