#pragma once
// The stored form of a window descriptor: the 75-byte slot that a module's
// record in a design chain and an order item of the job store hold, written
// and read field by field, little-endian, the markup as a six-byte real:
//
//   0 height (32-bit)        4 width           8 left head drop
//  12 right head drop       16 rake width     20 markup (real)
//  26 system choice (16)    28 equal-division mode (byte)
//  29 frame profile (16)    31 frame finish   33 sill number   35 sill finish
//  37 crossing choice for side kind 4, 38 general crossing choice (bytes)
//  39 price-from-grid       40 glazing        41 mirrored
//  42 head falls right (level part at the left)  43 head rises right
//  44 raked                 45 stored style   46 price-list option
//  47-49 the three option bytes of the window system, 50 opening flag
//  51 hinge not found       52 furniture not found
//  53 glass size out of range  54 no grid price  55 glass not found
//  56 calculation error     57 set-up warning  58 further warning
//  59 large pane
//  60 window system (16)    62 glazed (byte)
//  63 bin 1 (16)            65 bin 2 (16)     67 batch number (32)
//  71 sill length (32)
#include <cstdint>

#include "model/structures.h"

namespace kelvor {

constexpr int WindowSpecSlotSize = 75;

// The offsets of the slot's fields that other stored forms and the batch
// routines reach directly.
constexpr int SpecBin1At = 63;
constexpr int SpecBin2At = 65;
constexpr int SpecBatchNumberAt = 67;
constexpr int SpecSillLengthAt = 71;
static_assert(SpecSillLengthAt + 4 == WindowSpecSlotSize, "the sill length ends the slot");

// Writes the 75 bytes of Descriptor at Bytes.
void PutWindowSpec(uint8_t* bytes, const WindowSpec& descriptor);
// The descriptor the 75 bytes at Bytes hold.
WindowSpec GetWindowSpec(const uint8_t* bytes);

}  // namespace kelvor
