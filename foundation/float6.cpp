#include "foundation/float6.h"

#include <cmath>
#include <cstdio>

#include "foundation/error_log.h"

namespace kelvor {

namespace {

constexpr int ExponentBias = 129;
constexpr int MantissaBits = 39;
constexpr uint64_t MantissaMask = (uint64_t{1} << MantissaBits) - 1;

// The run-time error number of a floating-point overflow.
constexpr int32_t OverflowCode = 205;

}  // namespace

bool EncodeFloat6(double x, uint8_t* out) {
  if (!std::isfinite(x)) return false;
  uint8_t bytes[6] = {0, 0, 0, 0, 0, 0};
  if (x != 0) {
    // |x| = f * 2^e with f in [0.5, 1); the mantissa with its leading 1 is f
    // scaled to 40 bits, rounded to nearest. A round-up to 2^40 carries into
    // the exponent.
    int e = 0;
    double f = std::frexp(std::fabs(x), &e);
    uint64_t mantissa = static_cast<uint64_t>(std::nearbyint(std::ldexp(f, MantissaBits + 1)));
    if (mantissa >> (MantissaBits + 1)) {
      mantissa >>= 1;
      ++e;
    }
    int exponent = e - 1 + ExponentBias;
    if (exponent > 255) return false;
    if (exponent >= 1) {
      bytes[0] = static_cast<uint8_t>(exponent);
      mantissa &= MantissaMask;
      for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<uint8_t>(mantissa >> (8 * (i - 1)));
      if (x < 0) bytes[5] |= 0x80;
    }
    // Below the smallest value that can be held: zero.
  }
  for (int i = 0; i < 6; ++i) out[i] = bytes[i];
  return true;
}

std::array<uint8_t, 6> EncodeFloat6(double x) {
  std::array<uint8_t, 6> bytes{};
  if (!EncodeFloat6(x, bytes.data())) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", x);
    FatalError("Number out of Range in EncodeFloat6", value, OverflowCode);
  }
  return bytes;
}

double DecodeFloat6(const uint8_t* bytes) {
  if (bytes[0] == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  mantissa = (mantissa & MantissaMask) | (uint64_t{1} << MantissaBits);
  double value = std::ldexp(static_cast<double>(mantissa), bytes[0] - ExponentBias - MantissaBits);
  return (bytes[5] & 0x80) ? -value : value;
}

}  // namespace kelvor
