/*
 * Stores a WindowSpec as slot bytes and rebuilds it from them, with one offset table for each of
 * the 32-bit, 16-bit and 8-bit members. Both directions share these tables, while the markup and
 * the Options array are placed by separate constants. The opening flag is split off from the other
 * options, since its byte does not adjoin theirs. Neither function checks the buffer, which must
 * span the full slot.
 */
#include "model/window_spec_slot.h"

#include "foundation/byte_order.h"

namespace kelvor {

namespace {

// The offset counts bytes from the slot's start, and the member pointer lets one loop serve every
// field of that width.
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
    {48, &WindowSpec::OptionChoice},
    {52, &WindowSpec::GlazingNotFound},
    {53, &WindowSpec::HingeNotFound},
    {54, &WindowSpec::FurnitureNotFound},
    {55, &WindowSpec::GlassSizeOutOfRange},
    {56, &WindowSpec::NoGridPrice},
    {57, &WindowSpec::GlassNotFound},
    {58, &WindowSpec::Error},
    {59, &WindowSpec::SetupWarning},
    {62, &WindowSpec::Glazed},
};

constexpr int MarkupAt = 20;
constexpr int OpeningFlagAt = 47;
// Three bytes from here fill 49 to 51, just short of the entry at 52 in ByteFields; a fourth would
// overlap it.
constexpr int FirstOptionAt = 49;  // the three option bytes of the window system

}  // namespace

void PutWindowSpec(uint8_t* bytes, const WindowSpec& spec) {
  for (const auto& f : LongFields) PutI32(bytes + f.At, spec.*f.Field);
  for (const auto& f : WordFields) PutI16(bytes + f.At, spec.*f.Field);
  for (const auto& f : ByteFields) PutU8(bytes + f.At, spec.*f.Field);
  PutFloat6(bytes + MarkupAt, spec.Markup);
  // The entry at index SpecOpening goes to byte 47, ahead of the options, so the loop below stops
  // before that index: Options[0] lands at 49 and Options[1] at 50.
  PutU8(bytes + OpeningFlagAt, spec.Options[SpecOpening]);
  for (std::size_t i = 0; i < SpecOpening; ++i) PutU8(bytes + FirstOptionAt + i, spec.Options[i]);
}

WindowSpec GetWindowSpec(const uint8_t* bytes) {
  WindowSpec spec;
  for (const auto& f : LongFields) spec.*f.Field = GetI32(bytes + f.At);
  for (const auto& f : WordFields) spec.*f.Field = GetI16(bytes + f.At);
  for (const auto& f : ByteFields) spec.*f.Field = GetU8(bytes + f.At);
  spec.Markup = GetFloat6(bytes + MarkupAt);
  // Mirrors the split made when writing; a change to either placement has to be made in both
  // functions, or stored slots read back with options exchanged.
  spec.Options[SpecOpening] = GetU8(bytes + OpeningFlagAt);
  for (std::size_t i = 0; i < SpecOpening; ++i) spec.Options[i] = GetU8(bytes + FirstOptionAt + i);
  return spec;
}

}  // namespace kelvor
