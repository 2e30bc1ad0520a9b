/*
 * Decodes numbers and the note from an entry's encoded record at the byte offset given; the whole
 * value must lie inside the record, as no length is checked.
 */
#include "documents/entry_bytes.h"

#include "foundation/byte_order.h"
#include "foundation/counted_text.h"

namespace kelvor {

uint8_t EntryBytes::Byte(int at) const { return GetU8(Bytes.data() + at); }
int16_t EntryBytes::Word(int at) const { return GetI16(Bytes.data() + at); }
int32_t EntryBytes::Long(int at) const { return GetI32(Bytes.data() + at); }
double EntryBytes::Real(int at) const { return GetFloat6(Bytes.data() + at); }

std::string EntryBytes::Note(int at) const {
  CountedText<30> note;
  note.Load(Bytes.data() + at);
  return note.str();
}

}  // namespace kelvor
