/*
 * Reads and writes the fields of setup records as raw bytes at fixed offsets, low byte first for
 * integers. A record starts in NewSetupRecord with an image and a set of lists sized by its
 * layout; after that the getters and setters go through FieldBytes, which checks the range before
 * it hands out a pointer. Item-link lists are kept outside the image, and ListAt turns the offset
 * of a list head into an index among them.
 */
#include "setupdata/setup_records.h"

#include <string>

#include "foundation/error_log.h"
#include "foundation/float6.h"

namespace kelvor {

// Counts the image only; the item-link lists add nothing to the figure.
int64_t NodeHeapBytes(const SetupRecord& rec) { return static_cast<int64_t>(rec.Image.size()); }

SetupRecord NewSetupRecord(const RecordLayout& layout) {
  SetupRecord rec;
  rec.Image.assign(static_cast<std::size_t>(layout.Size), 0);
  rec.Lists.resize(static_cast<std::size_t>(layout.ListCount));
  return rec;
}

SetupRecord CopySetupRecord(const SetupRecord& rec) {
  SetupRecord copy;
  copy.Image = rec.Image;
  copy.Lists.resize(rec.Lists.size());
  for (std::size_t i = 0; i < rec.Lists.size(); ++i) CopyItemLinks(copy.Lists[i], rec.Lists[i]);
  return copy;
}

namespace {

// The bytes of a field: a field that does not lie inside the image is a
// fault of the program, never of the data.
uint8_t* FieldBytes(SetupRecord& rec, int offset, int size) {
  if (offset < 0 || offset + size > static_cast<int>(rec.Image.size()))
    FatalError("Field outside its record", std::to_string(offset), size);
  return rec.Image.data() + offset;
}

const uint8_t* FieldBytes(const SetupRecord& rec, int offset, int size) {
  return FieldBytes(const_cast<SetupRecord&>(rec), offset, size);
}

// Builds the value from the last byte back, so the bytes 34 12 (hex) give 0x12 and then 0x1234,
// whatever the byte order of the machine.
uint32_t GetLittleEndian(const uint8_t* p, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void SetLittleEndian(uint8_t* p, int size, uint32_t v) {
  for (int i = 0; i < size; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

int32_t GetInt16Field(const SetupRecord& rec, int offset) {
  // The cast to int16_t carries the sign: bytes FF FF read as -1 here and as 65535 through
  // GetWordField.
  return static_cast<int16_t>(GetLittleEndian(FieldBytes(rec, offset, 2), 2));
}
void SetInt16Field(SetupRecord& rec, int offset, int32_t value) {
  SetLittleEndian(FieldBytes(rec, offset, 2), 2, static_cast<uint32_t>(value));
}
int32_t GetWordField(const SetupRecord& rec, int offset) {
  return static_cast<int32_t>(GetLittleEndian(FieldBytes(rec, offset, 2), 2));
}
// Signed and unsigned words store alike, as only the low 16 bits are kept: -1 and 65535 both
// become FF FF.
void SetWordField(SetupRecord& rec, int offset, int32_t value) { SetInt16Field(rec, offset, value); }
int32_t GetByteField(const SetupRecord& rec, int offset) { return *FieldBytes(rec, offset, 1); }
void SetByteField(SetupRecord& rec, int offset, int32_t value) {
  *FieldBytes(rec, offset, 1) = static_cast<uint8_t>(value);
}
bool GetFlagField(const SetupRecord& rec, int offset) { return *FieldBytes(rec, offset, 1) != 0; }
void SetFlagField(SetupRecord& rec, int offset, bool value) { *FieldBytes(rec, offset, 1) = value ? 1 : 0; }
int32_t GetInt32Field(const SetupRecord& rec, int offset) {
  return static_cast<int32_t>(GetLittleEndian(FieldBytes(rec, offset, 4), 4));
}
void SetInt32Field(SetupRecord& rec, int offset, int32_t value) {
  SetLittleEndian(FieldBytes(rec, offset, 4), 4, static_cast<uint32_t>(value));
}
double GetRealField(const SetupRecord& rec, int offset) { return DecodeFloat6(FieldBytes(rec, offset, RealBytes)); }
void SetRealField(SetupRecord& rec, int offset, double value) {
  if (!PutRealField(rec, offset, value)) FatalError("Number out of range", std::to_string(value), offset);
}
bool PutRealField(SetupRecord& rec, int offset, double value) {
  return EncodeFloat6(value, FieldBytes(rec, offset, RealBytes));
}

std::string GetTextField(const SetupRecord& rec, int offset) {
  const uint8_t* p = FieldBytes(rec, offset, 1);
  std::size_t capacity = rec.Image.size() - static_cast<std::size_t>(offset) - 1;
  // A length byte larger than what is left of the image is cut to it: with a 20-byte image and
  // offset 10 the capacity is 9, so a stored 12 yields 9 characters.
  std::size_t length = p[0] < capacity ? p[0] : capacity;
  return std::string(reinterpret_cast<const char*>(p + 1), length);
}

void SetTextField(SetupRecord& rec, int offset, int capacity, const std::string& text) {
  uint8_t* p = FieldBytes(rec, offset, capacity + 1);
  std::size_t length =
      text.size() < static_cast<std::size_t>(capacity) ? text.size() : static_cast<std::size_t>(capacity);
  p[0] = static_cast<uint8_t>(length);
  // Fills the whole field, so nothing of a longer earlier text remains: AB in a capacity of 4 is
  // stored as 2, A, B, 0, 0.
  for (int i = 0; i < capacity; ++i)
    p[1 + i] = static_cast<std::size_t>(i) < length ? static_cast<uint8_t>(text[static_cast<std::size_t>(i)]) : 0;
}

ItemLinkList& ListAt(SetupRecord& rec, const RecordLayout& layout, int offset) {
  int index = (offset - layout.ListStart) / PointerBytes;
  // The start needs its own test: with ListStart 40, offset 36 gives index -1, which passes the
  // other two. Offset 42 fails as it falls inside a head, and 44 is index 1.
  if (offset < layout.ListStart || (offset - layout.ListStart) % PointerBytes != 0 ||
      index >= static_cast<int>(rec.Lists.size()))
    FatalError("Item-link list outside its record", layout.Name, offset);
  return rec.Lists[static_cast<std::size_t>(index)];
}

const ItemLinkList& ListAt(const SetupRecord& rec, const RecordLayout& layout, int offset) {
  return ListAt(const_cast<SetupRecord&>(rec), layout, offset);
}

}  // namespace kelvor
