/*
 * Checks trigonometry in degrees, rounding to whole millimetres, and the vector and matrix
 * routines built for the same geometry. Whole-degree angles read sine and cosine tables that hold
 * six-byte reals, while real angles are computed with a Pi of that same precision, so the two
 * paths agree only within a tolerance. Transforms multiply a point from the left, so in a product
 * the right factor acts first. The last test sweeps awkward finite values through the routines to
 * see that results stay finite.
 */
#include "foundation/degree_maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

#include "foundation/float6.h"

namespace kelvor {
namespace {

class DegreeMathsTest : public ::testing::Test {
 protected:
  // Runs before each test that reads the sine and cosine tables.
  void SetUp() override { MathsInit(); }
};

void ExpectPointNear(const Point3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.X, x, 1e-9);
  EXPECT_NEAR(p.Y, y, 1e-9);
  EXPECT_NEAR(p.Z, z, 1e-9);
}

// Compares the entries only; Rows and Columns need checks of their own.
void ExpectMatricesNear(const TransformMatrix& a, const TransformMatrix& b) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.Entries[i][j], b.Entries[i][j], 1e-12) << "entry " << i << "," << j;
}

// True if x survives the trip through six bytes exactly: 0.5 does, while the double 0.1 has more
// mantissa bits than fit.
bool HoldsAsFloat6(double x) { return DecodeFloat6(EncodeFloat6(x).data()) == x; }

TEST(DegreeMathsPi, IsTheSixByteRealNearestToPi) {
  EXPECT_TRUE(HoldsAsFloat6(Pi));
  char text[32];
  std::snprintf(text, sizeof text, "%.14f", Pi);
  EXPECT_EQ(std::string(text), "3.14159265358830");
  // The printed value is about 1.5e-12 below 3.14159265358979, so a bound of 2e-12 leaves little
  // slack.
  EXPECT_LT(std::fabs(Pi - std::numbers::pi), 2e-12);
}

TEST_F(DegreeMathsTest, TablesHoldTheSineAndCosineOfEveryDegreeAsSixByteReals) {
  for (int d = 0; d < 360; ++d) {
    double r = d * std::numbers::pi / 180;
    // The expected value uses full-precision pi; 1e-11 is wide enough for the rounding of a table
    // entry.
    EXPECT_NEAR(SinInt(d), std::sin(r), 1e-11) << d;
    EXPECT_NEAR(CosInt(d), std::cos(r), 1e-11) << d;
    EXPECT_TRUE(HoldsAsFloat6(SinInt(d))) << d;
    EXPECT_TRUE(HoldsAsFloat6(CosInt(d))) << d;
  }
}

TEST_F(DegreeMathsTest, TableSineAndCosineOfWholeDegrees) {
  struct Case {
    int a;
    double sine, cosine;
  };
  // Angles are folded into one turn, negative ones too. The last rows are the ends of the 16-bit
  // range: 32767 = 91 * 360 + 7 and -32768 = -91 * 360 - 8.
  const Case cases[] = {{0, 0, 1},       {30, 0.5, std::sqrt(0.75)}, {-30, -0.5, std::sqrt(0.75)},
                        {390, 0.5, std::sqrt(0.75)},                 {-60, -std::sqrt(0.75), 0.5},
                        {90, 1, 0},      {180, 0, -1},               {270, -1, 0},
                        {-390, -0.5, std::sqrt(0.75)},               {32767, SinInt(7), CosInt(7)},
                        {-32768, -SinInt(8), CosInt(8)}};
  for (const Case& c : cases) {
    EXPECT_NEAR(SinInt(c.a), c.sine, 1e-12) << c.a;
    EXPECT_NEAR(CosInt(c.a), c.cosine, 1e-12) << c.a;
  }
  // Rounded to six-byte reals, the halves and quarter turns are exact.
  EXPECT_EQ(SinInt(-30), -0.5);
  // Exact equality holds because both angles fold to the same table entry.
  EXPECT_EQ(SinInt(390), SinInt(30));
  EXPECT_EQ(CosInt(-60), 0.5);
  EXPECT_EQ(SinInt(180), 0);
  EXPECT_EQ(CosInt(90), 0);
  EXPECT_EQ(SinInt(270), -1);
}

