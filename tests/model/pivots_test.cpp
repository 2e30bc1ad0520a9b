#include "model/pivots.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/degree_maths.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/setupdata/setup_test_support.h"

namespace kelvor {
namespace {

// One record line of the PIVOT section: name, kind, A to F, the angle range,
// the next record of the chain and the negate flag.
std::string PivotLine(const char* name, int kind, const std::array<double, 6>& v, int from, int to, int next,
                      bool negate = false) {
  char line[160];
  std::snprintf(line, sizeof line, "%-15s %3d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %4d %4d %4d %s", name, kind, v[0],
                v[1], v[2], v[3], v[4], v[5], from, to, next, negate ? "Y" : "N");
  return line;
}

// Loads the lines as the PIVOT section of the setup.
void LoadPivots(const std::vector<std::string>& records) {
  std::vector<std::string> lines{std::to_string(records.size()) + "  Pivot"};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("");
  SetupReader in = test::ReaderOf(test::JoinLines(lines));
  ReadPivotDetails(in);
  ASSERT_EQ(CountTableRecords(SetupTables.Pivots), static_cast<int32_t>(records.size()));
}

// A to F of the formula tables.
constexpr std::array<double, 6> Values = {10, 5, 3, 2, 1, 30};

class PivotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartSetupUnits();
    MathsInit();
  }
  void TearDown() override { SetupTablesInit(); }

  // Pivot records 1 to 25, one of each formula kind with A to F = Values
  // over all of 0..360 degrees.
  static void LoadEveryKind(bool negate = false) {
    std::vector<std::string> lines;
    for (int kind = 1; kind <= 25; ++kind) lines.push_back(PivotLine("KIND", kind, Values, 0, 360, 0, negate));
    LoadPivots(lines);
  }
  static double Kind(int kind, double theta, double x = 30, double y = 45) {
    return EvaluatePivotEntry(*TableRecord(SetupTables.Pivots, kind), theta, x, y, 0);
  }
};

// The angle is rounded up to a whole degree to choose the record, a
// fraction within 0.001 of 0 rounding down (44.0009 is 44); the formula gets
// the angle as it is.
TEST_F(PivotsTest, AngleLookupRoundsUpToWholeDegrees) {
  LoadPivots({
      PivotLine("LOOKUP", 1, {10}, 45, 45, 2),
      PivotLine("LOOKUP", 1, {20}, 46, 90, 0),
      PivotLine("EXACT", 9, {10}, 45, 45, 0),  // A tan(angle) + B
  });
  struct Case {
    double theta;
    double value;
  };
  const Case cases[] = {{45.0004, 10}, {44.2, 10}, {45, 10}, {44.0009, 0}, {45.2, 20}, {90, 20}, {44, 0}, {90.3, 0}};
  for (const Case& c : cases) EXPECT_EQ(CalcPivot(1, c.theta, 0, 0, 0), c.value) << c.theta;
  EXPECT_NEAR(CalcPivot(3, 44.2, 0, 0, 0), 10 * std::tan(44.2 * std::numbers::pi / 180), 1e-9);
}

