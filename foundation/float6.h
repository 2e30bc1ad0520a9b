#pragma once
// The six-byte real of the data files. Byte 0 is the exponent biased by 129
// (0 means the value 0); bytes 1-5 hold the 39-bit mantissa, least
// significant byte first, with an implied leading 1; the top bit of byte 5 is
// the sign. In memory these numbers are doubles.
//
// The range is about 2.9e-39 to 1.7e38 in size. A value too large for the
// exponent byte, an infinity or a NaN cannot be held and is refused; a value
// too small to be held becomes 0.
#include <array>
#include <cstdint>

namespace kelvor {

// Writes the six bytes of x, rounded to nearest, to out; gives false and
// writes nothing when x cannot be held. For writers that refuse a value
// cleanly.
bool EncodeFloat6(double x, uint8_t* out);
// The six bytes of x; a value that cannot be held is a fatal error (every
// value computed for a file has passed the range guards before it gets here).
std::array<uint8_t, 6> EncodeFloat6(double x);
double DecodeFloat6(const uint8_t* bytes);

}  // namespace kelvor