TEST_F(DegreeMathsTest, RealAnglesUseTheSixBytePi) {
  EXPECT_NEAR(SinDeg(30), 0.5, 1e-11);
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-11);
  EXPECT_NEAR(SinDeg(-90), -1, 1e-12);
  EXPECT_NEAR(CosDeg(180), -1, 1e-12);
  // sin(pi') with pi' a hair below pi is the difference itself.
  EXPECT_NEAR(SinDeg(180), std::numbers::pi - Pi, 1e-15);
  EXPECT_GT(SinDeg(180), 0);
}

TEST_F(DegreeMathsTest, TangentIsHeldFiniteAtTheQuarterTurns) {
  EXPECT_NEAR(TanDeg(45), 1, 1e-11);
  EXPECT_NEAR(TanDeg(-45), -1, 1e-11);
  EXPECT_NEAR(TanDeg(135), -1, 1e-11);
  EXPECT_EQ(TanDeg(0), 0);
  // Away from the quarter turns the tangent is the plain quotient.
  EXPECT_EQ(TanDeg(89.9), SinDeg(89.9) / CosDeg(89.9));
  EXPECT_EQ(TanDeg(30), SinDeg(30) / CosDeg(30));
  // The sign is left open here: 1e-11 degrees is about 1.7e-13 radians, less than the 7e-13 by
  // which half of Pi falls short of a true quarter turn.
  for (double a : {90.0, 270.0, -90.0, 450.0, 89.99999999999, 90.00000000001, 269.99999999999}) {
    double t = TanDeg(a);
    EXPECT_TRUE(std::isfinite(t)) << a;
    EXPECT_LE(std::fabs(t), TanLimit) << a;
    EXPECT_GT(std::fabs(t), 1e10) << a;
  }
  EXPECT_EQ(TanDeg(90), TanLimit);
  // 1e-7 degrees is about 1.7e-9 radians, far more than the error in Pi, so on either side of 90
  // the sign must be right.
  EXPECT_GT(TanDeg(89.9999999), 0);
  EXPECT_LT(TanDeg(90.0000001), 0);
}

TEST_F(DegreeMathsTest, DirectionOfAVector) {
  struct Case {
    double dy, dx, degrees;
  };
  // dy comes first. A very small dx counts as vertical: 5 over 0.0005 would be 89.994 degrees, but
  // exactly 90 is expected. A vector of no length also gives 90.
  const Case cases[] = {{0, 5, 0},       {0, -5, 180},     {5, 0.0005, 90}, {-5, 0, 270}, {-1, 1, 315},
                        {1, -1, 135},    {1, 1, 45},       {-1, -1, 225},   {0, 0, 90},   {-5, -0.0009, 270},
                        {1, std::sqrt(3.0), 30}, {1e300, 0.01, 90}};
  for (const Case& c : cases) EXPECT_NEAR(Atan2Deg(c.dy, c.dx), c.degrees, 1e-9) << c.dy << "," << c.dx;
  // A direction a hair below 0 stays within 0 <= a < 360.
  double a = Atan2Deg(-1e-20, 1);
  EXPECT_GE(a, 0);
  EXPECT_LT(a, 360);
}

TEST_F(DegreeMathsTest, ArcSineAndArcCosine) {
  struct Case {
    double x, arcSine, arcCosine;
  };
  // Results are directions, 0 to 360: a negative sine gives an angle below 360.
  const Case cases[] = {{0, 0, 90},     {0.5, 30, 60},  {1, 90, 0},
                        {-1, 270, 180}, {-0.5, 330, 120}, {std::sqrt(0.5), 45, 45}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ArcSinDeg(c.x), c.arcSine, 1e-7) << c.x;
    EXPECT_NEAR(ArcCosDeg(c.x), c.arcCosine, 1e-7) << c.x;
  }
  // A little past 1 from rounding still gives a small angle.
  EXPECT_NEAR(ArcCosDeg(1.0000001), 0.026, 0.001);
  // The root of |1 - x * x| is about 0.00045 here, which in radians is 0.0256 degrees. The arc
  // cosine gives that angle, while the margin of 0.001 holds the arc sine to 90 itself.
  EXPECT_NEAR(ArcSinDeg(1.0000001), 90, 0.001);
  // The square of 1e200 overflows to infinity, and the answer must still be finite.
  for (double x : {5.0, -5.0, 1e200, -1e200}) {
    EXPECT_TRUE(std::isfinite(ArcSinDeg(x))) << x;
    EXPECT_TRUE(std::isfinite(ArcCosDeg(x))) << x;
  }
  EXPECT_EQ(SqrtAbs(-16), 4);
}