TEST_F(PivotsTest, ChainsAreWalkedToTheFirstRecordThatFits) {
  LoadPivots({
      PivotLine("RANGE", 1, {1}, 60, 30, 2),  // 1: a range given high to low
      PivotLine("RANGE", 1, {2}, 0, 180, 0),
      PivotLine("RING", 1, {3}, 10, 20, 4),  // 3: 3 -> 4 -> 5 -> 3
      PivotLine("RING", 1, {4}, 30, 40, 5),
      PivotLine("RING", 1, {5}, 50, 60, 3),
      PivotLine("LOOP", 1, {6}, 10, 20, 7),  // 6: 6 -> 7 -> 8 -> 7, never back to 6
      PivotLine("LOOP", 1, {7}, 30, 40, 8),
      PivotLine("LOOP", 1, {8}, 50, 60, 7),
      PivotLine("BROKEN", 1, {9}, 10, 20, 99),  // 9: beyond the table
      PivotLine("BROKEN", 1, {10}, 10, 20, -3),
      PivotLine("NO_RANGE", 1, {11}, 0, 0, 0),  // read as 0 to 180
  });
  struct Case {
    int32_t pivot;
    double theta;
    double value;
  };
  const Case cases[] = {
      {1, 30, 1},  {1, 60, 1},  {1, 45, 1},  {1, 60.0004, 1}, {1, 29.9995, 1}, {1, 60.3, 2},
      {1, 29, 2},  {3, 15, 3},  {3, 55, 5},  {4, 15, 3},      {3, 45, 0},      {6, 55, 8},
      {6, 45, 0},  {9, 15, 9},  {9, 45, 0},  {10, 45, 0},     {11, 90, 11},    {11, 181, 0},
      {0, 45, 0},  {-1, 45, 0}, {12, 45, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CalcPivot(c.pivot, c.theta, 0, 0, 0), c.value) << c.pivot << " at " << c.theta;
}

// Every kind at 60 degrees (and the second angles X = 30, Y = 45 of kinds
// 20 and 25), with A to F = 10, 5, 3, 2, 1, 30: sin 60 = s, cos 60 = 1/2,
// tan 60 = t = sqrt 3, tan 30 = 1/t, cos 30 = s.
TEST_F(PivotsTest, FormulasOfEveryKind) {
  LoadEveryKind();
  const double s = std::sqrt(3.0) / 2, c = 0.5, t = std::sqrt(3.0), r2 = std::sqrt(2.0);
  const double expected[26] = {
      0,
      10,                                      // 1: A
      (3 * c + 5) - (10 - 3 * s) * t,          // 2: (C cos + B) - (A - C sin) tan
      10 / t + 5,                              // 3: A tan(90 - a) + B
      10 / s + 5 / t + 3,                      // 4: A / sin + B tan(90 - a) + C
      10 / s + 5 * c + 3,                      // 5: A / sin + B cos + C
      10 / t + 5,                              // 6: A / tan + B
      10 * t / 2 + 3,                          // 7: above F: A tan / 2 + C
      10 - 5 * t - 3 / c,                      // 8: A - B tan - C / cos
      10 * t + 5,                              // 9: A tan + B
      5 - 10 * t,                              // 10: above F: B - A tan
      10 / t + 5,                              // 11: A |tan(a - 90)| + B
      10 / s + 5 / t + 3,                      // 12: as 4
      (10 + 5 / c) / t - 2 + 1,                // 13: (A + B / cos) tan(90 - a) - D + E
      10 + 5 / t + 2 / s,                      // 14: A + B |tan(a - 90)| + D / cos(90 - a)
      0,                                       // 15: 0 away from 0, 90 and 180
      10 / s + 5 / t + 3,                      // 16: A / sin + B / tan + C
      10 / t + 5 / s + 3 * c + 2 + 1,          // 17: A / tan + B / sin + C cos + D + E
      -(10 / t / 2 + 5),                       // 18: -(kind 19)
      10 / t / 2 + 5,                          // 19: up to 90: A tan(90 - a) / 2 + B
      (10 * r2 + 3) / s + 5 / t + 2,           // 20: (A / sin Y + C) / sin + B tan X + D
      10 + 5 / t + 2 / s,                      // 21: as 14
      3 * c - 10 + 5 * s,                      // 22: C cos - A + B cos(90 - a)
      5 * s * c + 10,                          // 23: B sin cos + A
      10 * t + 5 - 3 / c,                      // 24: A tan + B - C / cos
      (10 * r2 + 5 + 3) / s + 2,               // 25: (A / sin Y + B / tan Y + C) / sin + D
  };
  for (int kind = 1; kind <= 25; ++kind) {
    EXPECT_NEAR(Kind(kind, 60), expected[kind], 1e-9) << "kind " << kind;
    EXPECT_NEAR(CalcPivot(kind, 60, 30, 45, 0), expected[kind], 1e-9) << "kind " << kind;
  }
  // The other branches: kinds 7 and 10 at F = 30 and below, 19 above 90.
  const double t20 = std::tan(20 * std::numbers::pi / 180);
  EXPECT_NEAR(Kind(7, 30), 5 / std::sqrt(3.0) / 2 + 3 - 2, 1e-9);  // B tan / 2 + C - D
  EXPECT_NEAR(Kind(7, 20), 5 * t20 / 2 + 3 - 2, 1e-9);
  EXPECT_NEAR(Kind(7, 30.5), 10 * std::tan(30.5 * std::numbers::pi / 180) / 2 + 3, 1e-9);
  EXPECT_NEAR(Kind(10, 20), 2 - 3 * t20, 1e-9);  // D - C tan
  EXPECT_NEAR(Kind(19, 120), 10 / t / 2 + 5, 1e-9);  // A tan(a - 90) / 2 + B
}

TEST_F(PivotsTest, NegateFlagAndUnknownKinds) {
  LoadPivots({
      PivotLine("HALF", 18, {10, 5}, 0, 180, 0),
      PivotLine("HALF", 18, {10, 5}, 0, 180, 0, true),
      PivotLine("NONE", 0, Values, 0, 180, 0, true),
      PivotLine("NONE", 26, Values, 0, 180, 0, true),
  });
  // -(10 tan 45 / 2 + 5) = -10, and negated +10.
  EXPECT_NEAR(CalcPivot(1, 45, 0, 0, 0), -10, 1e-9);
  EXPECT_NEAR(CalcPivot(2, 45, 0, 0, 0), 10, 1e-9);
  EXPECT_EQ(CalcPivot(3, 45, 0, 0, 0), 0);
  EXPECT_EQ(CalcPivot(4, 45, 0, 0, 0), 0);
}

// The angles at which a kind gives a value of its own rather than its
// formula: those the kinds name, and where a formula has no value, every
// angle a whole number of half turns from them.
TEST_F(PivotsTest, SpecialAngles) {
  LoadEveryKind();
  struct Case {
    int kind;
    double theta, x, y;
    double value;
  };
  const Case cases[] = {
      {15, 0.4, 0, 0, 10},   {15, 90.3, 0, 0, 10},  {15, 179.6, 0, 0, 10}, {15, 45, 0, 0, 0},
      {15, 360, 0, 0, 0},    {2, 89.6, 0, 0, 0},    {2, 270.4, 0, 0, 0},   {3, 0.4, 0, 0, 0},
      {3, 180, 0, 0, 0},     {4, 179.7, 0, 0, 0},   {5, 180.4, 0, 0, 0},   {5, -180, 0, 0, 0},
      {6, 90, 0, 0, 0},      {6, 0, 0, 0, 0},       {6, 180, 0, 0, 0},     {7, 270, 0, 0, 0},
      {8, 90.2, 0, 0, 0},    {8, 270, 0, 0, 0},     {9, 270, 0, 0, 0},     {10, -90, 0, 0, 0},
      {11, 90.4, 0, 0, 0},   {11, 360, 0, 0, 0},    {12, 90, 0, 0, 0},     {12, 180, 0, 0, 0},
      {13, 90, 0, 0, 0},     {13, 180, 0, 0, 0},    {13, 270, 0, 0, 0},    {14, 180, 0, 0, 0},
      {14, 360.2, 0, 0, 0},  {16, 90.0005, 0, 0, 0}, {16, 180, 0, 0, 0},   {17, 90, 0, 0, 0},
      {17, 180, 0, 0, 0},    {19, 180, 0, 0, 0},    {18, 360, 0, 0, 0},    {20, 180, 30, 45, 0},
      {20, 60, 90, 45, 0},   {20, 60, 270, 45, 0},  {20, 60, 30, 0.0005, 0}, {20, 60, 30, 180, 0},
      {20, 60, 30, 90, 0},   {21, 0.3, 0, 0, 3},    {21, 90.2, 0, 0, 3},   {21, 179.8, 0, 0, 3},
      {21, 360, 0, 0, 3},    {24, 270, 0, 0, 0},    {25, 180, 0, 45, 0},   {25, 60, 0, 0, 0},
      {25, 60, 0, 180, 0},   {25, 60, 0, 90.0002, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Kind(c.kind, c.theta, c.x, c.y), c.value) << "kind " << c.kind << " at " << c.theta;
  // Just outside a named angle the formula applies.
  EXPECT_NEAR(Kind(16, 90.3), 10 / std::sin(90.3 * std::numbers::pi / 180) +
                                  5 / std::tan(90.3 * std::numbers::pi / 180) + 3,
              1e-9);
  EXPECT_NEAR(Kind(20, 60, 30, 0.002), (10 / std::sin(0.002 * std::numbers::pi / 180) + 3) / (std::sqrt(3.0) / 2) +
                                           5 / std::sqrt(3.0) + 2,
              1e-6);
}

// Every kind, also negated, from -360 to 720 degrees in steps of 0.05 and
// across each half turn and quarter turn in steps of 0.0001, and kinds 20
// and 25 over their second angles: finite, and never near the size of a
// clamped tangent or a divisor taken as 0.
TEST_F(PivotsTest, EveryKindIsFiniteAtEveryAngle) {
  std::vector<double> angles;
  for (int i = -7200; i <= 14400; ++i) angles.push_back(i * 0.05);
  for (int pole = -4; pole <= 8; ++pole)
    for (int i = -6000; i <= 6000; ++i) angles.push_back(pole * 90 + i * 0.0001);
  for (bool negate : {false, true}) {
    LoadEveryKind(negate);
    for (int kind = 1; kind <= 25; ++kind)
      for (double theta : angles) {
        double v = Kind(kind, theta);
        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 1e7) << "kind " << kind << " at " << theta << ": " << v;
      }
    for (int kind : {20, 25})
      for (double second : angles) {
        double atX = Kind(kind, 60, second, 45);
        double atY = Kind(kind, 60, 30, second);
        ASSERT_TRUE(std::isfinite(atX) && std::fabs(atX) < 1e7) << "kind " << kind << " X " << second;
        ASSERT_TRUE(std::isfinite(atY) && std::fabs(atY) < 1e7) << "kind " << kind << " Y " << second;
      }
  }
  EXPECT_EQ(CalcPivot(9, std::nan(""), 0, 0, 0), 0);
  EXPECT_EQ(CalcPivot(20, 60, std::nan(""), 45, 0), 0);
}

// The demo fabricator's bay-pole pivot, as its setup file has it: kind 3,
// A tan(90 - angle) + B with A = 35, B = 25; at the half angle of a 135
// degree bay, 67.5: 35 x tan 22.5 + 25 = 35 x 0.41421356 + 25 = 39.497475.
TEST_F(PivotsTest, DemoBayPolePivot) {
  LoadPivots({"BAYPOLE           3    35.00    25.00     0.00     0.00     0.00     0.00    0  180    0 N"});
  EXPECT_NEAR(CalcPivot(1, 67.5, 0, 0, 0), 39.497475, 1e-6);
  EXPECT_EQ(CalcPivot(1, 180, 0, 0, 0), 0);
}

}  // namespace
}  // namespace kelvor
