#pragma once
// Outlines for the polygon tests, built from lengths and angles or through
// corner points, with every angle worked out here from the points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "model/polygon_shapes.h"
#include "platform/memory_budget.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor::test {

// The base units with the degree tables and the heap unlimited, and the
// error log in a directory of its own.
class ShapeTest : public ::testing::Test {
 protected:
  TempDir Data;
  void SetUp() override {
    StartBaseUnits();
    Env.DataDirectory = Data.Dir();
    MathsInit();
    platform::SetHeapBudget(-1);
  }
  void TearDown() override {
    platform::SetHeapBudget(-1);
    ErrorUnitInit();
  }
  // Leaves room for Bytes beyond the reserve and what is held now.
  static void LeaveFree(int64_t bytes) {
    platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes + bytes + 1);
  }
};

struct XY {
  double X;
  double Y;
};

// An outline of sides given as (length, angle), its end points walked from
// Start and centred.
inline PolygonShape ShapeOf(const std::vector<std::pair<double, double>>& sides, double start = 0) {
  PolygonShape shape;
  bool failed = false;
  NewShape(shape, static_cast<int32_t>(sides.size()), failed);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    shape.Sides[i].Length = sides[i].first;
    shape.Sides[i].Angle = sides[i].second;
  }
  CalcShapePoints(shape, start);
  return shape;
}

// The direction from A to B in degrees, -180 to 180.
inline double DirectionOf(const XY& a, const XY& b) {
  return std::atan2(b.Y - a.Y, b.X - a.X) * 180 / std::numbers::pi;
}

// An outline whose side i ends at Points[i - 1] (side 1 starts at the last
// point), with its lengths, and each angle 180 less the turn between the two
// sides at its corner. Start is set to the direction of side 1.
inline PolygonShape ShapeThrough(const std::vector<XY>& points, double& start) {
  PolygonShape shape;
  bool failed = false;
  std::size_t n = points.size();
  NewShape(shape, static_cast<int32_t>(n), failed);
  std::vector<double> directions;
  for (std::size_t i = 0; i < n; ++i) directions.push_back(DirectionOf(points[(i + n - 1) % n], points[i]));
  for (std::size_t i = 0; i < n; ++i) {
    const XY& from = points[(i + n - 1) % n];
    double turn = std::remainder(directions[i] - directions[(i + n - 1) % n], 360);
    ShapeSide& s = shape.Sides[i];
    s.Angle = 180 - turn;
    s.Length = std::hypot(points[i].X - from.X, points[i].Y - from.Y);
    s.EndX = points[i].X;
    s.EndY = points[i].Y;
  }
  start = directions[0];
  return shape;
}

// The end point of side I (from 1).
inline XY EndOf(const PolygonShape& shape, int i) {
  const ShapeSide& s = shape.Sides[static_cast<std::size_t>(i - 1)];
  return {s.EndX, s.EndY};
}

}  // namespace kelvor::test