TEST_F(DegreeMathsTest, WholeMillimetresWithBias) {
  struct Case {
    double x;
    int32_t trunc, round;
  };
  // A small bias is added before the fraction goes: 2.99995 becomes 3 but 2.9998 stays 2, so it
  // lies between 0.00005 and 0.0002. It points upwards for negative values as well, which is why
  // -2.99995 truncates to -2 and -2.5 rounds to -2. Values beyond 32 bits stop at the nearest
  // limit.
  const Case cases[] = {{2.99995, 3, 3},     {2.9998, 2, 3},       {2.49995, 2, 3},     {2.4998, 2, 2},
                        {2999.99999, 3000, 3000}, {-2.99995, -2, -3}, {-2.5, -2, -2},     {-2.6, -2, -3},
                        {0, 0, 0},           {1e12, INT32_MAX, INT32_MAX},  {-1e12, INT32_MIN, INT32_MIN},
                        {2147483647.5, INT32_MAX, INT32_MAX}};
  for (const Case& c : cases) {
    EXPECT_EQ(TruncEps(c.x), c.trunc) << c.x;
    EXPECT_EQ(RoundEps(c.x), c.round) << c.x;
  }
  double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN has no nearest limit, so it becomes 0, unlike infinity.
  EXPECT_EQ(TruncEps(nan), 0);
  EXPECT_EQ(RoundEps(std::numeric_limits<double>::infinity()), INT32_MAX);
}

