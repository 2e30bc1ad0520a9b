/*
 * Pins down a six-byte real format and its place among little-endian integer fields. The first
 * byte is the exponent plus 129, with 0 meaning the value zero; the other five hold 39 mantissa
 * bits, lowest byte first, with the sign in the top bit of the last and the leading 1 left out.
 * EncodeFloat6 has a form that returns false for a value it cannot hold and a form that ends in a
 * fatal error, as PutFloat6 does. The tests go from known bytes through random round trips to both
 * ends of the range.
 */
#include "foundation/float6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using Bytes = std::array<uint8_t, 6>;

std::string Hex(const Bytes& b) {
  std::string s;
  // Two digits, a blank and the terminating zero. The blank after the last byte is dropped at the
  // end.
  char part[4];
  for (uint8_t v : b) {
    std::snprintf(part, sizeof part, "%02X ", v);
    s += part;
  }
  s.pop_back();
  return s;
}

TEST(Float6, KnownValuesEncodeToTheirBytes) {
  struct Case {
    double Value;
    std::string Bytes;
  };
  // Traced for -2.5, which is -1.25 times 2: the exponent byte is 1 + 129 = 82 hex, the fraction
  // 0.25 sets bit 20 hex in the last byte, and the sign adds 80 hex, giving A0. Negative zero
  // loses its sign, since zero has a single encoding.
  const std::vector<Case> cases = {
      {1.0, "81 00 00 00 00 00"},
      {-2.5, "82 00 00 00 00 A0"},
      {0.0, "00 00 00 00 00 00"},
      {-0.0, "00 00 00 00 00 00"},
      {M_PI, "82 21 A2 DA 0F 49"},
      {-1.0, "81 00 00 00 00 80"},
      {0.5, "80 00 00 00 00 00"},
      {10.0, "84 00 00 00 00 20"},
      {0.1, "7D CD CC CC CC 4C"},
      {1000.0, "8A 00 00 00 00 7A"},
      {std::ldexp(1.0, -128), "01 00 00 00 00 00"},  // the smallest value held
      {std::ldexp(2.0 - std::ldexp(1.0, -39), 126), "FF FF FF FF FF 7F"},  // the largest
      {1.0 + std::ldexp(1.0, -39), "81 01 00 00 00 00"},
      {1.0 + 3 * std::ldexp(1.0, -41), "81 01 00 00 00 00"},  // rounded up
      {1.0 + std::ldexp(1.0, -41), "81 00 00 00 00 00"},      // rounded down
      {2.0 - std::ldexp(1.0, -41), "82 00 00 00 00 00"},      // the round-up carries into the exponent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(EncodeFloat6(c.Value)), c.Bytes) << c.Value;
    Bytes viaBool{};
    // A filler that differs from the expected bytes reveals any byte the encoder fails to write.
    viaBool.fill(0xEE);
    EXPECT_TRUE(EncodeFloat6(c.Value, viaBool.data()));
    EXPECT_EQ(Hex(viaBool), c.Bytes) << c.Value;
  }
}

TEST(Float6, DecodeGivesTheValuesBack) {
  const Bytes one{0x81, 0, 0, 0, 0, 0};
  const Bytes minusTwoAndAHalf{0x82, 0, 0, 0, 0, 0xA0};
  const Bytes pi{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};
  EXPECT_EQ(DecodeFloat6(one.data()), 1.0);
  EXPECT_EQ(DecodeFloat6(minusTwoAndAHalf.data()), -2.5);
  // Pi does not fit 39 mantissa bits, so it comes back within half a unit of the last one; the two
  // values above fit and are compared exactly.
  EXPECT_NEAR(DecodeFloat6(pi.data()), M_PI, M_PI * std::ldexp(1.0, -40));
  // An exponent byte of 0 is zero whatever the other bytes hold.
  const Bytes zero{0, 0x12, 0x34, 0x56, 0x78, 0xFF};
  EXPECT_EQ(DecodeFloat6(zero.data()), 0.0);
  const Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(DecodeFloat6(largest.data()), -std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
}

TEST(Float6, RandomValuesSurviveTheRoundTrip) {
  // The fixed seed repeats the same values on the next run, so a failure can be reproduced.
  std::mt19937_64 random(20030705);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-127, 126);
  for (int i = 0; i < 200000; ++i) {
    double x = std::ldexp(mantissa(random), exponent(random));
    if (random() & 1) x = -x;
    Bytes bytes{};
    ASSERT_TRUE(EncodeFloat6(x, bytes.data())) << x;
    double back = DecodeFloat6(bytes.data());
    // Round to nearest: within half a unit of the 39-bit mantissa.
    ASSERT_LE(std::fabs(back - x), std::fabs(x) * std::ldexp(1.0, -40)) << x;
    // A double has more mantissa bits than this format, so decoding loses nothing and encoding
    // again must give the same bytes.
    ASSERT_EQ(EncodeFloat6(back), bytes) << x;
  }
  // Whole millimetres and money in pence come back exactly.
  for (double v : {0.01, 12.34, 2675.0, -4999.99, 123456789.0}) {
    EXPECT_NEAR(DecodeFloat6(EncodeFloat6(v).data()), v, std::fabs(v) * std::ldexp(1.0, -40));
  }
  // With the hidden leading 1 there are 40 significant bits. 123456789 needs 27 of them and so
  // returns exactly.
  EXPECT_EQ(DecodeFloat6(EncodeFloat6(123456789.0).data()), 123456789.0);
}

