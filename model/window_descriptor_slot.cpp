/*
 * Converts a window descriptor to and from its packed slot by walking tables that pair a byte
 * offset with a member of WindowSpec. There is one table per integer width, and writing and
 * reading loop over the same tables, so a field's place is stated once for both directions. The
 * markup and the option bytes have their own offsets and are handled after the loops. No length is
 * passed or checked, so the caller's buffer must hold WindowSpecSlotSize bytes.
 */
#include "model/window_descriptor_slot.h"

#include "foundation/byte_order.h"

namespace kelvor {

namespace {

// T fixes both the member's type and its stored width, so a member listed in the table of another
// width does not compile.
template <typename T>
struct SlotField {
  int At;
  T WindowSpec::*Field;
};

constexpr SlotField<int32_t> LongFields[] = {
    {0, &WindowSpec::Height},        {4, &WindowSpec::Width},           {8, &WindowSpec::HeadDropLeft},
    {12, &WindowSpec::HeadDropRight}, {16, &WindowSpec::RakeWidth},     {SpecBatchNumberAt, &WindowSpec::BatchNumber},
    {SpecSillLengthAt, &WindowSpec::SillLength},
};

// Offsets may be odd, as the slot has no padding: the frame profile at 29 fills bytes 29 and 30,
// and its finish follows at 31.
constexpr SlotField<int16_t> WordFields[] = {
    {26, &WindowSpec::SystemChoice}, {29, &WindowSpec::FrameProfile}, {31, &WindowSpec::FrameFinish},
    {33, &WindowSpec::SillNumber},   {35, &WindowSpec::SillFinish},   {60, &WindowSpec::WindowSystem},
    {SpecBin1At, &WindowSpec::Bin1}, {SpecBin2At, &WindowSpec::Bin2},
};

constexpr SlotField<uint8_t> ByteFields[] = {
    {28, &WindowSpec::EqualDivisionMode},
    {37, &WindowSpec::CrossingChoiceKind4},
    {38, &WindowSpec::CrossingChoice},
    {39, &WindowSpec::PriceFromGrid},
    {40, &WindowSpec::Glazing},
    {41, &WindowSpec::Mirrored},
    {42, &WindowSpec::FlatLeft},
    {43, &WindowSpec::FlatRight},
    {44, &WindowSpec::Raked},
    {45, &WindowSpec::StoredStyle},
    {46, &WindowSpec::PriceListOption},
    {51, &WindowSpec::HingeNotFound},
    {52, &WindowSpec::FurnitureNotFound},
    {53, &WindowSpec::GlassSizeOutOfRange},
    {54, &WindowSpec::NoGridPrice},
    {55, &WindowSpec::GlassNotFound},
    {56, &WindowSpec::Error},
    {57, &WindowSpec::SetupWarning},
    {58, &WindowSpec::FurtherWarning},
    {59, &WindowSpec::LargePane},
    {62, &WindowSpec::Glazed},
};

constexpr int MarkupAt = 20;
// The loops run over the whole of Options, and byte 51 already belongs to ByteFields, so there is
// room for four entries at most.
constexpr int OptionsAt = 47;  // the three option bytes of the window system, then the opening flag

}  // namespace

void PutWindowSpec(uint8_t* bytes, const WindowSpec& descriptor) {
  for (const auto& f : LongFields) PutI32(bytes + f.At, descriptor.*f.Field);
  for (const auto& f : WordFields) PutI16(bytes + f.At, descriptor.*f.Field);
  for (const auto& f : ByteFields) PutU8(bytes + f.At, descriptor.*f.Field);
  PutFloat6(bytes + MarkupAt, descriptor.Markup);
  for (std::size_t i = 0; i < descriptor.Options.size(); ++i) PutU8(bytes + OptionsAt + i, descriptor.Options[i]);
}

WindowSpec GetWindowSpec(const uint8_t* bytes) {
  WindowSpec descriptor;
  for (const auto& f : LongFields) descriptor.*f.Field = GetI32(bytes + f.At);
  for (const auto& f : WordFields) descriptor.*f.Field = GetI16(bytes + f.At);
  for (const auto& f : ByteFields) descriptor.*f.Field = GetU8(bytes + f.At);
  descriptor.Markup = GetFloat6(bytes + MarkupAt);
  for (std::size_t i = 0; i < descriptor.Options.size(); ++i) descriptor.Options[i] = GetU8(bytes + OptionsAt + i);
  return descriptor;
}

}  // namespace kelvor