TEST(DegreeMathsGuards, SafeDivideFallsBackOnTinyDivisorsAndOverflow) {
  struct Case {
    double a, b, expected;
  };
  // 7 is the fallback. A divisor of 1e-10 already counts as zero, while 1e-8 still divides. 1e305
  // / 1e-5 would be 1e310, past the largest double, so it falls back too.
  const Case cases[] = {{6, 3, 2},        {1, 0, 7},     {1, -0.0, 7},     {1, 1e-10, 7},
                        {1, -1e-10, 7},   {1, 1e-8, 1e8}, {1e305, 1e-5, 7}, {0, 0, 7}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SafeDivide(c.a, c.b, 7), c.expected) << c.a << "/" << c.b;
  // The fraction is cut towards zero; rounding down would give -8.
  EXPECT_EQ(ClampToLong(-7.9), -7);
  EXPECT_EQ(ClampToLong(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(DegreeMathsTest, PointsAndVectors) {
  EXPECT_DOUBLE_EQ(Distance3D({1, 2, 3}, {4, 6, 3}), 5);
  // The same upward bias as in TruncEps lifts 2999.99995 to 3000, whereas 2.9 below is simply cut.
  EXPECT_EQ(TruncDistance3D({0, 0, 0}, {2999.99995, 0, 0}), 3000);
  EXPECT_EQ(TruncDistance3D({0, 0, 0}, {0, 2.9, 0}), 2);
  ExpectPointNear(SubVector({5, 7, 9}, {1, 2, 3}), 4, 5, 6);
  EXPECT_EQ(DotProduct({1, 2, 3}, {4, -5, 6}), 12);
  ExpectPointNear(CrossProduct({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
  ExpectPointNear(CrossProduct({0, 1, 0}, {0, 0, 1}), 1, 0, 0);
  // (3 * 7 - 4 * 6, 4 * 5 - 2 * 7, 2 * 6 - 3 * 5) = (-3, 6, -3).
  ExpectPointNear(CrossProduct({2, 3, 4}, {5, 6, 7}), -3, 6, -3);
  Point3D p{1, 2, 3};
  VectorNoOp(p);
  ExpectPointNear(p, 1, 2, 3);
}

TEST_F(DegreeMathsTest, RotatePoint2DTurnsClockwiseAndKeepsZ) {
  struct Case {
    double a, x, y;
  };
  const Case cases[] = {{90, 0, -10}, {180, -10, 0}, {0, 10, 0}, {-90, 0, 10}, {45, std::sqrt(50.0), -std::sqrt(50.0)}};
  for (const Case& c : cases) {
    // The target starts with Z 7 and the source has Z 99, so finding 7 afterwards proves that only
    // X and Y are written.
    Point3D out{0, 0, 7};
    RotatePoint2D(out, {10, 0, 99}, {0, 0, 0}, c.a);
    ExpectPointNear(out, c.x, c.y, 7);
  }
  // About another centre, into the point itself.
  Point3D p{15, 5, 1};
  // The offset from the centre, (10, 0), turns to (0, -10), and adding (5, 5) gives (5, -5).
  // Source and target are one object, so the old X must still be at hand when Y is worked out.
  RotatePoint2D(p, p, {5, 5, 0}, 90);
  ExpectPointNear(p, 5, -5, 1);
}

TEST_F(DegreeMathsTest, RotationMatricesFromTablesAndFromReals) {
  struct Case {
    // Axis 0 is X, 1 is Y and 2 is Z.
    int axis, a;
    Point3D in;
    double x, y, z;
  };
  // X turns right-handed; Y and Z turn the other way.
  const Case cases[] = {{2, 90, {1, 0, 0}, 0, -1, 0}, {0, 90, {0, 1, 0}, 0, 0, 1}, {1, 90, {1, 0, 0}, 0, 0, 1},
                        {0, -90, {0, 0, 1}, 0, 1, 0}, {2, 180, {1, 2, 3}, -1, -2, 3}, {1, 0, {1, 2, 3}, 1, 2, 3}};
  for (const Case& c : cases) {
    TransformMatrix m;
    RotationMatrix(m, c.axis, c.a);
    ExpectPointNear(TransformPoint(m, c.in), c.x, c.y, c.z);
    EXPECT_EQ(m.Entries[3][3], 1);
    TransformMatrix r;
    // The same whole angle through the real-angle routine must match the table version.
    RotationMatrixDeg(r, c.axis, c.a);
    ExpectPointNear(TransformPoint(r, c.in), c.x, c.y, c.z);
  }
  TransformMatrix half;
  RotationMatrixDeg(half, 2, 22.5);
  ExpectPointNear(TransformPoint(half, {1, 0, 0}), CosDeg(22.5), -SinDeg(22.5), 0);
  TransformMatrix odd;
  // 3 names no axis, and the result is then the identity.
  RotationMatrix(odd, 3, 90);
  TransformMatrix identity;
  IdentityMatrix(identity);
  ExpectMatricesNear(odd, identity);
}

TEST_F(DegreeMathsTest, MatrixSetUpRoutines) {
  TransformMatrix m;
  SetMatrixSize(m, 3, 2);
  // Column 2 lies outside the 3 by 2 size but inside the storage. IdentityMatrix must clear it
  // too, and sets the diagonal there while leaving Rows and Columns alone.
  m.Entries[1][2] = 5;
  IdentityMatrix(m);
  EXPECT_EQ(m.Rows, 3);
  EXPECT_EQ(m.Columns, 2);
  EXPECT_EQ(m.Entries[1][2], 0);
  EXPECT_EQ(m.Entries[2][2], 1);
  ZeroMatrix(m);
  EXPECT_EQ(m.Entries[0][0], 0);
  EXPECT_EQ(m.Rows, 3);
  // Unlike the two calls before it, this one also sets the size, to 4 by 4, replacing the 3 by 2.
  TranslationMatrix(m, {10, 20, 30});
  EXPECT_EQ(m.Rows, 4);
  EXPECT_EQ(m.Columns, 4);
  ExpectPointNear(TransformPoint(m, {1, 2, 3}), 11, 22, 33);
}

TEST_F(DegreeMathsTest, MultiplyMatrixIntoEitherFactor) {
  TransformMatrix t, r, expected;
  TranslationMatrix(t, {1, 2, 3});
  RotationMatrixDeg(r, 0, 30);
  // Into a separate matrix, entry by entry.
  MultiplyMatrix(expected, t, r);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += t.Entries[i][k] * r.Entries[k][j];
      EXPECT_DOUBLE_EQ(expected.Entries[i][j], sum);
    }
  TransformMatrix m = r;
  // The result is also the second factor here, and the first one below. Writing straight into it
  // would destroy entries that later sums still need.
  MultiplyMatrix(m, t, m);
  ExpectMatricesNear(m, expected);
  m = t;
  MultiplyMatrix(m, m, r);
  ExpectMatricesNear(m, expected);
  // The product of transforms applies the right factor first.
  Point3D p{4, 5, 6};
  Point3D step = TransformPoint(t, TransformPoint(r, p));
  ExpectPointNear(TransformPoint(expected, p), step.X, step.Y, step.Z);
  // The product takes the first factor's rows and the second's columns.
  TransformMatrix a, b;
  SetMatrixSize(a, 3, 4);
  SetMatrixSize(b, 4, 2);
  // 3 by 4 times 4 by 2 gives 3 by 2. The result is the first factor, so the column count changes
  // in the very matrix being read.
  MultiplyMatrix(a, a, b);
  EXPECT_EQ(a.Rows, 3);
  EXPECT_EQ(a.Columns, 2);
}

TEST_F(DegreeMathsTest, EulerMatrixTurnsAboutXThenYThenZ) {
  TransformMatrix m;
  // A wrong size to start with shows that EulerMatrix sets 4 by 4 itself.
  SetMatrixSize(m, 2, 2);
  EulerMatrix(m, 0, 0, 0);
  TransformMatrix identity;
  IdentityMatrix(identity);
  ExpectMatricesNear(m, identity);
  EXPECT_EQ(m.Rows, 4);
  EXPECT_EQ(m.Columns, 4);
  // (0, 1, 0): X by 90 gives (0, 0, 1), then Y by 90 gives (-1, 0, 0); the
  // other order would leave (0, 0, 1).
  EulerMatrix(m, 90, 90, 0);
  ExpectPointNear(TransformPoint(m, {0, 1, 0}), -1, 0, 0);
  // Three different angles, one of them negative, so that swapped axes or a lost sign cannot
  // cancel out.
  const int ax = 30, ay = -50, az = 110;
  EulerMatrix(m, ax, ay, az);
  TransformMatrix rx, ry, rz;
  RotationMatrix(rx, 0, ax);
  RotationMatrix(ry, 1, ay);
  RotationMatrix(rz, 2, az);
  Point3D p{3, -4, 5};
  // Read from the inside out: X, then Y, then Z, so m equals rz * ry * rx.
  Point3D step = TransformPoint(rz, TransformPoint(ry, TransformPoint(rx, p)));
  ExpectPointNear(TransformPoint(m, p), step.X, step.Y, step.Z);
}

// Degenerate and extreme arguments never give NaN or infinity.
TEST_F(DegreeMathsTest, NoRoutineGivesNanOrInfinityForFiniteArguments) {
  // Zeros of both signs, values just past 1, quarter turns and extremes. The square of 1e99 is
  // 1e198, so sums of squares still fit in a double.
  const double values[] = {0, -0.0, 1, -1, 1.0000001, -1.0000001, 90, 270, -90, 180, 360, 1e-12, 1e12, -1e12, 1e99, -1e99};
  for (double v : values) {
    for (double w : values) {
      // std::to_string prints six decimals, so 1e-12 appears as 0.000000 and 1.0000001 as 1.000000
      // in a failure trace.
      SCOPED_TRACE(std::to_string(v) + " " + std::to_string(w));
      EXPECT_TRUE(std::isfinite(Atan2Deg(v, w)));
      EXPECT_TRUE(std::isfinite(SafeDivide(v, w, 0)));
      Point3D out{0, 0, 0};
      // v serves as coordinate and as angle, so angles as large as 1e99 degrees are covered too.
      RotatePoint2D(out, {v, w, 0}, {w, v, 0}, v);
      EXPECT_TRUE(std::isfinite(out.X) && std::isfinite(out.Y));
      EXPECT_TRUE(std::isfinite(Distance3D({v, w, v}, {w, v, w})));
    }
    EXPECT_TRUE(std::isfinite(SinDeg(v)));
    EXPECT_TRUE(std::isfinite(CosDeg(v)));
    EXPECT_TRUE(std::isfinite(TanDeg(v)));
    EXPECT_TRUE(std::isfinite(ArcSinDeg(v)));
    EXPECT_TRUE(std::isfinite(ArcCosDeg(v)));
    EXPECT_TRUE(std::isfinite(SqrtAbs(v)));
    TransformMatrix m;
    RotationMatrixDeg(m, 1, v);
    Point3D q = TransformPoint(m, {v, v, v});
    EXPECT_TRUE(std::isfinite(q.X) && std::isfinite(q.Y) && std::isfinite(q.Z));
  }
}

}  // namespace
}  // namespace kelvor