TEST(Float6, TooSmallBecomesZero) {
  // 2 to the power -129 would need an exponent byte of 0, which already means zero. Values this
  // small are therefore stored as zero and count as success, unlike values that are too large.
  for (double x : {std::ldexp(1.0, -129), -std::ldexp(1.5, -130), 1e-300, std::numeric_limits<double>::denorm_min()}) {
    Bytes bytes{};
    bytes.fill(0xEE);
    EXPECT_TRUE(EncodeFloat6(x, bytes.data())) << x;
    EXPECT_EQ(Hex(bytes), "00 00 00 00 00 00") << x;
  }
}

// The refusing forms write to the error log, so these tests need the error unit and a data
// directory, which the plain encoding tests do without.
class Float6Refusal : public ::testing::Test {
 protected:
  test::TempDir Data;
  void SetUp() override {
    StartupGlobalsInit("/opt/kelvor/kelvor");
    ExitProc = nullptr;
    ErrorUnitInit();
    Env.DataDirectory = Data.Dir();
  }
};

TEST_F(Float6Refusal, OutOfRangeValuesAreRefused) {
  // 2 to the power 127 would need the exponent byte 127 + 129 = 256, one more than a byte holds.
  const std::vector<double> refused = {
      std::ldexp(1.0, 127),
      -std::ldexp(1.0, 127),
      std::ldexp(2.0 - std::ldexp(1.0, -41), 126),  // rounds up beyond the largest
      1e300,
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),
  };
  for (double x : refused) {
    Bytes bytes{};
    bytes.fill(0xEE);
    EXPECT_FALSE(EncodeFloat6(x, bytes.data())) << x;
    EXPECT_EQ(Hex(bytes), "EE EE EE EE EE EE") << x;  // nothing written
    EXPECT_THROW(EncodeFloat6(x), FatalExit) << x;
    uint8_t field[6] = {};
    EXPECT_THROW(PutFloat6(field, x), FatalExit) << x;
  }
  std::string log = test::ReadWholeFile(Data / "ERROR.LOG");
  // The entry names the refused number as text in its second message line, here for infinity, with
  // 205 as the code.
  EXPECT_NE(log.find("Number out of Range in EncodeFloat6\r\ninf\r\n205\r\n"), std::string::npos) << log;
}

TEST(ByteOrder, FieldsAreLittleEndian) {
  // The fields are packed without gaps, so several lie at odd offsets and must be put together
  // byte by byte.
  uint8_t buffer[32] = {};
  PutU8(buffer + 0, 0xAB);
  PutI16(buffer + 1, -2);
  PutU16(buffer + 3, 0x1234);
  PutI32(buffer + 5, -100000);
  PutU32(buffer + 9, 0x89ABCDEFu);
  PutFloat6(buffer + 13, -2.5);
  PutI16(buffer + 19, INT16_MIN);
  PutI32(buffer + 21, INT32_MIN);
  // -100000 is FFFE7960 hex and is stored as 60 79 FE FF. The last zero lies behind the final
  // field and shows that PutI32 writes no further than its four bytes.
  const std::vector<uint8_t> expected = {0xAB, 0xFE, 0xFF, 0x34, 0x12, 0x60, 0x79, 0xFE, 0xFF, 0xEF, 0xCD,
                                         0xAB, 0x89, 0x82, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x00, 0x80, 0x00,
                                         0x00, 0x00, 0x80, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + expected.size()), expected);

  EXPECT_EQ(GetU8(buffer + 0), 0xAB);
  EXPECT_EQ(GetI16(buffer + 1), -2);
  // Reads the bytes of the -2 above again without a sign: FE FF is 65534 here.
  EXPECT_EQ(GetU16(buffer + 1), 0xFFFE);
  EXPECT_EQ(GetU16(buffer + 3), 0x1234);
  EXPECT_EQ(GetI32(buffer + 5), -100000);
  EXPECT_EQ(GetU32(buffer + 9), 0x89ABCDEFu);
  EXPECT_EQ(GetI32(buffer + 9), static_cast<int32_t>(0x89ABCDEFu));
  EXPECT_EQ(GetFloat6(buffer + 13), -2.5);
  EXPECT_EQ(GetI16(buffer + 19), INT16_MIN);
  EXPECT_EQ(GetI32(buffer + 21), INT32_MIN);
}

}  // namespace
}  // namespace kelvor
