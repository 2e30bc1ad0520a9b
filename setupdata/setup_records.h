#pragma once
// Setup records.
//
// Every setup record is held as its record image: the bytes of the record at
// the offsets its kind fixes (the first four bytes, where the kind has them,
// are the place of the next-record link and stay 0), so that code which
// addresses a field by its offset (question scripts, copies kept by a
// structure) reads and writes the same bytes as code that names the field.
// Reals are held in the six-byte form, texts as a length byte and their
// characters. The item-link lists at the end of a record live beside the
// image; their place in the image stays 0.
#include <cstdint>
#include <string>
#include <vector>

#include "setupdata/item_links.h"

namespace kelvor {

// The size of one field of each kind in a record image.
constexpr int PointerBytes = 4;
constexpr int Int16Bytes = 2;
constexpr int Int32Bytes = 4;
constexpr int RealBytes = 6;
constexpr int Text12Bytes = 13;

// A record kind: its size and where its item-link lists begin (ListCount
// heads of four bytes each, the last fields of the record).
struct RecordLayout {
  const char* Name;
  int Size;
  int ListStart;
  int ListCount;
};

struct SetupRecord {
  std::vector<uint8_t> Image;
  std::vector<ItemLinkList> Lists;
};

int64_t NodeHeapBytes(const SetupRecord& rec);

// A record of the kind with every byte 0 and every list empty.
SetupRecord NewSetupRecord(const RecordLayout& layout);
// A copy whose item-link lists are copies of the record's.
SetupRecord CopySetupRecord(const SetupRecord& rec);

// Field access by offset. An offset outside the image is a program fault
// and is fatal.
int32_t GetInt16Field(const SetupRecord& rec, int offset);
void SetInt16Field(SetupRecord& rec, int offset, int32_t value);  // the low 16 bits
int32_t GetWordField(const SetupRecord& rec, int offset);         // unsigned 16 bits
void SetWordField(SetupRecord& rec, int offset, int32_t value);
int32_t GetByteField(const SetupRecord& rec, int offset);
void SetByteField(SetupRecord& rec, int offset, int32_t value);  // the low 8 bits
bool GetFlagField(const SetupRecord& rec, int offset);
void SetFlagField(SetupRecord& rec, int offset, bool value);
int32_t GetInt32Field(const SetupRecord& rec, int offset);
void SetInt32Field(SetupRecord& rec, int offset, int32_t value);
double GetRealField(const SetupRecord& rec, int offset);
// A value beyond the six-byte range cannot be held: fatal.
void SetRealField(SetupRecord& rec, int offset, double value);
// Stores Value as SetRealField does; false for a value beyond the six-byte
// range, which the caller reports.
bool PutRealField(SetupRecord& rec, int offset, double value);
std::string GetTextField(const SetupRecord& rec, int offset);
void SetTextField(SetupRecord& rec, int offset, int capacity, const std::string& text);  // cut to Capacity
// The item-link list whose head lies at Offset.
ItemLinkList& ListAt(SetupRecord& rec, const RecordLayout& layout, int offset);
const ItemLinkList& ListAt(const SetupRecord& rec, const RecordLayout& layout, int offset);

}  // namespace kelvor
